// The customer register as the clerk opens it from the main menu.
#include "CustomerSession.h"
#include "WorkbookPart.h"
#include "gui/GridChecks.h"
#include "MsgServiceStub.h"

#include "customers/uCustomer01.h"
#include "customers/uCustomerTypeInputBox.h"
#include "customers/uRowsGrid.h"
#include "messaging/uMsgSend.h"
#include "shell/uMain.h"
#include "uikit/uChildForms.h"
#include "uikit/uGridView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace {

// Runs the customer register through the main window against three seeded customers who differ
// just where the tests need it. Kim has a mobile number and last month's rank rate 25, Lee has a
// rate of 40 and an unpaid 12,000, and Park has no rank. Each test searches, ticks rows by
// customer id and presses a button, then compares the list, the dialogs and the database. Answers
// to dialogs must be queued before the click that raises them, because a dialog runs its own loop
// inside that click.
class CustomerRegisterScreen : public CustomerSession
{
protected:
    void SetUp() override
    {
        CustomerSession::SetUp();
        kim = AddCustomer(QStringLiteral("김세탁"), QStringLiteral("01012345678"), QStringLiteral("서울 강남구 1"));
        lee = AddCustomer(QStringLiteral("이다림"), QStringLiteral("0212345678"));
        park = AddCustomer(QStringLiteral("박옷장"), QStringLiteral("01099998888"));
        // This amount shows up as Lee's outstanding figure and is also what makes the withdrawal
        // refuse him.
        Exec(QStringLiteral("Update Tb_Customer Set In_Amt = 12000 Where Id = %1").arg(lee));
        // Last month's ranks, which the list shows.
        const QString month = QDate::currentDate().addMonths(-1).toString("yyyy-MM");
        // The month is used twice through %1; Kim gets rate 25 and Lee 40.
        Exec(QStringLiteral("Insert Into Tb_Customer_Rank(Statistic_Ym, Customer_Id, Amt_Rank, Amt_Rank_Rate, Total_Amt) "
                            "Values('%1', %2, 1, 25, 50000), ('%1', %3, 2, 40, 30000)").arg(month).arg(kim).arg(lee));
        OpenFromMenu({QStringLiteral("고객관리")});
        ExpectScreenFillsTheArea(QStringLiteral("fCustomer01"));
        screen = Screen<TfCustomer01>(QStringLiteral("fCustomer01"));
        ASSERT_NE(screen, nullptr);
    }
    // Looks the row up by id on every call, since a new search may move it; -1 means the customer
    // is not listed.
    int row(qint64 id) const
    {
        for (int r = 0; r < screen->Model->rowCount(); ++r)
            if (screen->Model->Row(r).GetInt("Id") == id)
                return r;
        return -1;
    }
    void Tick(qint64 id) { ClickCell(screen->cxBand01, row(id), screen->Model->ColumnOf("cxChoice")); }
    // Waits for at least one row, so it suits a list that starts empty and a search that finds
    // somebody. A search expected to find nobody must click the button itself.
    void Search()
    {
        Click(screen->btnSearch);
        ASSERT_TRUE(WaitFor([&] { return !screen->Model->Rows().isEmpty(); }, 10000));
    }

    qint64 kim = 0, lee = 0, park = 0;
    TfCustomer01 *screen = nullptr;
};

} // namespace

TEST_F(CustomerRegisterScreen, ASearchListsTheJoinedCustomersWithTheirFiguresAndTheTickedCount)
{
    EXPECT_EQ(screen->edFrDate->text(), QDate::currentDate().toString("yyyy.MM"));
    EXPECT_EQ(screen->cbCustomerType->itemText(0), "전체");
    EXPECT_EQ(screen->cbCustomerType->itemText(screen->cbCustomerType->count() - 1), "탈퇴회원");
    EXPECT_EQ(screen->btnOut->UpCaption(), "고객탈퇴");
    Search();
    EXPECT_EQ(screen->Model->rowCount(), 3);
    // The name cell carries the customer's id in brackets on a second line.
    EXPECT_EQ(screen->Model->Text(row(lee), "cxName"), QStringLiteral("이다림\r\n(%1)").arg(lee));
    EXPECT_EQ(screen->Model->Text(row(lee), "cxOutstandingAmt"), "12,000");
    EXPECT_EQ(screen->Model->Text(row(kim), "cxPhoneNo"), "010-1234-5678");
    EXPECT_EQ(screen->Model->Text(row(kim), "cxCustomerType"), "일반");
    EXPECT_EQ(screen->Model->Text(row(kim), "cxSmsAgree"), "동의");
    EXPECT_EQ(screen->edSearchCount->text(), "3");
    Tick(kim);
    Tick(park);
    EXPECT_EQ(screen->edChoiceCount->text(), "2");
    EXPECT_FALSE(Shot("register").isEmpty());

    // The header of the choice column ticks every row, then none.
    const QHeaderView *header = screen->cxBand01->horizontalHeader();
    const int choice = screen->Model->ColumnOf("cxChoice");
    // The click lands in the middle of the section: its left edge in the viewport plus half its
    // width, so a section at 0 that is 40 wide is hit at x = 20.
    Click(header->viewport(), QPoint(header->sectionViewportPosition(choice) + header->sectionSize(choice) / 2, header->height() / 2));
    // Two of three rows were ticked before, so a count of 3 shows that the header ticks all rows
    // and does not invert them.
    EXPECT_EQ(screen->edChoiceCount->text(), "3");
    Click(header->viewport(), QPoint(header->sectionViewportPosition(choice) + header->sectionSize(choice) / 2, header->height() / 2));
    EXPECT_EQ(screen->edChoiceCount->text(), "0");

    // "탈퇴회원" lists nobody yet and turns the button into a restore.
    screen->cbCustomerType->setCurrentIndex(screen->cbCustomerType->count() - 1);
    // Clicked directly because Search() would wait for rows that cannot come: no customer has been
    // withdrawn.
    Click(screen->btnSearch);
    EXPECT_EQ(screen->Model->rowCount(), 0);
    EXPECT_EQ(screen->btnOut->UpCaption(), "복원처리");
}

TEST_F(CustomerRegisterScreen, TheColumnsUpToTheNameStayWhileTheRestScrollsSidewaysAndStillTakeTouches)
{
    Search();
    TGridView *grid = screen->cxBand01;
    EXPECT_EQ(grid->FrozenColumns(), 8) << "choice, edit, number, joined, last visit, status, type, name";
    // These columns are named one by one so that their texts are checked for being cut off.
    QList<int> whole;
    for (const char *name : {"cxRegTime", "cxLastVisitTime", "cxPhoneNo"})
        whole << screen->Model->ColumnOf(name);
    EXPECT_TRUE(GridChecks::TextsShowWhole(grid, whole));
    EXPECT_TRUE(GridChecks::BandStaysWhenScrolled(grid, QStringLiteral("grid"), QStringLiteral("register-band")));
    // Scrolled to the far right, a touch on a choice box ticks that row.
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    const int choice = screen->Model->ColumnOf("cxChoice");
    // Tick() is not used here, as it scrolls to the cell first and could undo the far-right
    // position under test.
    Click(grid->viewport(), grid->visualRect(screen->Model->index(row(lee), choice)).center());
    EXPECT_EQ(screen->Model->CheckedRows(), QList<int>{row(lee)});
    EXPECT_EQ(screen->edChoiceCount->text(), "1");
    EXPECT_FALSE(Shot("register-scrolled").isEmpty());
}

TEST_F(CustomerRegisterScreen, TheTypePickerGivesTheTickedCustomersTheChosenTypeAndRate)
{
    Search();
    Tick(kim);
    Tick(lee);
    // Two dialogs follow the click: the picker, confirmed with the type it offers, and the result
    // alert, which is only read and then closed.
    AnswerInTurn({[](QWidget *modal) {
                      auto *picker = qobject_cast<TfCustomerTypeInputBox *>(modal);
                      ASSERT_NE(picker, nullptr);
                      EXPECT_EQ(picker->cbCustomerType->currentText(), "우수");
                      Shot("type_picker");
                      Click(picker->btnOk);
                  },
                  Read});
    Click(screen->btnChagenCustomerType);
    ASSERT_TRUE(WaitFor([&] { return said.size() == 2; }, 10000)) << shown.join('|').toStdString() << said.join('|').toStdString();
    EXPECT_EQ(said[1], "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    // The type's key is looked up by name, so the test does not depend on the numbering of the
    // types.
    const qint64 best = Scalar("Select Idx From Tb_Customer_Type Where Name = '우수'");
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_Customer Where Customer_Type = %1").arg(best)), 2);
    // One backup record for each of the two changed customers.
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Customer_Backup"), 2);
    EXPECT_EQ(screen->Model->Text(row(kim), "cxCustomerType"), "우수") << "the list was searched again";
}

TEST_F(CustomerRegisterScreen, AWithdrawalAsksFirstAndRefusesTheCustomerWithAnUnpaidAmount)
{
    Search();
    Tick(kim);
    Tick(lee);
    // One answer for each dialog in the order they appear: the question is confirmed, then Lee's
    // refusal and the closing result are read.
    AnswerInTurn({PressOk, Read, Read});
    Click(screen->btnOut);
    ASSERT_TRUE(WaitFor([&] { return said.size() == 3; }, 10000)) << said.join('|').toStdString();
    EXPECT_EQ(said[0], "선택하신 고객을 탈퇴처리 하시겠습니까?\n탈퇴 처리 후 복구가 불가능 합니다.");
    EXPECT_EQ(said[1], QStringLiteral("미수금이 존재합니다.\n미수금  처리 후 탈퇴처리 하시기 바랍니다.\n\n고객명 : [%1] 이다림").arg(lee));
    EXPECT_EQ(said[2], "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    // Status 9 marks a withdrawn customer and 0 a joined one; Lee's refusal does not stop Kim's
    // withdrawal.
    EXPECT_EQ(Scalar(QStringLiteral("Select Status From Tb_Customer Where Id = %1").arg(kim)), 9);
    EXPECT_EQ(Scalar(QStringLiteral("Select Status From Tb_Customer Where Id = %1").arg(lee)), 0);
    EXPECT_EQ(screen->Model->rowCount(), 2) << "searched again: the withdrawn customer is gone";
}

TEST_F(CustomerRegisterScreen, MessagesAndTheWorkbookTakeWhatTheListShows)
{
    // The message screen asks the message service for the shop's points as it opens.
    MsgServiceStub service;
    // The address must point to the stub before the message screen opens, because that is when the
    // points are requested.
    gInstallConfig.MessageServiceUrl = service.url();
    gLoginInfo.Join_No = QStringLiteral("J-1001");
    service.setPointCost(3000, 15, 35, 85);
    // Park loses one of the two consents, so of the two customers ticked later only Kim may become
    // a recipient.
    Exec(QStringLiteral("Update Tb_Customer Set Adv_RecvAgree = 0 Where Id = %1").arg(park));
    Search();
    AnswerInTurn({Read});
    Click(screen->btnSmsSend);
    // No wait is needed, since the alert is answered within the click.
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0], "선택된 고객이 없습니다.\n문자를 발송하실 고객을 선택해 주시기 바랍니다.");
    Tick(kim);
    Tick(park);
    Click(screen->btnSmsSend);
    ExpectScreenFillsTheArea("fMsgSend");
    auto *messages = Screen<TfMsgSend>("fMsgSend");
    ASSERT_NE(messages, nullptr);
    ASSERT_EQ(messages->Recipients().Count(), 1) << "only the customer who agreed to both";
    EXPECT_EQ(messages->Recipients().Row(0).CustomerId, kim);
    EXPECT_EQ(messages->Recipients().Row(0).Phone, "01012345678");
    EXPECT_EQ(messages->Recipients().Row(0).InputDiv, 1);
    // The shared argument slot must be empty again once the message screen has taken its
    // recipients.
    EXPECT_EQ(gArgs.AObject01, nullptr);
    EXPECT_FALSE(Shot("register_message").isEmpty());

    OpenFromMenu({QStringLiteral("고객관리")}); // the open register comes forward as it was
    ASSERT_TRUE(WaitFor([] { return ActiveScreenName() == "fCustomer01"; }, 10000));
    EXPECT_EQ(screen->Model->rowCount(), 3);
    const QString file = shop.path("고객목록.xls");
    // Drops the earlier alert so that the two dialogs of the export are counted from zero.
    said.clear();
    AnswerInTurn({[&](QWidget *modal) { SaveAs(modal, file); }, Read});
    Click(screen->btnExcel);
    ASSERT_TRUE(WaitFor([&] { return said.size() == 2; }, 10000)) << shown.join('|').toStdString() << said.join('|').toStdString();
    // The name was typed with .xls, and the export writes it with an x added, as .xlsx.
    EXPECT_TRUE(QFileInfo::exists(file + "x"));
    EXPECT_EQ(said[1], QStringLiteral("요청하신 작업이 정상 처리됐습니다. [Code : 0]\n파일저장위치: %1x").arg(file));
    // 매출상위 is a rate: each customer's whole percent the fraction a percent format shows.
    const WorkbookSheet sheet(file + "x");
    const int rate = sheet.ColumnOf(1, QStringLiteral("매출상위")), name = sheet.ColumnOf(1, QStringLiteral("고객명"));
    ASSERT_GE(rate, 0);
    ASSERT_GE(name, 0);
    int rows = 0;
    // Row 1 holds the headings, so the customers start at row 2.
    for (int r = 2; r <= sheet.LastRow(); ++r) {
        // The sheet row is matched to the list by name, so the two need not be in the same order;
        // a name other than the first two is taken as Park.
        const int listed = row(sheet.Text(WorkbookSheet::Ref(name, r)) == "김세탁" ? kim : sheet.Text(WorkbookSheet::Ref(name, r)) == "이다림" ? lee : park);
        const double percent = screen->Model->Value(listed, "cxLankRate").toDouble();
        EXPECT_EQ(screen->Model->Text(listed, "cxLankRate"), QStringLiteral("%1 %").arg(percent));
        // Kim's 25 in the list must be 0.25 in the sheet. A cell without a number becomes -1,
        // which matches no rate.
        EXPECT_DOUBLE_EQ(sheet.Number(WorkbookSheet::Ref(rate, r)).value_or(-1), percent / 100.0) << r;
        EXPECT_EQ(sheet.Format(WorkbookSheet::Ref(rate, r)), "#,##0%") << r;
        ++rows;
    }
    // Without this count a sheet with no customer rows would pass, as the loop would check
    // nothing.
    EXPECT_EQ(rows, 3);
    // The loop only compares list and sheet with each other; this ties them to the seeded rate.
    EXPECT_EQ(screen->Model->Text(row(kim), "cxLankRate"), "25 %");
}
