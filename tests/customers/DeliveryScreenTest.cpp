// The pick-up and delivery list, the request dialog and the call log, opened from the main menu.
#include "CustomerSession.h"
#include "WorkbookPart.h"
#include "gui/GridChecks.h"

#include "customers/uCalendar04.h"
#include "customers/uChoicePrintType03.h"
#include "customers/uCidLogSearchFame.h"
#include "customers/uDeliveryData.h"
#include "customers/uDeliveryInfo.h"
#include "customers/uDeliveryInfoFrame.h"
#include "customers/uRowsGrid.h"
#include "foundation/uMessageBoxes.h"
#include "shell/uCidCall.h"
#include "shell/uMain.h"
#include "uikit/uCalendarFrame.h"
#include "uikit/uKeyboard.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Drives the pick-up and delivery screen through its own widgets and checks the outcome in the
// grid as well as in the database. The fixture adds a customer, opens the screen from the menu and
// keeps pointers to its request list and its call log. A modal window blocks the click that opens
// it, so its handler has to be registered before that click. Texts of answered windows gather in
// said, whose count and order the tests rely on. Most requests are dated today, the day the list
// starts with.
QString today()
{
    return QDate::currentDate().toString("yyyy-MM-dd");
}

class DeliveryScreen : public CustomerSession
{
protected:
    void SetUp() override
    {
        CustomerSession::SetUp();
        // This customer's id goes into the requests and calls of the tests, and the phone number
        // is what the search finds it by.
        kim = AddCustomer(QStringLiteral("김세탁"), QStringLiteral("01012345678"), QStringLiteral("서울 강남구 1"));
        OpenFromMenu({QStringLiteral("발신자표시/수거배달")});
        ExpectScreenFillsTheArea(QStringLiteral("fDeliveryInfo"));
        screen = Screen<TfDeliveryInfo>(QStringLiteral("fDeliveryInfo"));
        // A failed assertion leaves SetUp here, before the null pointer would be used below.
        ASSERT_NE(screen, nullptr);
        list = screen->frmDeliveryInfoFrame;
        log = screen->frmCidLogSearchFame;
    }
    qint64 AddRequest(int div, const QString &time, int status, const QString &content, qint64 cidIdx = 0)
    {
        DeliveryRequest::TRequest request{0, kim, cidIdx, div, time, content};
        DeliveryRequest::Save(request);
        // Save stores a new request with status 0; done or cancelled ones are made by this update.
        Exec(QStringLiteral("Update Tb_Delivery_Info Set Delivery_Status = %1 Where Idx = %2").arg(status).arg(request.Idx));
        return request.Idx;
    }
    void ClickButtonOf(TListFrame *frame, int row)
    {
        // A row scrolled out of view has no usable rectangle, so it is brought into view before
        // its cell is measured.
        frame->cxTable01->scrollTo(frame->Model->index(row, frame->Buttons->ButtonColumn()));
        const QRect cell = frame->cxTable01->visualRect(frame->Model->index(row, frame->Buttons->ButtonColumn()));
        // The button covers the middle of its cell; a click near the cell's edge can miss it.
        Click(frame->cxTable01->viewport(), cell.center());
    }
    // Chooses the customer in the request dialog through the keyboard search.
    void ChooseCustomer(TfCalendar04 *dialog, const QString &typed)
    {
        // Registered before the click below, which returns only after the keyboard has closed. The
        // handler keeps its own copy of the typed text.
        AnswerInTurn({[typed](QWidget *modal) {
            auto *keyboard = qobject_cast<TfKeyboard *>(modal);
            ASSERT_NE(keyboard, nullptr);
            keyboard->edInputText->setText(typed);
            Click(keyboard->btnOk);
        }});
        Click(dialog->btnCustomerFind);
        // An answered window adds an entry to said, even an empty one. Dropping the keyboard's
        // entry keeps the indexes in said counting messages only.
        said.removeLast(); // the keyboard says nothing
    }

    qint64 kim = 0;
    TfDeliveryInfo *screen = nullptr;
    TfrmDeliveryInfoFrame *list = nullptr;
    TfrmCidLogSearchFame *log = nullptr;
};

} // namespace

TEST_F(DeliveryScreen, ANewRequestFromTheListIsSavedAsRequestedAndTheMainWindowCountsIt)
{
    EXPECT_EQ(list->edFrDate->text(), today());
    EXPECT_EQ(list->Model->rowCount(), 0);
    // With this button down the dates of the list apply to the requested time, not to the
    // registration.
    EXPECT_TRUE(list->btnRequestTime->Down());
    bool seen = false;
    // The handler runs inside the click on btnAdd further down. If the dialog never opened, its
    // checks would be skipped without a failure, which is why seen is asserted afterwards.
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfCalendar04 *>(modal);
        ASSERT_NE(dialog, nullptr);
        seen = true;
        // A new request proposes noon, and no kind is preselected: the second press of OK below
        // depends on that.
        EXPECT_EQ(dialog->cbTime->currentText(), "오후 12 시");
        EXPECT_EQ(dialog->cbMinute->currentText(), "00 분");
        EXPECT_FALSE(dialog->btnDeliveryDiv01->Down());
        EXPECT_EQ(dialog->frmCalendar->GetDate(), today());
        // OK is pressed three times, and a message is expected from each: first the customer is
        // missing, then the kind, and the third press saves. The first two leave the dialog open.
        AnswerInTurn({Read});
        Click(dialog->btnOk);
        ChooseCustomer(dialog, QStringLiteral("01012345678"));
        EXPECT_EQ(dialog->edCustomerName->text(), "김세탁");
        EXPECT_TRUE(dialog->btnCustomerDel->isVisible());
        AnswerInTurn({Read});
        Click(dialog->btnOk);
        Click(dialog->btnDeliveryDiv01);
        // The hour list starts at midnight, so index 9 is 09; the minutes go in steps of ten, so
        // index 3 is 30. The row must then read 09:30.
        dialog->cbTime->setCurrentIndex(9);
        dialog->cbMinute->setCurrentIndex(3);
        dialog->edMemo->setPlainText(QStringLiteral("경비실에 맡김"));
        Shot("delivery_request");
        AnswerInTurn({Read});
        Click(dialog->btnOk);
    });
    Click(list->btnAdd);
    ASSERT_TRUE(seen);
    ASSERT_EQ(said.size(), 3) << said.join('|').toStdString();
    // The message as shown has a real line break, where the text returned by Check still has a
    // backslash and an n.
    EXPECT_EQ(said[0], "선택된 고객이 없습니다.\n고객을 선택해 주시기 바랍니다.");
    EXPECT_EQ(said[1], "요청구분 선택 오류입니다.\n수거 또는 배달 구분을 선택해 주시기 바랍니다.");
    EXPECT_EQ(said[2], "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    const TDBHashMapList rows = Rows("Select * From Tb_Delivery_Info");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].GetInt("Customer_Id"), kim);
    EXPECT_EQ(rows[0].GetInt("Delivery_Div"), 0);
    EXPECT_EQ(rows[0].GetInt("Delivery_Status"), 0);
    EXPECT_EQ(rows[0].GetInt("Reg_Place"), 0);
    EXPECT_EQ(rows[0].GetString("Request_Time"), today() + " 09:30");
    EXPECT_EQ(rows[0].GetString("Delivery_Content"), "경비실에 맡김");
    // The counter need not be up to date when the dialog closes, so the check polls for up to ten
    // seconds.
    EXPECT_TRUE(WaitFor([] { return fMain->CollectCount() == 1; }, 10000)) << "the main window's counters";
    EXPECT_EQ(list->Model->rowCount(), 1) << "the list was searched again";
    EXPECT_EQ(list->Model->Text(0, "cxCustomerName"), QStringLiteral("[%1] 김세탁").arg(kim));
}

TEST_F(DeliveryScreen, ChosenRowsAreMarkedDoneTogetherAndAChangeKeepsWhereTheRequestCameFrom)
{
    // The times rise in the order of creation, and the list sorts by them: pick is row 0,
    // cancelled row 1 and deliver row 2. The row numbers below depend on this.
    const qint64 pick = AddRequest(0, today() + " 10:00", 0, "a");
    const qint64 cancelled = AddRequest(0, today() + " 11:00", 2, "b");
    const qint64 deliver = AddRequest(1, today() + " 15:40", 0, "c");
    Exec(QStringLiteral("Update Tb_Delivery_Info Set Reg_Place = 2, Reg_Id = 'web' Where Idx = %1").arg(deliver));
    Click(list->btnSearch);
    ASSERT_EQ(list->Model->rowCount(), 3);
    EXPECT_EQ(list->Model->Text(1, "cxDeliveryStatus"), "취소");
    EXPECT_EQ(list->Model->Text(2, "cxRegPlace"), "웹");

    // Nothing is chosen yet, so the button must answer with a message and change no request.
    AnswerInTurn({Read});
    Click(list->btnComplate);
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0], "선택된 항목이 없습니다.\n처리하실 항목을 선택하신 후 다시 처리하시기 바랍니다.");
    // A click on a cell of the row toggles its choice; the address column is used because it holds
    // no button.
    for (int r = 0; r < 3; ++r)
        ClickCell(list->cxTable01, r, list->Model->ColumnOf("cxAddress"));
    EXPECT_EQ(list->GetChoiceCount(), 3);
    // Two more clicks take row 0 out and put it back in, so three rows are still chosen for the
    // next step.
    ClickCell(list->cxTable01, 0, list->Model->ColumnOf("cxAddress"));
    ClickCell(list->cxTable01, 0, list->Model->ColumnOf("cxAddress"));
    EXPECT_FALSE(Shot("delivery_list").isEmpty());
    Click(list->btnComplate);
    // The cancelled request is counted too: a change to done does not depend on the status before.
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Delivery_Info Where Delivery_Status = 1"), 3);
    EXPECT_EQ(list->GetChoiceCount(), 0) << "reloaded with nothing chosen";
    // Narrows the list to status 0. The three requests now have status 1, so none is left to show.
    list->btnStatus02->Click();
    Click(list->btnSearch);
    EXPECT_EQ(list->Model->rowCount(), 0) << "done requests leave the list of requested ones";
    // Back to every status, otherwise row 1 would not exist for the next click.
    list->btnStatus01->Click();
    Click(list->btnSearch);
    ClickCell(list->cxTable01, 1, 0);
    // The request in row 1 began as cancelled and was marked done above; this sets it back to 0.
    Click(list->btnInComplate);
    EXPECT_EQ(Scalar(QStringLiteral("Select Delivery_Status From Tb_Delivery_Info Where Idx = %1").arg(cancelled)), 0);

    // "변경" opens the stored request; beside the button the cell only chooses nothing.
    const QRect cell = list->cxTable01->visualRect(list->Model->index(2, list->Buttons->ButtonColumn()));
    // One pixel inside the corner lies in the cell but outside the button.
    Click(list->cxTable01->viewport(), QPoint(cell.left() + 1, cell.top() + 1));
    EXPECT_EQ(list->GetChoiceCount(), 0);
    said.clear();
    bool seen = false;
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfCalendar04 *>(modal);
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->DeliveryIdx(), deliver);
        EXPECT_TRUE(dialog->btnDeliveryDiv02->Down());
        // The stored 15:40 is split for the two boxes: 15 - 12 gives 3 in the afternoon, and 40 is
        // the minute entry.
        EXPECT_EQ(dialog->cbTime->currentText(), "오후 3 시");
        EXPECT_EQ(dialog->cbMinute->currentText(), "40 분");
        EXPECT_EQ(dialog->edMemo->toPlainText(), "c");
        dialog->edMemo->setPlainText("현관 앞");
        AnswerInTurn({Read});
        Click(dialog->btnOk);
    });
    ClickButtonOf(list, 2);
    ASSERT_TRUE(seen);
    const TDBHashMap changed = Rows(QStringLiteral("Select * From Tb_Delivery_Info Where Idx = %1").arg(deliver)).first();
    EXPECT_EQ(changed.GetString("Delivery_Content"), "현관 앞");
    EXPECT_EQ(changed.GetString("Request_Time"), today() + " 15:40");
    // Still 1 from the joint change above: saving the dialog rewrites the content but leaves
    // status, place and registrar alone.
    EXPECT_EQ(changed.GetInt("Delivery_Status"), 1);
    EXPECT_EQ(changed.GetInt("Reg_Place"), 2);
    EXPECT_EQ(changed.GetString("Reg_Id"), "web");
    // The request is still in row 2, as its time did not change and the list shows every status.
    EXPECT_EQ(list->Model->Text(2, "cxDeliveryStatus"), "완료");
    Q_UNUSED(pick);
}

TEST_F(DeliveryScreen, APrintOfOnlyChosenRowsWithNoneChosenPrintsAndSaysNothingAndTheListSavesAsAWorkbook)
{
    AddRequest(0, today() + " 10:00", 0, "a");
    Click(list->btnSearch);
    bool asked = false;
    WhenModalShows([&](QWidget *modal) {
        auto *choice = qobject_cast<TfChoicePrintType03 *>(modal);
        ASSERT_NE(choice, nullptr);
        asked = true;
        Shot("delivery_print_choice");
        Click(choice->btnChoicePrint); // only the chosen rows, and none is chosen
        Click(choice->btnChoice02);
    });
    Click(list->btnPrint);
    EXPECT_TRUE(asked);
    // Gives a message that was only queued the chance to appear before its absence is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no printer message either";
    EXPECT_TRUE(said.isEmpty());

    const QString file = shop.path("수거배달.xlsx");
    // Two windows follow one another, the file dialog and the success message, and they are
    // answered in this order. That makes the message said[1].
    AnswerInTurn({[&](QWidget *modal) {
                      EXPECT_TRUE(modal->findChild<QLineEdit *>("fileNameEdit")->text().startsWith("수거배달_"));
                      SaveAs(modal, file);
                  },
                  Read});
    Click(list->btnExcel);
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(said[1], QStringLiteral("요청하신 작업이 정상 처리됐습니다. [Code : 0]\n파일저장위치:\n%1").arg(file));
    // The name alone under "고객명", the customer's number as a number in the column after it.
    EXPECT_EQ(list->Model->Text(0, "cxCustomerName"), QStringLiteral("[%1] 김세탁").arg(kim)) << "the screen keeps both";
    // Row 1 of the sheet holds the headings and row 2 the single request.
    const WorkbookSheet sheet(file);
    const int name = sheet.ColumnOf(1, QStringLiteral("고객명"));
    ASSERT_GE(name, 0);
    EXPECT_EQ(sheet.Text(WorkbookSheet::Ref(name, 2)), "김세탁");
    EXPECT_EQ(sheet.Text(WorkbookSheet::Ref(name + 1, 1)), "고객번호");
    // Read as a number, so an id written as text into the cell would not pass.
    EXPECT_EQ(sheet.Number(WorkbookSheet::Ref(name + 1, 2)), double(kim));
    // The search by heading must end at the same column, so no other one is found first under that
    // name.
    EXPECT_EQ(sheet.ColumnOf(1, QStringLiteral("고객번호")), name + 1) << "one number column";
}

TEST_F(DeliveryScreen, AHeaderClickSortsTheRequestsByValueAndTheButtonOpensTheRowNowShownThere)
{
    // Created out of time order on purpose: c at 15:40, a at 09:05, b at 11:00. Neither sorted
    // result equals the order of creation.
    const qint64 later = AddRequest(0, today() + " 15:40", 0, "c");
    const qint64 earliest = AddRequest(1, today() + " 09:05", 0, "a");
    AddRequest(0, today() + " 11:00", 0, "b");
    Click(list->btnSearch);
    ASSERT_EQ(list->Model->rowCount(), 3);
    const int requested = list->Model->ColumnOf("cxRequestTime");
    // Reads the grid anew at each call, so one helper serves before and after a sort.
    const auto contents = [&] {
        QStringList shown;
        for (int r = 0; r < list->Model->rowCount(); ++r)
            shown << list->Model->Text(r, "cxDeliveryContent");
        return shown;
    };
    GridChecks::ClickHeader(list->cxTable01, requested);
    EXPECT_EQ(contents(), (QStringList{"a", "b", "c"}));
    // A second click on the same header turns the order round.
    GridChecks::ClickHeader(list->cxTable01, requested);
    EXPECT_EQ(contents(), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(list->Model->Row(0).GetInt("Idx"), later);
    EXPECT_FALSE(Shot("delivery_sorted").isEmpty());
    // The choice follows its row; the row's button opens the request it shows.
    ClickCell(list->cxTable01, 2, list->Model->ColumnOf("cxAddress"));
    // Descending order had the earliest request in row 2, where it was chosen. This third click
    // sorts ascending again and brings it to row 0.
    GridChecks::ClickHeader(list->cxTable01, requested);
    EXPECT_EQ(list->Model->CheckedRows(), QList<int>{0}) << "the earliest request stays chosen";
    bool seen = false;
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfCalendar04 *>(modal);
        ASSERT_NE(dialog, nullptr);
        seen = true;
        // Row 0 must open the second request created; a button tied to the row's former position
        // would open another one.
        EXPECT_EQ(dialog->DeliveryIdx(), earliest);
        Click(dialog->btnClose);
    });
    ClickButtonOf(list, 0);
    EXPECT_TRUE(seen);
}

TEST_F(DeliveryScreen, TheCallLogShowsEachCallWithItsCustomerAndRequestAndItsGoToButtonRepeatsTheAction)
{
    // Three calls are logged: one that led to a search, one from an unknown number with customer 0
    // and no action, and one that led to requests.
    const qint64 searched = CidCall::InsertCidLog({"01012345678", "", kim, "201", "", ""});
    CidCall::UpdateCidLog(searched, CidCall::plSearch);
    CidCall::InsertCidLog({"0299998888", "", 0, "201", "", ""});
    const qint64 requested = CidCall::InsertCidLog({"01012345678", "", kim, "201", "", ""});
    CidCall::UpdateCidLog(requested, CidCall::plDelivery);
    // The last argument ties the request to the logged call, which is how the log can show its
    // content.
    AddRequest(0, "2030-01-02 13:20", 0, QStringLiteral("첫 요청"), requested);
    AddRequest(1, "2030-01-03 10:00", 0, QStringLiteral("둘째 요청"), requested);
    screen->cxPageControl1->setCurrentWidget(log);
    Click(log->btnSearch);
    // One row each for the first two calls and two for the third, 1 + 1 + 2 = 4.
    ASSERT_EQ(log->Model->rowCount(), 4) << "a call with two requests lists twice";
    EXPECT_EQ(log->Model->Text(0, "cxCustomerName"), QStringLiteral("[%1] 김세탁").arg(kim));
    EXPECT_EQ(log->Model->Text(0, "cxProcLink"), "조회");
    EXPECT_EQ(log->Model->Text(1, "cxCustomerName"), "미등록고객");
    EXPECT_EQ(log->Model->Text(1, "cxCallerNo"), "02-9999-8888");
    EXPECT_EQ(log->Model->Text(1, "cxProcLink"), "");
    EXPECT_EQ(log->Model->Text(2, "cxDeliveryContent"), "첫 요청");
    EXPECT_EQ(log->Model->Text(3, "cxDeliveryContent"), "둘째 요청");
    EXPECT_FALSE(Shot("call_log").isEmpty());

    // A row without an action has no button to press.
    ClickButtonOf(log, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(ActiveScreenName(), "fDeliveryInfo");

    // The request's row opens it with its stored time; cancelling changes nothing.
    bool seen = false;
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfCalendar04 *>(modal);
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->CidIdx(), requested);
        EXPECT_EQ(dialog->frmCalendar->GetDate(), "2030-01-02");
        // The stored 13:20 appears as 1 in the afternoon and 20 minutes.
        EXPECT_EQ(dialog->cbTime->currentText(), "오후 1 시");
        EXPECT_EQ(dialog->cbMinute->currentText(), "20 분");
        Click(dialog->btnClose);
    });
    ClickButtonOf(log, 2);
    ASSERT_TRUE(seen);

    // Kept for the end, because this action closes the delivery screen and log must not be used
    // after that.
    ClickButtonOf(log, 0);
    ASSERT_TRUE(WaitForLaundryOf(kim));
    EXPECT_EQ(ShownLaundry()->ActiveTab(), 2) << "the search tab";
    EXPECT_TRUE(WaitFor([] { return !ShownScreen("fDeliveryInfo"); }, 10000)) << "the other screens close";
}
