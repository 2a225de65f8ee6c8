// A basic service renamed on the goods editor's charges tab is the name every screen uses from
// then on, without a restart: the reception's grid, the garment's stored line and its slip, and
// the event editor's service column.
#include "../customers/CustomerSession.h"
#include "PrinterFixture.h"
#include "ReceiptPrinterSim.h"

#include "events/uEvent01.h"
#include "events/uEventRegisterFrame.h"
#include "goods/uEditListGrid.h"
#include "goods/uGoodSetting.h"
#include "orders/reception/uGoodsPanel.h"
#include "orders/reception/uLaundryRegisterFrame.h"
#include "orders/reception/uReceptionGrid.h"
#include "orders/reception/uReceptionModel.h"
#include "orders/transactions/uPaymentInfo01.h"
#include "routines/uFunctionConfig.h"
#include "gui/Screenshot.h"
#include "uikit/uVoPngButton.h"
#include "uikit/uVoStaticText.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>

class ServiceRenameScreen : public CustomerSession
{
protected:
    void SetUp() override
    {
        CustomerSession::SetUp();
        if (HasFatalFailure())
            return;
        printer = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        PrinterFixture::SetTcpPrinter(printer->port());
        customerId = AddCustomer(QStringLiteral("홍길동"), QStringLiteral("01055556666"));
    }

    // Hangul as the input method hands it over, one syllable a key, into the focused control.
    static void TypeIntoFocus(const QString &text)
    {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            QCoreApplication::processEvents();
        }
    }

    std::unique_ptr<ReceiptPrinterSim> printer;
    qint64 customerId = 0;
};

TEST_F(ServiceRenameScreen, ARenamedServiceIsTheNameOfTheNextReceptionItsSlipAndTheEventEditor)
{
    // The longer name a shop gives its dry cleaning.
    const QString renamed = QStringLiteral("드라이클리닝");
    ASSERT_EQ(FindCodeName(QStringLiteral("01"), QStringLiteral("00")), "드라이");

    // The charges tab: the first basic service's name typed over, then "저장".
    OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("상품정보 수정")});
    ExpectScreenFillsTheArea(QStringLiteral("fGoodSetting"));
    auto *editor = Screen<TfGoodSetting>(QStringLiteral("fGoodSetting"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !editor->Busy(); }, 5000));
    Click(editor->cxPageControl1, editor->cxPageControl1->tabRect(TfGoodSetting::tabCharge).center());
    ASSERT_TRUE(WaitFor([&] { return editor->cxPageControl1->currentIndex() == TfGoodSetting::tabCharge && !editor->Busy(); }, 3000));
    TEditListGrid *names = editor->cxTable05;
    ASSERT_TRUE(WaitFor([&] { return names->model()->rowCount() == 3; }, 3000));
    ASSERT_EQ(names->model()->index(0, 0).data().toString(), "드라이");
    ASSERT_TRUE(WaitFor([names] { return names->window()->isActiveWindow(); }, 3000));
    ClickCell(names, 0, 0);
    ASSERT_EQ(QApplication::focusWidget(), names) << "the click puts the focus on the grid";
    TypeIntoFocus(renamed);
    ASSERT_NE(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr) << "a key opened no editor";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return names->model()->index(0, 0).data().toString() == renamed; }, 3000));
    AnswerInTurn({Read});
    Click(editor->btnOk04);
    ASSERT_TRUE(WaitFor([&] { return !said.isEmpty(); }, 5000)) << "no message after the save";
    EXPECT_EQ(said.last(), "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    EXPECT_EQ(Rows("Select Code_Name From Tb_Code Where Group_Code = '01' And Code = '00'").value(0).GetString("Code_Name"), renamed);
    EXPECT_FALSE(Screenshot(ScreenSizeFolder(QStringLiteral("goods")), QStringLiteral("service_renamed")).isEmpty());

    // The reception: a jacket, dry cleaned by default, carries the new name in the grid.
    SearchCustomer(QStringLiteral("홍길동"));
    ASSERT_TRUE(WaitFor([this] { return ShownLaundry() && ShownLaundry()->CustomerId() == customerId
                                        && !ShownLaundry()->Timer1->isActive(); }, 8000));
    TfrmLaundryRegisterFrame *reception = ShownLaundry()->frmLaundryRegisterFrame;
    TGoodsPanel *panel = reception->cxPageControl1;
    panel->SetPage(TGoodsPanel::pgGoodsA);
    Click(gSystemConfig.ScreenDesign == 1 ? static_cast<QWidget *>(panel->GroupPictureButton(1))
                                          : static_cast<QWidget *>(panel->GroupNameButton(1)));
    ASSERT_TRUE(WaitFor([&] { return reception->Rows().RecordCount() == 1; }, 3000));
    EXPECT_EQ(reception->Rows().Row(0).Text(cxServiceCode), "00");
    EXPECT_EQ(reception->Rows().Row(0).Text(cxProcName), renamed);
    // Shown whole on the grid: the column holds the name with the cell's margins.
    TReceptionGrid *grid = reception->cxGrid01;
    ASSERT_TRUE(WaitUntilPainted(grid));
    // The cell draws its text 3 pixels in from its lines and 2 more beside where a cross stands.
    const int needed = grid->fontMetrics().horizontalAdvance(renamed) + 2 * 3 + 2 + 2;
    EXPECT_GE(grid->columnWidth(cxProcName), needed) << grid->columnWidth(cxProcName) << " for " << needed;
    EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width()) << "every column stays on the grid";
    EXPECT_FALSE(Screenshot(ScreenSizeFolder(QStringLiteral("goods")), QStringLiteral("service_renamed_reception")).isEmpty());

    // Paid in cash: the stored line and the slip carry the new name.
    QString notice;
    WhenModalShows(QStringLiteral("fPaymentInfo01"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<TfPaymentInfo01 *>(modal);
        ASSERT_TRUE(WaitFor([dialog] { return !dialog->Busy(); }, 5000));
        dialog->edPCharge->setFocus();
        dialog->edPCharge->selectAll();
        QTest::keyClicks(dialog->edPCharge, QStringLiteral("10000"));
        WhenModalShows(QStringLiteral("fAlertBox"), [&notice](QWidget *alert) { notice = ModalText(alert); });
        Click(dialog->btnOk);
    });
    Click(reception->btnOK);
    ASSERT_TRUE(WaitFor([&] { return reception->Rows().RecordCount() == 0 && !notice.isEmpty(); }, 8000));
    EXPECT_TRUE(notice.startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << notice.toStdString();
    EXPECT_EQ(Rows("Select Service_Name From Tb_Laundry_Proc").value(0).GetString("Service_Name"), renamed);
    ASSERT_TRUE(WaitFor([&] { return printer->paper(48).find(QStringLiteral("접수번호")) >= 0; }, 5000)) << "no slip";
    const Paper paper = printer->paper(48);
    const std::string slip = paper.texts().join(u'\n').toStdString();
    // The slip's service column holds four syllables of it.
    EXPECT_GE(paper.find(renamed.left(4) + u' '), 0) << slip;
    reception->Table01Clear();

    // The event editor offers the new name and shows it on the goods it prices.
    OpenFromMenu({QStringLiteral("이벤트관리")});
    ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fEvent01")) != nullptr; }, 5000));
    auto *events = Screen<TfEvent01>(QStringLiteral("fEvent01"));
    ASSERT_NE(events, nullptr);
    Click(events->cxPageControl1->tabBar(), events->cxPageControl1->tabBar()->tabRect(1).center());
    ASSERT_TRUE(WaitFor([&] { return events->cxPageControl1->currentIndex() == 1; }, 3000));
    TfrmEventRegister *register_ = events->frmEventRegister;
    const auto choices = register_->cxBand01->ChoicesOf(TfrmEventRegister::cxProcName);
    ASSERT_FALSE(choices.isEmpty());
    EXPECT_EQ(choices.value(0).second, renamed);
    ASSERT_TRUE(WaitFor([&] { return register_->cxTreeList1->topLevelItemCount() == 1; }, 5000));
    QTreeWidgetItem *root = register_->cxTreeList1->topLevelItem(0);
    QTreeWidgetItem *group = nullptr;
    for (int i = 0; root && i < root->childCount(); ++i)
        if (root->child(i)->text(0) == QStringLiteral("남성상의"))
            group = root->child(i);
    ASSERT_NE(group, nullptr);
    register_->cxTreeList1->scrollToItem(group);
    Click(register_->cxTreeList1->viewport(), register_->cxTreeList1->visualItemRect(group).center());
    register_->cxTreeList1->setFocus();
    QTest::keyClick(register_->cxTreeList1->viewport(), Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return register_->model->Count() > 0; }, 3000));
    EXPECT_EQ(register_->model->index(0, TfrmEventRegister::cxProcName).data().toString(), renamed);
    EXPECT_FALSE(Screenshot(ScreenSizeFolder(QStringLiteral("goods")), QStringLiteral("service_renamed_event")).isEmpty());
}
