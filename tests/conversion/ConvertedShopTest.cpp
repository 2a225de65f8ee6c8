// A shop converted from the older product and then run as a shop: the batch converts the older
// file, the program (out of conversion mode) logs in with a converted user, and the clerk finds a
// converted customer's garments on the laundry screen, completes the one converted as received
// and releases it.
#include "OldTolviaDb.h"
#include "PrinterFixture.h"
#include "ReceiptPrinterSim.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/MainWindowSession.h"
#include "gui/Screenshot.h"

#include "conversion/uTolviaConv.h"
#include "devices/uPrinterControl.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uLaundry01.h"
#include "orders/release/uLaundryCompleteFrame.h"
#include "orders/release/uLaundryGarmentGrid.h"
#include "orders/release/uLaundryReleaseFrame.h"
#include "orders/release/uWadrobeChoice.h"
#include "orders/transactions/uPaymentInfo03.h"
#include "routines/uFunctionConfig.h"
#include "shell/uCustomerSearchBox.h"
#include "shell/uMain.h"
#include "uikit/uVoButton.h"

#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

QVariant cell(const QString &sql)
{
    TDBConnection c;
    c.DBOpen();
    return QueryRunner::Scalar(c, sql);
}

} // namespace

class ConvertedShop : public MainWindowSession
{
protected:
    ConvertedShop()
    {
        autoLogin = false;
        old.FillShop();
        // A card approval kept without instalment months (a lump sum), beside the shop's own; the
        // shop's tag kind is 0 ("비모라택") where a new shop starts with 2.
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 3}, {"VAN_HIST_APPROVAL_NO", "30005555"}, {"VAN_HIST_DIVISION_MONTH", ""}});
        // The settings of a shop whose conversion is over: conversion mode off.
        QFile defaults(QStringLiteral(TOLVIA_DEFAULT_CONF));
        EXPECT_TRUE(defaults.open(QIODevice::ReadOnly));
        QString conf = QString::fromUtf8(defaults.readAll());
        conf.replace(QStringLiteral("conv=N\ntolvia=\n"), QStringLiteral("conv=N\ntolvia=%1\n").arg(old.path()));
        shop.writeConfig(conf);
    }
    void SetUp() override
    {
        MainWindowSession::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(gSystemConfig.DataConv);
        presenter = std::make_unique<RecordingPresenter>();
        ASSERT_TRUE(ConvertAll()) << presenter->alerts.join(u'|').toStdString();
        ASSERT_TRUE(presenter->alerts.isEmpty()) << presenter->alerts.join(u'|').toStdString();
        // The converted printer stands at the shop's own address; here the simulator takes its place.
        printer = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        PrinterFixture::SetTcpPrinter(printer->port());
        PrinterFixture::SetSafeBox(QString(), 0);
        ASSERT_TRUE(SelectSafeBox());
        presenter.reset();
        // The converted users keep their older passwords.
        ASSERT_TRUE(LogIn(QStringLiteral("1234")));
        presenter = std::make_unique<RecordingPresenter>();
    }
    void TearDown() override
    {
        presenter.reset();
        MainWindowSession::TearDown();
    }

    TfLaundry01 *Host() const
    {
        QMdiSubWindow *sub = ShownScreen(QStringLiteral("fLaundry01"));
        return sub ? qobject_cast<TfLaundry01 *>(sub->widget()) : nullptr;
    }
    // The clerk types the customer's name into the main window's search box and touches the tab.
    template <typename Frame>
    Frame *OpenTab(int tab)
    {
        if (!Host()) {
            // The converted customer owes for a garment in the shop: the screen says so first,
            // and the clerk closes the notice.
            WhenModalShows(QStringLiteral("fAmtAlert"), [this](QWidget *modal) {
                alerted = true;
                Screenshot(ScreenSizeFolder(QStringLiteral("conversion")), QStringLiteral("converted_shop_owed"));
                QTest::keyClick(modal, Qt::Key_Escape);
            });
            SearchCustomer(QStringLiteral("홍길동"));
        }
        const bool opened = WaitFor([&] {
            TfLaundry01 *h = Host();
            return h && h->Frame(tab) && h->Frame(tab)->frmCustomer01->CustomerId() == 1 && !h->Timer1->isActive();
        }, 20000);
        if (!opened) {
            ADD_FAILURE() << "the laundry screen did not open: " << presenter->alerts.join(u'|').toStdString();
            return nullptr;
        }
        QTabBar *bar = Host()->cxPageControl1->tabBar();
        Click(bar, bar->tabRect(tab).center());
        auto *frame = qobject_cast<Frame *>(Host()->Frame(tab));
        if (!frame || !WaitFor([frame] { return frame->isVisible() && frame->Model()->RowCount() > 0; }, 5000)) {
            ADD_FAILURE() << "the tab did not list the garments";
            return nullptr;
        }
        return frame;
    }
    static int RowOfTag(TfrmLaundryGarmentFrame *frame, const QString &tag)
    {
        for (int r = 0; r < frame->Model()->RowCount(); ++r)
            if (frame->Model()->Row(r).LaundryGoodIdx == cell("Select Idx From Tb_Laundry_Good Where Tag_No = '" + tag + "'").toLongLong())
                return r;
        return -1;
    }
    static QString StatusOf(const char *tag)
    {
        return cell(QStringLiteral("Select Laundry_Status From Tb_Laundry_Good Where Tag_No = '%1'").arg(QLatin1String(tag))).toString();
    }

    std::unique_ptr<RecordingPresenter> presenter;
    std::unique_ptr<ReceiptPrinterSim> printer;
    bool alerted = false;
    OldTolviaDb old{shop.path(QStringLiteral("data/old.db3"))};
};

TEST_F(ConvertedShop, AConvertedGarmentIsCompletedAndReleasedAsTheClerkDoesIt)
{
    // The completion tab lists the garment converted as received.
    auto *complete = OpenTab<TfrmLaundryCompleteFrame>(ltComplete);
    ASSERT_NE(complete, nullptr);
    EXPECT_TRUE(alerted);
    ExpectScreenFillsTheArea(QStringLiteral("fLaundry01"));
    const int received = RowOfTag(complete, "1234");
    ASSERT_GE(received, 0);
    EXPECT_EQ(StatusOf("1234"), "00");
    // The laundry screen's panels are of the area's own grey: the shot is kept, not measured.
    EXPECT_FALSE(Screenshot(ScreenSizeFolder(QStringLiteral("conversion")), QStringLiteral("converted_shop_complete")).isEmpty());
    {
        TLaundryGarmentGrid *grid = complete->cxGrid01;
        const QModelIndex index = complete->Model()->index(received, complete->Model()->ColumnOf(QStringLiteral("cxGoodName")));
        grid->scrollTo(index);
        const QRect rect = grid->visualRect(index);
        Click(grid->viewport(), QPoint(rect.right() - 4, rect.center().y()));
        ASSERT_TRUE(WaitFor([&] { return complete->Model()->Row(received).Check; }, 10000));
    }
    WhenModalShows(QStringLiteral("fWadrobeChoice"), [](QWidget *modal) {
        auto *choice = qobject_cast<TfWadrobeChoice *>(modal);
        ASSERT_NE(choice, nullptr);
        choice->edSearchText->setFocus();
        QTest::keyClicks(choice->edSearchText, QStringLiteral("0012"));
        QTest::keyClick(choice->edSearchText, Qt::Key_Return);
    });
    Click(complete->btnOK);
    ASSERT_TRUE(WaitFor([&] { return StatusOf("1234") == "03"; }, 10000)) << presenter->alerts.join(u'|').toStdString();
    EXPECT_EQ(cell("Select Wardrobe_No From Tb_Laundry_Good Where Tag_No = '1234'").toInt(), 12);

    // The release tab now lists both garments, completed; the clerk releases the converted one
    // without paying, and it stays owed.
    auto *release = OpenTab<TfrmLaundryReleaseFrame>(ltRelease);
    ASSERT_NE(release, nullptr);
    const int row = RowOfTag(release, "1234");
    ASSERT_GE(row, 0);
    ASSERT_GE(RowOfTag(release, "1235"), 0);
    const qint64 outBefore = cell("Select Out_Amt From Tb_Customer Where Id = 1").toLongLong();
    {
        const QModelIndex index = release->Model()->index(row, release->Model()->ColumnOf(QStringLiteral("cxGoodName")));
        release->cxGrid01->scrollTo(index);
        Click(release->cxGrid01->viewport(), release->cxGrid01->visualRect(index).center());
    }
    bool paid = false;
    WhenModalShows(QStringLiteral("fPaymentInfo03"), [&](QWidget *modal) {
        auto *d = qobject_cast<TfPaymentInfo03 *>(modal);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(WaitFor([d] { return !d->Busy(); }, 10000));
        EXPECT_FALSE(Screenshot(ScreenSizeFolder(QStringLiteral("conversion")), QStringLiteral("converted_shop_release")).isEmpty());
        d->edPCharge->setFocus();
        d->edPCharge->selectAll();
        QTest::keyClicks(d->edPCharge, QStringLiteral("0"));
        Click(d->btnOk);
        paid = true;
    });
    Click(release->btnOK);
    ASSERT_TRUE(paid);
    ASSERT_TRUE(WaitFor([&] { return StatusOf("1234") == "04"; }, 10000)) << presenter->alerts.join(u'|').toStdString();
    EXPECT_EQ(StatusOf("1235"), "03");
    EXPECT_EQ(cell("Select Out_Amt From Tb_Customer Where Id = 1").toLongLong(), outBefore + 4500);
}

// The converted shop keeps its own tag kind in its counters and prints the slips of a converted
// approval whose instalment months the older file left empty: the receipt with its approval and
// the card slip.
TEST_F(ConvertedShop, TheConvertedShopPrintsTheSlipsOfAnApprovalWithoutMonthsAndCountsTagsOfItsKind)
{
    EXPECT_EQ(cell("Select Tag_Div From Tb_SystemConfig").toInt(), 0);
    EXPECT_EQ(cell("Select Start_Tag_No || '/' || Current_Tag_No || '/' || Last_Tag_No From Tb_User_TagInfo Where User_Id = 'kim'")
                  .toString(),
              "00001/00124/99999");
    EXPECT_EQ(cell("Select typeof(Div_Month) || ':' || Div_Month From Tb_Van_Log Where Idx = 3").toString(), "integer:0");

    const qint64 reception = cell("Select Idx From Tb_Laundry").toLongLong();
    const QString received = cell("Select Recv_Time From Tb_Laundry_Good Order by Idx Limit 1").toString();
    TPrinterControl control;
    ASSERT_TRUE(control.LaundryRecvPrint(1, reception, 3, received, QStringLiteral("2021-03-07"), 2, 4500, 4500, 0, 0, 0, 0, 10000,
                                         909, 0, 0, 1, false, false))
        << presenter->alerts.join(u'|').toStdString();
    ASSERT_TRUE(printer->waitForCuts(1));
    const QString slip = printer->paper().texts().join(u'\n');
    EXPECT_TRUE(slip.contains(QStringLiteral("할부기간 : 일시불"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("승인번호 : 30005555"))) << slip.toStdString();

    QByteArray card;
    ASSERT_GT(control.CardPaymentPrint(card, 3, received), 0) << presenter->alerts.join(u'|').toStdString();
    const QString cardSlip = DecodeEscPos(card).texts().join(u'\n');
    EXPECT_TRUE(cardSlip.contains(QStringLiteral("일시불"))) << cardSlip.toStdString();
    EXPECT_TRUE(cardSlip.contains(QStringLiteral("30005555"))) << cardSlip.toStdString();
    EXPECT_FALSE(Screenshot(ScreenSizeFolder(QStringLiteral("conversion")), QStringLiteral("converted_shop_printed")).isEmpty());
}
