#pragma once

// An update view that shows nothing and is never closed: for a run whose progress nobody watches.
#include "updater/UpdateRun.h"

class SilentView : public UpdateView
{
public:
    void ShowFileCount(const QString &) override {}
    void ShowFileName(const QString &) override {}
    void ShowTotalProgress(int, int) override {}
    void ShowCurrentProgress(qint64, qint64) override {}
    void ShowWarningBox(const QString &) override {}
    void RequestClose() override {}
};
