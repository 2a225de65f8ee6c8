#pragma once

#include "foundation/uMessageBoxes.h"

#include <QStringList>

// Stands in for the dialogs: keeps every alert text and answers confirms with a set result.
// Installed for its lifetime.
class RecordingPresenter : public TMessagePresenter
{
public:
    RecordingPresenter() { InstallMessagePresenter(this); }
    ~RecordingPresenter() override { InstallMessagePresenter(nullptr); }

    void ShowAlert(const QString &text, int, int) override { alerts.append(text); }
    int ShowConfirm(const QString &text) override
    {
        confirms.append(text);
        return confirmAnswer;
    }
    void ShowBusy(const QString &text) override
    {
        busy.append(text);
        busyShown = true;
        if (!text.trimmed().isEmpty())
            busyText = text;
    }
    void CloseBusy() override
    {
        ++closes;
        busyShown = false;
    }

    QStringList alerts;
    QStringList confirms;
    int confirmAnswer = mrOk;
    QStringList busy; // every text handed to the busy box, in order
    int closes = 0;   // calls to close the busy box
    bool busyShown = false;
    QString busyText;
};
