#pragma once

#include "foundation/uParams.h"
#include "uikit/uChildForms.h"
#include "uikit/uLaundryHostForm.h"

#include <QList>

// The reception screen as the customer screens ask for it: where the real laundry host form is
// not part of this program, a stand-in of its name records the arguments of every opening (a
// new form or a reload of the open one).
class TLaundryStandIn : public TLaundryHostForm
{
public:
    TLaundryStandIn() { record(); }
    void ReLoad() override { record(); }

    static inline QList<TArgs> openings;

    static void RegisterWhereMissing()
    {
        openings.clear();
        for (const char *name : {"TfLaundry01", "TfLaundry01_Wide"})
            if (!IsChildFormClassRegistered(QString::fromLatin1(name)))
                RegisterChildFormClass(QString::fromLatin1(name), [] { return static_cast<QWidget *>(new TLaundryStandIn); });
    }

private:
    void record()
    {
        openings.append(gArgs);
        ClearArgs(gArgs);
    }
};
