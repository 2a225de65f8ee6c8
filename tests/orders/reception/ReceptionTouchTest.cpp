// The reception grid's keyboards tapped as a finger taps them, over the real main window: a
// line's received amount on the number keyboard titled "접수금액변경", a garment's name on the
// on-screen keyboard, and the grid emptied while a keyboard is open.
#include "ReceptionCellTouch.h"
#include "ReceptionTouchSession.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uGoodsPanel.h"
#include "orders/reception/uLaundry01.h"
#include "orders/reception/uLaundryRegisterFrame.h"
#include "orders/reception/uReceptionGrid.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QMdiSubWindow>
#include <QTimer>

class ReceptionTouch : public ReceptionTouchSession
{
protected:
    void SetUp() override
    {
        ReceptionTouchSession::SetUp();
        if (HasFatalFailure())
            return;
        gSystemConfig.ScreenDesign = 0;
        gSystemConfig.PayAlert01 = 0;
        gSystemConfig.PayAlert02 = 0;
        db.DBOpen();
        QueryRunner::Exec(db, QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Status, Stay_Count, Complete_Count)"
                                             " Values (501, '홍길동', '01055556666', 0, 0, 0)"));
    }
    void TearDown() override
    {
        if (TfrmLaundryRegisterFrame *frame = Reception())
            frame->Table01Clear(); // nothing left to keep when the window stops
        db.Release();
        ReceptionTouchSession::TearDown();
    }

    static void TouchCell(TReceptionGrid *grid, int column) { ReceptionCellTouch::TouchCell(grid, column); }

    TDBConnection db;
};

TEST_F(ReceptionTouch, TheReceivedAmountAndTheGoodsNameTappedOnTheKeyboardsGoToTheLine)
{
    TfrmLaundryRegisterFrame *frame = OpenWithACoat();
    ASSERT_NE(frame, nullptr);
    QString caption;
    WhenModalShows(QStringLiteral("fNumberKeyboard"), [&caption](QWidget *modal) {
        caption = qobject_cast<TfNumberKeyboard *>(modal)->pTitle->Caption();
        TypeOnNumberKeyboard(modal, QStringLiteral("6500"), QStringLiteral("8000"));
    });
    TouchCell(frame->cxGrid01, cxRCharge);
    const TReceptionModel &rows = frame->Rows();
    ASSERT_TRUE(WaitFor([&] { return rows.Row(0).Int(cxRCharge) == 6500; }, 10000)) << rows.Row(0).Int(cxRCharge);
    EXPECT_EQ(caption, "접수금액변경");
    EXPECT_EQ(rows.Row(0).Int(cxNCharge), 8000);
    EXPECT_EQ(rows.Row(0).Int(cxSCharge), 1500);
    EXPECT_EQ(frame->lblRegisterDiscountAmt->Caption(), "1,500");

    WhenModalShows(QStringLiteral("fKeyboard"), [](QWidget *modal) {
        Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("reception_goods_name"));
        TypeNameOnKeyboard(modal, QStringLiteral("ㅈㅏㅋㅔㅅ"));
    });
    TouchCell(frame->cxGrid01, cxGoodName);
    EXPECT_TRUE(WaitFor([&] { return rows.Row(0).Text(cxGoodName) == QStringLiteral("자켓"); }, 10000))
        << rows.Row(0).Text(cxGoodName).toStdString();
    Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("reception_typed"));
}

// The line's garment taken off the grid while its keyboard is open (the reception cleared, or
// the garment deleted, as another customer taken or a held reception recalled does) leaves the
// answer with no line to go to: it is dropped, never written into the line that took its place.
TEST_F(ReceptionTouch, AnAnswerForALineGoneWhileTheKeyboardIsOpenIsDropped)
{
    struct Case
    {
        const char *name;
        const char *keyboard;
        int column;
        bool clearAll; // else the first garment of two is deleted
    };
    const Case cases[] = {
        {"amount, reception cleared", "fNumberKeyboard", cxRCharge, true},
        {"amount, garment deleted", "fNumberKeyboard", cxRCharge, false},
        {"name, reception cleared", "fKeyboard", cxGoodName, true},
        {"name, garment deleted", "fKeyboard", cxGoodName, false},
    };
    TfrmLaundryRegisterFrame *frame = OpenWithACoat();
    ASSERT_NE(frame, nullptr);
    TReceptionModel &rows = frame->Rows();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frame->Table01Clear();
        ASSERT_TRUE(AddCoat(frame));
        ASSERT_TRUE(AddCoat(frame));
        const QString kept = rows.Row(1).Text(cxGoodName);
        bool shown = false;
        WhenModalShows(QString::fromLatin1(c.keyboard), [&](QWidget *modal) {
            shown = true;
            if (c.clearAll) {
                frame->Table01Clear();
            } else {
                rows.DeleteGoodSet(rows.Row(0).Text(cxCellMerge));
                EXPECT_EQ(rows.RecordCount(), 1) << "the other garment stays";
            }
            if (auto *keypad = qobject_cast<TfNumberKeyboard *>(modal)) {
                Tap(keypad->fNumPad, QString(QChar(kGlyphBack)));
                Tap(keypad->fNumPad, QStringLiteral("1"));
                Click(keypad->btnOk);
            } else {
                TypeNameOnKeyboard(modal, QStringLiteral("ㅈㅏㅋㅔㅅ"));
            }
        });
        TouchCell(frame->cxGrid01, c.column);
        ASSERT_TRUE(WaitFor([&] { return shown && !QApplication::activeModalWidget(); }, 10000));
        ASSERT_EQ(rows.RecordCount(), c.clearAll ? 0 : 1);
        if (!c.clearAll) {
            EXPECT_EQ(rows.Row(0).Int(cxRCharge), 8000) << "the garment left keeps its amount";
            EXPECT_EQ(rows.Row(0).Text(cxGoodName), kept) << "and its name";
            EXPECT_EQ(frame->lblRegisterDiscountAmt->Caption(), "0");
        }
    }
}
