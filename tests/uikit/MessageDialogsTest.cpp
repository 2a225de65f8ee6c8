/*
 * Drives the alert, confirm and busy boxes through the same calls the program makes, and checks
 * their sizes, colours, answers and the global pointers fAlertBox, fMsgBox and fIngBox. A modal
 * call returns only when its box has closed, so a test hands its handler to OnNextModal first and
 * then makes the call. The handler acts on the open box and passes what it saw out through
 * captured locals, which are checked after the call. A few tests build a box directly, to measure
 * or picture it without a modal loop.
 */
#include "UikitTestSupport.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "uikit/uAlertBox.h"
#include "uikit/uDialogPresenter.h"
#include "uikit/uIngBox.h"
#include "uikit/uMsgBox.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

class MessageDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitParams();
        InstallDialogPresenter();
    }
    // A busy box left open by a failed assertion is closed here, and the presenter is taken out
    // again, so neither reaches the next test.
    void TearDown() override
    {
        CloseIngBox();
        InstallMessagePresenter(nullptr);
    }
};

TEST_F(MessageDialogs, EmptyAlertHasTheMinimumSize)
{
    QSize shown;
    OnNextModal([&](QWidget *modal) {
        shown = modal->size();
        QTest::mouseClick(static_cast<TfAlertBox *>(modal)->btnClose, Qt::LeftButton);
    });
    ShowMessage(QString());
    EXPECT_EQ(shown, QSize(310, 240));
    EXPECT_EQ(fAlertBox, nullptr);
}

TEST_F(MessageDialogs, ThreeLineAlertIsAsTallAsItsLines)
{
    auto *box = new TfAlertBox;
    const QString line = QStringLiteral("세탁물 정보를 저장하는 중 오류가 발생했습니다. 다시 시도해 주시기 바랍니다.");
    // In the source "\\n" is a backslash and an n, two characters and not a line break; the box
    // has to turn each pair into a break, or the text height below would not be three lines.
    box->setMessage(line + "\\n" + line + "\\n" + line, alInfo, 0);
    const int lineHeight = QFontMetrics(box->pClient->font()).height();
    EXPECT_EQ(box->pClient->TextHeight(), 3 * lineHeight);
    const QMargins pad = box->pClient->Padding();
    // The text sets the height only once text, padding, title and bottom together pass 240; a
    // shorter message keeps 240.
    EXPECT_EQ(box->height(), std::max(240, 3 * lineHeight + pad.top() + pad.bottom() + box->pTitle->height()
                                               + box->pBottom->height()));
    EXPECT_GT(box->width(), 310);
    box->show();
    box->close();
}

TEST_F(MessageDialogs, AlertStylesPaintTheirColours)
{
    struct Case { TAlertStyle style; TColor title, button; const char *png; };
    const Case cases[] = {{alError, 0x5B5FEE, 0x5B5FEE, "alert_error"}, {alInfo, 0x68574F, 0x958E8A, "alert_info"}};
    for (const Case &c : cases) {
        auto *box = new TfAlertBox;
        box->setMessage(QStringLiteral("고객 정보가 저장되었습니다.\\n확인을 눌러 주세요."), c.style, 0);
        box->show();
        EXPECT_EQ(box->pTitle->Color(), c.title);
        EXPECT_EQ(box->btnSysClose->UpColor(), c.title);
        EXPECT_EQ(box->btnClose->UpColor(), c.button);
        EXPECT_EQ(box->pTitle->Caption(), kApplicationTitle);
        SaveWidgetPng(box, QString::fromLatin1(c.png));
        box->close();
    }
}

TEST_F(MessageDialogs, AlertClosesItselfAfterItsTime)
{
    QElapsedTimer elapsed;
    elapsed.start();
    ShowMessage(QStringLiteral("잠시 후 닫힙니다."), 0, 300);
    // Ten milliseconds of slack under the 300 asked for, as a timer may fire a little early. There
    // is no upper limit, so a slow machine does not fail the test.
    EXPECT_GE(elapsed.elapsed(), 290);
    EXPECT_EQ(fAlertBox, nullptr);
}

TEST_F(MessageDialogs, AlertDuringLoginIsCentredOverTheLoginForm)
{
    QDialog login;
    // This is a plain QDialog, so its object name is what marks it as the login form.
    login.setObjectName(QStringLiteral("fLogin"));
    login.setGeometry(100, 80, 600, 500);
    login.open();
    QRect alert;
    OnNextModal([&](QWidget *modal) {
        // Read while the alert is open, since it is gone once ShowMessage returns.
        alert = modal->frameGeometry();
        static_cast<QDialog *>(modal)->done(mrOk);
    });
    ShowMessage(QStringLiteral("암호가 틀렸습니다."), 1);
    const QRect r = login.frameGeometry();
    EXPECT_EQ(alert.left(), r.left() + (r.width() - alert.width()) / 2);
    EXPECT_EQ(alert.top(), r.top() + (r.height() - alert.height()) / 2);
    login.close();
}

TEST_F(MessageDialogs, ConfirmAnswersYesOnlyWithItsYesButton)
{
    OnNextModal([](QWidget *modal) {
        SaveWidgetPng(modal, QStringLiteral("confirm"));
        QTest::mouseClick(static_cast<TfMsgBox *>(modal)->btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(ShowMsgBox(QStringLiteral("접수를 취소하시겠습니까?")), mrOk);

    // Closing the question by its glyph or by Escape must count as a no, so that a dismissed
    // question never cancels an order.
    OnNextModal([](QWidget *modal) { QTest::mouseClick(static_cast<TfMsgBox *>(modal)->btnSysClose, Qt::LeftButton); });
    EXPECT_EQ(ShowMsgBox(QStringLiteral("접수를 취소하시겠습니까?")), mrCancel);

    OnNextModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(ShowMsgBox(QStringLiteral("접수를 취소하시겠습니까?")), mrCancel);
    EXPECT_EQ(fMsgBox, nullptr);
}

TEST_F(MessageDialogs, BusyBoxIsOneBoxWithTheLatestText)
{
    ShowIngBox(QStringLiteral("첫 번째 작업"));
    TfIngBox *box = fIngBox;
    ASSERT_NE(box, nullptr);
    ShowIngBox(QStringLiteral("두 번째 작업\\n잠시만 기다려 주시기 바랍니다."));
    EXPECT_EQ(fIngBox, box);
    EXPECT_EQ(box->pMessage->Caption(), QStringLiteral("두 번째 작업\r\n잠시만 기다려 주시기 바랍니다."));
    EXPECT_GE(box->height(), 90);

    // Blank text on an open box keeps the old caption and only moves the animation one step,
    // wrapping after four frames: 2 gives 3, 3 gives 0.
    const int frame = box->AnimationFrame();
    ShowIngBox(QStringLiteral("   "));
    EXPECT_EQ(box->pMessage->Caption(), QStringLiteral("두 번째 작업\r\n잠시만 기다려 주시기 바랍니다."));
    EXPECT_EQ(box->AnimationFrame(), (frame + 1) % 4);
    SaveWidgetPng(box, QStringLiteral("busy"));

    // The global pointer is cleared at once but the box may be freed later, from the event loop,
    // so the QPointer is watched while events run.
    QPointer<TfIngBox> watch = box;
    CloseIngBox();
    EXPECT_EQ(fIngBox, nullptr);
    EXPECT_TRUE(WaitFor([&] { return watch.isNull(); }, 10000));
}

TEST_F(MessageDialogs, AModalBoxClosesTheBusyBoxFirst)
{
    ShowIngBox(QString());
    ASSERT_NE(fIngBox, nullptr);
    EXPECT_EQ(fIngBox->pMessage->Caption(), QStringLiteral("처리중입니다.\r\n잠시만 기다려주시기 바랍니다."));
    // Starts as true so that a handler that never ran fails the test too.
    bool busyShown = true;
    OnNextModal([&](QWidget *modal) {
        busyShown = fIngBox != nullptr;
        static_cast<QDialog *>(modal)->done(mrOk);
    });
    ShowMessage(QStringLiteral("완료되었습니다."));
    EXPECT_FALSE(busyShown);
}

TEST_F(MessageDialogs, BackgroundIsDimmedWhileADialogIsOpen)
{
    auto *box = new TfMsgBox;
    // The shadow is up as soon as the box is constructed, before open(), and done() takes it away.
    EXPECT_EQ(ShownShadows(), 1);
    box->setMessage(QStringLiteral("확인"));
    box->open();
    box->done(mrCancel);
    EXPECT_EQ(ShownShadows(), 0);
}
