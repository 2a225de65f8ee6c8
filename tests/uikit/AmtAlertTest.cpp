/*
 * Drives the alert for outstanding amounts as a user would: SetAmt fills it, a tap on one of its
 * buttons ends the modal loop, and the dialog result and view type are compared. Amounts come in
 * as text, shown as given, or as integers, which are grouped by thousands. The other tests check
 * layout, scaling and the plain showing of the dialog. Parameters are set up before each test, and
 * pending deletions are carried out after it.
 */
#include "UikitTestSupport.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "uikit/uAmtAlert.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class AmtAlert : public ::testing::Test
{
protected:
    void SetUp() override { InitParams(); }
    // A deleteLater() waits for an event loop, which a plain test does not run, so it is carried
    // out here and no alert outlives its test.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Shows the alert as the reception does and taps the given button; returns result and view type.
    static std::pair<int, int> answer(TfAmtAlert *alert, TVoButton *TfAmtAlert::*button)
    {
        // Set by hand so that a test can later see the pointer go back to null when the alert is
        // freed.
        fAmtAlert = alert;
        // exec() blocks, so the tap has to be arranged before it is called.
        OnNextModal([alert, button](QWidget *) { QTest::mouseClick(alert->*button, Qt::LeftButton); });
        int viewType = -1;
        // The view type is read while finished is being emitted, when the alert surely still
        // exists. It stays -1 if the signal never comes.
        QObject::connect(alert, &QDialog::finished, [&viewType, alert] { viewType = alert->GetViewType(); });
        const int result = alert->exec();
        return {result, viewType};
    }
};

} // namespace

TEST_F(AmtAlert, TextAmountsShowAsGivenAndChooseTheirView)
{
    // A pointer to member names the button without an object, so each case can run on a fresh
    // alert.
    struct Case { TVoButton *TfAmtAlert::*button; int result; int viewType; };
    const Case cases[] = {{&TfAmtAlert::btnOutAmtView, mrOk, 2},
                          {&TfAmtAlert::btnInAmtView, mrOk, 0}, // nothing owed from the previous day
                          {&TfAmtAlert::btnClose, mrOk, 0},
                          {&TfAmtAlert::btnSysClose, mrCancel, 0}};
    for (const Case &c : cases) {
        auto *alert = new TfAmtAlert;
        alert->SetAmt(QStringLiteral("12,500"), QStringLiteral("0"));
        EXPECT_EQ(alert->lblOutAmt->Caption(), QStringLiteral("12,500"));
        EXPECT_EQ(alert->lblOutAmt->Value1.toLongLong(), 12500);
        EXPECT_EQ(alert->lblInAmt->Value1.toLongLong(), 0);
        const auto [result, viewType] = answer(alert, c.button);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(viewType, c.viewType);
        // Runs the alert's pending deletion now; the next line depends on it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(fAmtAlert, nullptr);
    }
}

TEST_F(AmtAlert, PreviousDayAmountChoosesViewTypeOne)
{
    auto *alert = new TfAmtAlert;
    alert->SetAmt(0, 38000);
    // The same button gave view type 0 when this amount was "0"; with 38000 it gives 1.
    EXPECT_EQ(answer(alert, &TfAmtAlert::btnInAmtView), std::make_pair(int(mrOk), 1));
}

TEST_F(AmtAlert, TextThatIsNoNumberCountsAsNothing)
{
    TfAmtAlert alert;
    // The trailing unit makes the second text no number as a whole, so it counts as 0 and not
    // 1000, while the comma in "12,500" does no harm.
    alert.SetAmt(QStringLiteral("미확인"), QStringLiteral("1,000원"));
    EXPECT_EQ(alert.lblOutAmt->Caption(), QStringLiteral("미확인"));
    EXPECT_EQ(alert.lblOutAmt->Value1.toLongLong(), 0);
    EXPECT_EQ(alert.lblInAmt->Value1.toLongLong(), 0);
}

TEST_F(AmtAlert, IntegerAmountsAreGroupedAndCentredWithTheirUnit)
{
    TfAmtAlert alert;
    alert.SetAmt(1234567, 500);
    EXPECT_EQ(alert.lblOutAmt->Caption(), QStringLiteral("1,234,567"));
    EXPECT_EQ(alert.lblInAmt->Caption(), QStringLiteral("500"));
    EXPECT_EQ(alert.spAmt02->Caption(), QStringLiteral("1,234,567 원"));
    // The amount and " 원" together sit in the middle of the line.
    const int used = alert.lblOutAmt->width() + alert.lblWon02->width();
    EXPECT_EQ(alert.Bevel6->width(), (alert.spAmt02->width() - used) / 2);
    EXPECT_EQ(alert.lblWon02->x(), alert.lblOutAmt->x() + alert.lblOutAmt->width());
    EXPECT_EQ(alert.lblOutAmt->FontColor(), TColor(0x5344DA));
    EXPECT_GT(alert.lblOutAmt->font().pointSize(), alert.lblOutAmtL->font().pointSize());
    EXPECT_EQ(alert.btnOutAmtView->x(), (alert.spInAmt->width() - alert.btnOutAmtView->width()) / 2);
    EXPECT_EQ(alert.width(), alert.spOutAmt->x() + alert.spOutAmt->width() + alert.pClient->Padding().right());
    EXPECT_GT(alert.spOutAmt->x(), alert.spInAmt->x());
}

TEST_F(AmtAlert, LayingOutTwiceScalesFromTheDesignSizes)
{
    // The application size is set before the alert is built, so that scaling has an effect to
    // measure.
    gStyleConfig.AppWidth = 1536;
    gStyleConfig.AppHeight = 864;
    TfAmtAlert alert;
    alert.SetAmt(12500, 3000);
    const QSize first = alert.size();
    const QSize box = alert.spOutAmt->size();
    const QSize button = alert.btnInAmtView->size();
    // Sizes must be worked out from the design again; scaling the already scaled ones would make
    // the dialog grow with each call.
    alert.SetAmt(12500, 3000);
    EXPECT_EQ(alert.size(), first);
    EXPECT_EQ(alert.spOutAmt->size(), box);
    EXPECT_EQ(alert.btnInAmtView->size(), button);
    // The minimum stays at the design's 125 although the button itself has grown.
    EXPECT_EQ(alert.btnClose->MinWidth(), 125);
    EXPECT_EQ(alert.btnClose->width(), 143); // 125 + 30 % of the extra width share
    // The style settings are global, so they are set up again for whatever runs next.
    InitParams();
}

TEST_F(AmtAlert, NoDimmedBackgroundWithoutAShowingMainForm)
{
    auto *alert = new TfAmtAlert;
    alert->SetAmt(QStringLiteral("12,500"), QStringLiteral("3,000"));
    alert->show();
    EXPECT_EQ(ShownShadows(), 0);
    EXPECT_EQ(alert->pTitle->Caption(), QStringLiteral(" 미수금 알림"));
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("경고"));
    // Where no window becomes active there is no focus widget at all, and that is accepted too.
    EXPECT_TRUE(alert->btnClose->hasFocus() || QApplication::focusWidget() == nullptr);
    SaveWidgetPng(alert, QStringLiteral("amount_alert"));
    alert->close();
}
