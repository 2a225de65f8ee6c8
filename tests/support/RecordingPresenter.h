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
        busyShown = true;
        if (!text.trimmed().isEmpty())
            busyText = text;
    }
    void CloseBusy() override { busyShown = false; }

    QStringList alerts;
    QStringList confirms;
    int confirmAnswer = mrOk;
    bool busyShown = false;
    QString busyText;
};
