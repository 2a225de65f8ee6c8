#pragma once

// A logged-in main window whose alerts and questions a RecordingPresenter keeps (read them from
// `presenter`), its screens opened in the design ScreenDesign() names: 0 normal, 1 wide.
#include "RecordingPresenter.h"
#include "gui/MainWindowSession.h"

#include "foundation/uParams.h"

#include <memory>

class PresenterSession : public MainWindowSession
{
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        if (HasFatalFailure())
            return;
        presenter = std::make_unique<RecordingPresenter>();
        gSystemConfig.ScreenDesign = ScreenDesign();
    }
    void TearDown() override
    {
        presenter.reset();
        MainWindowSession::TearDown();
    }

    virtual int ScreenDesign() const { return 0; }

    std::unique_ptr<RecordingPresenter> presenter;
};
