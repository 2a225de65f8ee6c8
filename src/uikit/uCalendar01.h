/*
 * Declares the dialog for a single date; the selection lives in frmCalendar, and the class keeps
 * no copy.
 */
#pragma once

#include "uCalendarDialog.h"

// One date, returned as "yyyy-mm-dd".
class TfCalendar01 : public TCalendarDialog
{
    Q_OBJECT
public:
    TfCalendar01();
    ~TfCalendar01() override;
    void SetData(const QString &AValue);
    QString GetDate() const;

    TfrmCalendar *frmCalendar;

protected:
    bool CanAccept() override;

private:
    void FormRealign();
};

extern TfCalendar01 *fCalendar01;
