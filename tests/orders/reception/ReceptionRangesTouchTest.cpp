// The largest number of each range the reception and its payment take, tapped on their own pads
// and number keyboards over the real main window, and one beyond it: the line's received amount,
// the grade dialog's charge, the quantity, the payment's discount and cash. The largest is what
// the shop's database keeps; the one beyond is refused with its message and changes nothing.
#include "PrinterFixture.h"
#include "ReceiptPrinterSim.h"
#include "QtPrinters.h"
#include "RecordingPresenter.h"
#include "ReceptionTouchSession.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"

#include "foundation/uDBConnection.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uGoodCountInputKeyboard.h"
#include "orders/reception/uGoodsPanel.h"
#include "orders/reception/uLaundry01.h"
#include "orders/reception/uLaundryGradeChoice.h"
#include "orders/reception/uLaundryRegisterFrame.h"
#include "orders/reception/uReceptionGrid.h"
#include "orders/reception/uReceptionLook.h"
#include "orders/transactions/uPaymentInfo01.h"
#include "routines/uFunctionConfig.h"
#include "uikit/uKeyPad.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoStaticText.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include <memory>
#include <tuple>

namespace {

using NumberRanges::kCount;
using NumberRanges::kScreenAmount;

const QString kLargest = QString::number(kScreenAmount.Max); // 999999999
const QString kBeyond = QString::number(kScreenAmount.Max + 1);

QString folder() { return ScreenSizeFolder(QStringLiteral("ranges")); }

class ReceptionRangesTouch : public ReceptionTouchSession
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
        gSystemConfig.PayDiv = 0; // the payment starts at the amount due
        printer = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        PrinterFixture::SetTcpPrinter(printer->port());
        PrinterFixture::SetSafeBox(QString(), 1);
        ASSERT_TRUE(SelectSafeBox());
        db.DBOpen();
        QueryRunner::Exec(db, QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Status, Stay_Count, Complete_Count)"
                                             " Values (501, '홍길동', '01055556666', 0, 0, 0)"));
        presenter = std::make_unique<RecordingPresenter>();
    }
    void TearDown() override
    {
        if (TfrmLaundryRegisterFrame *frame = Reception())
            frame->Table01Clear();
        presenter.reset();
        db.Release();
        ReceptionTouchSession::TearDown();
    }

    // A touch on the line's cell, away from its in-cell picture square; `answer` works the dialog
    // of that form name from inside its loop.
    static void TouchCell(TReceptionGrid *grid, int column, const QString &dialog, std::function<void(QWidget *)> answer,
                          int record = 0)
    {
        bool shown = false;
        WhenModalShows(dialog, [&shown, answer](QWidget *modal) {
            shown = true;
            answer(modal);
        });
        const QModelIndex index = grid->model()->index(record, column);
        grid->scrollTo(index);
        grid->viewport()->repaint();
        const QRect cell = grid->visualRect(index);
        const QRect square = grid->ButtonRect(record, column);
        QPoint at = cell.center();
        for (int x = cell.right() - 3; x > cell.left() && square.contains(at); x -= 2)
            at = QPoint(x, cell.center().y());
        Click(grid->viewport(), at);
        ASSERT_TRUE(WaitFor([&] { return shown && !QApplication::activeModalWidget(); }, 10000)) << dialog.toStdString();
    }
    // The pad's back key until the box is empty, then the digits on its keys.
    static void TapOnPad(TfKeyPad *pad, QLineEdit *box, const QString &digits)
    {
        for (int left = 0; left < 16 && !box->text().isEmpty(); ++left)
            Tap(pad, QString(QChar(kGlyphBack)));
        for (const QChar digit : digits)
            Tap(pad, QString(digit));
    }
    // The last alert since `mark` alerts had been shown, empty when none came.
    QString AlertSince(qsizetype mark) const { return presenter->alerts.size() > mark ? presenter->alerts.last() : QString(); }

    TDBConnection db;
    std::unique_ptr<ReceiptPrinterSim> printer;
    std::unique_ptr<RecordingPresenter> presenter;
};

} // namespace

TEST_F(ReceptionRangesTouch, TheLargestAmountIsReceivedAndPaidAndOneBeyondIsRefused)
{
    TfrmLaundryRegisterFrame *frame = OpenWithACoat();
    ASSERT_NE(frame, nullptr);
    const TReceptionModel &rows = frame->Rows();
    const QString amountRefusal = kScreenAmount.Refusal(QStringLiteral("접수금액"));

    // The received amount on the number keyboard titled "접수금액변경".
    struct Case
    {
        QString typed, start;
        qint64 kept;
        QString alert;
    };
    const Case amounts[] = {{kBeyond, QStringLiteral("8000"), 8000, amountRefusal}, {kLargest, QStringLiteral("8000"), kScreenAmount.Max, {}}};
    for (const Case &c : amounts) {
        SCOPED_TRACE(c.typed.toStdString());
        const qsizetype mark = presenter->alerts.size();
        ASSERT_NO_FATAL_FAILURE(TouchCell(frame->cxGrid01, cxRCharge, QStringLiteral("fNumberKeyboard"),
                                          [&c](QWidget *modal) { TypeOnNumberKeyboard(modal, c.typed, c.start); }));
        EXPECT_EQ(rows.Row(0).Int(cxRCharge), c.kept);
        EXPECT_EQ(AlertSince(mark), c.alert);
    }
    EXPECT_EQ(rows.Row(0).Int(cxNCharge), kScreenAmount.Max) << "the amount above the charge raises it";

    // A second piece would take the line beyond the amounts: refused on the quantity pad.
    qsizetype mark = presenter->alerts.size();
    ASSERT_NO_FATAL_FAILURE(TouchCell(frame->cxGrid01, cxCount, QStringLiteral("fGoodCountInputKeyboard"), [](QWidget *modal) {
        auto *pad = qobject_cast<TfGoodCountInputKeyboard *>(modal);
        ASSERT_NE(pad, nullptr);
        TapOnPad(pad->fNumPad, pad->edInput, QStringLiteral("2"));
        Click(pad->btnCountChange);
    }));
    EXPECT_EQ(AlertSince(mark), QStringLiteral("수량 입력 오류입니다.\\n금액이 999,999,999원을 넘는 수량은 입력할 수 없습니다."));
    EXPECT_EQ(rows.Row(0).Int(cxCount), 1);

    // The payment: a discount and a cash amount beyond the amounts refused on the number
    // keyboard of their boxes, the largest cash paid.
    bool paid = false;
    WhenModalShows(QStringLiteral("fPaymentInfo01"), [&](QWidget *modal) {
        auto *d = qobject_cast<TfPaymentInfo01 *>(modal);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(WaitFor([d] { return !d->Busy(); }, 10000));
        ASSERT_EQ(d->lblPCharge->Value1.toLongLong(), kScreenAmount.Max);
        const auto typeOnBox = [](TVoEditPanel *panel, const QString &digits, const QString &start) {
            bool typed = false;
            WhenModalShows(QStringLiteral("fNumberKeyboard"), [&typed, digits, start](QWidget *keyboard) {
                TypeOnNumberKeyboard(keyboard, digits, start);
                typed = true;
            });
            Click(panel->findChild<TVoButton *>());
            EXPECT_TRUE(WaitFor([&typed] { return typed; }, 5000)) << panel->objectName().toStdString();
        };
        struct Entry
        {
            TVoEditPanel *panel;
            QLineEdit *edit;
            QString typed, start, shown, alert;
        };
        const Entry entries[] = {
            {d->pDCharge, d->edDCharge, kBeyond, QStringLiteral("0"), QStringLiteral("0"), kScreenAmount.Refusal(QStringLiteral("할인금액"))},
            {d->pPCharge, d->edPCharge, kBeyond, kLargest, QStringLiteral("999,999,999"), kScreenAmount.Refusal(QStringLiteral("결제금액"))},
            {d->pPCharge, d->edPCharge, kLargest, kLargest, QStringLiteral("999,999,999"), {}},
        };
        for (const Entry &e : entries) {
            SCOPED_TRACE((e.panel->objectName() + u' ' + e.typed).toStdString());
            const qsizetype before = presenter->alerts.size();
            typeOnBox(e.panel, e.typed, e.start);
            EXPECT_EQ(e.edit->text(), e.shown);
            EXPECT_EQ(AlertSince(before), e.alert);
        }
        // A tenth digit typed on the keys into the cash box is refused the same way.
        const qsizetype typedMark = presenter->alerts.size();
        d->edPCharge->setFocus();
        d->edPCharge->end(false);
        QTest::keyClick(d->edPCharge, Qt::Key_9);
        EXPECT_EQ(d->edPCharge->text(), QStringLiteral("999,999,999"));
        EXPECT_EQ(AlertSince(typedMark), kScreenAmount.Refusal(QStringLiteral("결제금액")));
        EXPECT_EQ(d->lblMCharge->Value1.toLongLong(), 0) << "no change";
        Screenshot(folder(), QStringLiteral("payment_of_the_largest_amount"));
        paid = true;
        Click(d->btnOk);
    });
    Click(frame->btnOK);
    ASSERT_TRUE(WaitFor([&] { return paid && !QApplication::activeModalWidget() && rows.RecordCount() == 0; }, 20000))
        << presenter->alerts.join(u'|').toStdString();
    const TDBHashMap line = QueryRunner::Rows(db, QStringLiteral("Select P.NCharge, P.RCharge From Tb_Laundry_Proc P"
                                                                 " Join Tb_Laundry_Good G On G.Idx = P.Laundry_Good_Idx"
                                                                 " Join Tb_Laundry L On L.Idx = G.Laundry_Idx Where L.Customer_Id = 501"), {}).value(0);
    EXPECT_EQ(line.GetInt("RCharge"), kScreenAmount.Max);
    EXPECT_EQ(line.GetInt("NCharge"), kScreenAmount.Max);
    const TDBHashMap payment = QueryRunner::Rows(db, QStringLiteral("Select * From Tb_Payment Where Customer_Id = 501"), {}).value(0);
    EXPECT_EQ(payment.GetInt("Cash_Amt"), kScreenAmount.Max);
    EXPECT_EQ(payment.GetInt("Total_Amt"), kScreenAmount.Max);
    EXPECT_EQ(payment.GetInt("DCharge"), 0);
}

TEST_F(ReceptionRangesTouch, TheLargestQuantityAndGradeChargeAreKeptAndOnesBeyondAreRefused)
{
    TfrmLaundryRegisterFrame *frame = OpenWithACoat();
    ASSERT_NE(frame, nullptr);
    const TReceptionModel &rows = frame->Rows();

    // The grade dialog's charge on its pad: beyond the amounts it stays open with the refusal.
    qsizetype mark = presenter->alerts.size();
    QString refusedWithDialogOpen;
    ASSERT_NO_FATAL_FAILURE(TouchCell(frame->cxGrid01, cxNCharge, QStringLiteral("fLaundryGradeChoice"), [&](QWidget *modal) {
        auto *grade = qobject_cast<TfLaundryGradeChoice *>(modal);
        ASSERT_NE(grade, nullptr);
        TapOnPad(grade->fNumPad, grade->edCharge, kBeyond);
        Click(grade->btnOk);
        if (grade->isVisible())
            refusedWithDialogOpen = AlertSince(mark);
        TapOnPad(grade->fNumPad, grade->edCharge, QStringLiteral("7000"));
        Click(grade->btnOk);
    }));
    EXPECT_EQ(refusedWithDialogOpen, NumberRanges::kAmount.Refusal(QStringLiteral("금액")));
    EXPECT_EQ(rows.Row(0).Int(cxNCharge), 7000);

    // The quantity on its pad: one beyond the counts refused with the pad still open, the
    // largest taken.
    mark = presenter->alerts.size();
    refusedWithDialogOpen.clear();
    ASSERT_NO_FATAL_FAILURE(TouchCell(frame->cxGrid01, cxCount, QStringLiteral("fGoodCountInputKeyboard"), [&](QWidget *modal) {
        auto *pad = qobject_cast<TfGoodCountInputKeyboard *>(modal);
        ASSERT_NE(pad, nullptr);
        TapOnPad(pad->fNumPad, pad->edInput, QString::number(kCount.Max + 1));
        Click(pad->btnCountChange);
        if (pad->isVisible())
            refusedWithDialogOpen = AlertSince(mark);
        TapOnPad(pad->fNumPad, pad->edInput, QString::number(kCount.Max));
        Screenshot(folder(), QStringLiteral("largest_quantity_on_the_pad"));
        Click(pad->btnCountChange);
    }));
    EXPECT_EQ(refusedWithDialogOpen, QStringLiteral("수량 입력 오류입니다.\\n수량은 1 ~ 99,999 사이로 입력하시기 바랍니다."));
    ASSERT_TRUE(WaitFor([&] { return rows.Row(0).Int(cxCount) == kCount.Max; }, 10000)) << rows.Row(0).Int(cxCount);
    EXPECT_EQ(rows.Row(0).Int(cxNCharge), 7000 * kCount.Max);

    // "후불 (미인쇄)" saves the reception as it stands.
    Click(frame->btnNoPrint);
    ASSERT_TRUE(WaitFor([&] { return rows.RecordCount() == 0; }, 20000)) << presenter->alerts.join(u'|').toStdString();
    const TDBHashMap garment = QueryRunner::Rows(db, QStringLiteral("Select G.Good_Count, P.NCharge From Tb_Laundry_Good G"
                                                                    " Join Tb_Laundry L On L.Idx = G.Laundry_Idx"
                                                                    " Join Tb_Laundry_Proc P On P.Laundry_Good_Idx = G.Idx"
                                                                    " Where L.Customer_Id = 501"), {}).value(0);
    EXPECT_EQ(garment.GetInt("Good_Count"), kCount.Max);
    EXPECT_EQ(garment.GetInt("NCharge"), 7000 * kCount.Max);
}

// Lines within the amounts whose sum would leave the customer owing beyond them, and a top-up
// that would take the customer's balance beyond them: each refused with its message, and nothing
// is stored.
TEST_F(ReceptionRangesTouch, AReceptionOrATopUpThatWouldTakeTheCustomerBeyondTheAmountsIsRefused)
{
    const QString refusal = QStringLiteral("고객의 잔액장, 마일리지 또는 미수금이 999,999,999원을 넘게 되어 처리할 수 없습니다.");
    QueryRunner::Exec(db, QStringLiteral("Update Tb_Customer Set Balance = :B Where Id = 501"), {{"B", kScreenAmount.Max}});
    TfrmLaundryRegisterFrame *frame = OpenWithACoat();
    ASSERT_NE(frame, nullptr);
    const TReceptionModel &rows = frame->Rows();
    TGoodsPanel *panel = frame->cxPageControl1;
    Click(panel->GroupNameButton(3));
    ASSERT_TRUE(WaitFor([&] { return rows.RecordCount() == 2; }, 10000));

    const auto amountOf = [frame](int record, const QString &typed, const QString &start) {
        ASSERT_NO_FATAL_FAILURE(TouchCell(frame->cxGrid01, cxRCharge, QStringLiteral("fNumberKeyboard"),
                                          [&](QWidget *modal) { TypeOnNumberKeyboard(modal, typed, start); }, record));
    };
    ASSERT_NO_FATAL_FAILURE(amountOf(0, kLargest, QStringLiteral("8000")));
    ASSERT_NO_FATAL_FAILURE(amountOf(1, kLargest, QStringLiteral("8000")));
    ASSERT_EQ(rows.Row(0).Int(cxRCharge) + rows.Row(1).Int(cxRCharge), 2 * kScreenAmount.Max);
    // Left to pay later, the two would have the customer owe twice the largest amount.
    presenter->alerts.clear();
    Click(frame->btnNoPrint);
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty(); }, 10000));
    EXPECT_EQ(presenter->alerts.last(), refusal);
    EXPECT_EQ(rows.RecordCount(), 2) << "the garments stay";
    EXPECT_EQ(QueryRunner::Scalar(db, QStringLiteral("Select Count(*) From Tb_Laundry"), {}).toLongLong(), 0);

    // Lines of 4,000 each: a top-up of 1,000 on a balance already at the largest.
    ASSERT_NO_FATAL_FAILURE(amountOf(0, QStringLiteral("4000"), kLargest));
    ASSERT_NO_FATAL_FAILURE(amountOf(1, QStringLiteral("4000"), kLargest));
    bool refused = false;
    WhenModalShows(QStringLiteral("fPaymentInfo01"), [&](QWidget *modal) {
        auto *d = qobject_cast<TfPaymentInfo01 *>(modal);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(WaitFor([d] { return !d->Busy(); }, 10000));
        for (const auto &[panel, digits, start] : {std::tuple{d->pPCharge, QStringLiteral("9000"), QStringLiteral("8000")},
                                                   std::tuple{d->pBalanceSaveAmt, QStringLiteral("1000"), QStringLiteral("0")}}) {
            bool typed = false;
            WhenModalShows(QStringLiteral("fNumberKeyboard"), [&typed, digits, start](QWidget *keyboard) {
                TypeOnNumberKeyboard(keyboard, digits, start);
                typed = true;
            });
            Click(panel->findChild<TVoButton *>());
            ASSERT_TRUE(WaitFor([&typed] { return typed; }, 5000));
        }
        presenter->alerts.clear();
        Click(d->btnOk);
        refused = WaitFor([&] { return !presenter->alerts.isEmpty(); }, 10000);
        Click(d->btnSysClose); // the title's cross: no payment
    });
    Click(frame->btnOK);
    ASSERT_TRUE(WaitFor([&] { return refused && !QApplication::activeModalWidget(); }, 20000)) << presenter->alerts.join(u'|').toStdString();
    EXPECT_EQ(presenter->alerts.value(0), refusal);
    EXPECT_EQ(QueryRunner::Scalar(db, QStringLiteral("Select Count(*) From Tb_Payment"), {}).toLongLong(), 0);
    EXPECT_EQ(QueryRunner::Scalar(db, QStringLiteral("Select Balance From Tb_Customer Where Id = 501"), {}).toLongLong(), kScreenAmount.Max);
}

// Two garments at the largest amount paid with the customer's whole balance and the largest cash:
// the payment's total would go beyond the amounts, so it is refused with its message before
// anything is charged or stored, and the garments stay.
TEST_F(ReceptionRangesTouch, APaymentWhoseTotalWouldGoBeyondTheAmountsIsRefused)
{
    QueryRunner::Exec(db, QStringLiteral("Update Tb_Customer Set Balance = :B Where Id = 501"), {{"B", kScreenAmount.Max}});
    TfrmLaundryRegisterFrame *frame = OpenWithACoat();
    ASSERT_NE(frame, nullptr);
    const TReceptionModel &rows = frame->Rows();
    Click(frame->cxPageControl1->GroupNameButton(3));
    ASSERT_TRUE(WaitFor([&] { return rows.RecordCount() == 2; }, 10000));
    for (int record : {0, 1})
        ASSERT_NO_FATAL_FAILURE(TouchCell(frame->cxGrid01, cxRCharge, QStringLiteral("fNumberKeyboard"),
                                          [](QWidget *modal) { TypeOnNumberKeyboard(modal, kLargest, QStringLiteral("8000")); }, record));
    bool refused = false;
    WhenModalShows(QStringLiteral("fPaymentInfo01"), [&](QWidget *modal) {
        auto *d = qobject_cast<TfPaymentInfo01 *>(modal);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(WaitFor([d] { return !d->Busy(); }, 10000));
        const auto typeOn = [](TVoButton *opener, const QString &digits, const QString &start) {
            bool typed = false;
            WhenModalShows(QStringLiteral("fNumberKeyboard"), [&typed, digits, start](QWidget *keyboard) {
                TypeOnNumberKeyboard(keyboard, digits, start);
                typed = true;
            });
            Click(opener);
            ASSERT_TRUE(WaitFor([&typed] { return typed; }, 5000));
        };
        // The whole balance, offered as the most it may use, then the largest cash.
        ASSERT_NO_FATAL_FAILURE(typeOn(d->btnBalance, kLargest, kLargest));
        ASSERT_NO_FATAL_FAILURE(typeOn(d->pPCharge->findChild<TVoButton *>(), kLargest, kLargest));
        ASSERT_EQ(d->edPCharge->text(), QStringLiteral("999,999,999"));
        presenter->alerts.clear();
        Click(d->btnOk);
        refused = WaitFor([&] { return !presenter->alerts.isEmpty(); }, 10000);
        EXPECT_TRUE(d->isVisible()) << "the dialog stays for another payment";
        Click(d->btnSysClose);
    });
    Click(frame->btnOK);
    ASSERT_TRUE(WaitFor([&] { return refused && !QApplication::activeModalWidget(); }, 20000)) << presenter->alerts.join(u'|').toStdString();
    EXPECT_EQ(presenter->alerts.value(0),
              QStringLiteral("결제 금액의 합계가 999,999,999원을 넘게 되어 처리할 수 없습니다.\\n나누어 결제하시기 바랍니다."));
    EXPECT_EQ(QueryRunner::Scalar(db, QStringLiteral("Select Count(*) From Tb_Payment"), {}).toLongLong(), 0);
    EXPECT_EQ(QueryRunner::Scalar(db, QStringLiteral("Select Count(*) From Tb_Laundry"), {}).toLongLong(), 0);
    EXPECT_EQ(QueryRunner::Scalar(db, QStringLiteral("Select Balance From Tb_Customer Where Id = 501"), {}).toLongLong(), kScreenAmount.Max);
    EXPECT_TRUE(printer->received().isEmpty()) << "no slip, no drawer";
    EXPECT_EQ(rows.RecordCount(), 2) << "the garments stay";
}
