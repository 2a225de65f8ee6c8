#pragma once

// What the screen tests of the shop-wide release share: the main window with its alerts kept,
// the shop's database open and the clock at 11:30 on 2024-06-14, and the release payment dialog
// answered once it has loaded its customers.
#include "FixedClock.h"
#include "WaitFor.h"
#include "gui/PresenterSession.h"

#include "foundation/uDBConnection.h"
#include "integrated/release/uLaundryIntrPayment.h"

#include <functional>
#include <memory>

class IntrReleaseSession : public PresenterSession
{
protected:
    void TearDown() override
    {
        db.reset();
        PresenterSession::TearDown();
    }

    // Runs `inside` from within the payment dialog's loop once its rows are loaded; `shown`, when
    // given, is set true before.
    static void WhenPaymentShows(std::function<void(TfLaundryIntrPayment *dialog)> inside, bool *shown = nullptr)
    {
        WhenModalShows(QStringLiteral("fLaundryIntrPayment"), [inside, shown](QWidget *modal) {
            auto *dialog = qobject_cast<TfLaundryIntrPayment *>(modal);
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(WaitFor([dialog] { return !dialog->Running(); }, 10000));
            if (shown)
                *shown = true;
            inside(dialog);
        });
    }

    FixedClock clock{QStringLiteral("2024-06-14 11:30:00")};
    std::unique_ptr<TDBConnection> db;
};
