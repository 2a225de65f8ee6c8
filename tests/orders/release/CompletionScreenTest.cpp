// The completion tab of the laundry host form and the claim dialog, as a clerk meets them: the
// customer typed into the main window's search box, the host form opened for them, tab 5.
#include "MsgServiceStub.h"
#include "WaitFor.h"
#include "gui/PresenterSession.h"
#include "gui/StillCamera.h"
#include "integrated/completion/CompletionShop.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "orders/reception/uCameraSource.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uGoodPhoto.h"
#include "orders/reception/uLaundry01.h"
#include "orders/reception/uLaundryRegisterFrame.h"
#include "orders/release/uClaimRegister.h"
#include "orders/release/uLaundryCompleteFrame.h"
#include "orders/release/uWadrobeChoice.h"
#include "foundation/uFunctionText.h"
#include "shell/uCustomerSearchBox.h"
#include "shell/uMain.h"
#include "uikit/uVoButton.h"

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace CompletionShop;

namespace {

// Goods-group pictures as the shop keeps them in its images folder.
void writePictures()
{
    // QImage::save does not create directories, so the folder is made before the loop writes into
    // it.
    QDir().mkpath(gSystemConfig.ImageFolder);
    const QStringList names{"none.png", "none_on.png"};
    // The two pictures differ in colour, blue for none.png at i = 0 and red for none_on.png at i =
    // 1, so a screenshot shows which of them the grid drew.
    for (int i = 0; i < names.size(); ++i) {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setBrush(i ? QColor(205, 92, 92) : QColor(70, 130, 180));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(8, 8, 48, 48, 10, 10);
        // The painter is ended before the save so that the image is no longer being painted on
        // when it is written out.
        painter.end();
        // Folder and name are joined without a separator, so ImageFolder has to end in one for the
        // files to land inside it.
        image.save(gSystemConfig.ImageFolder + names[i]);
    }
}

// Screenshots are kept apart by screen size: a display of 1920 by 1080 gives release/1920x1080,
// and runs on other sizes do not overwrite those pictures.
QString screenFolder()
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("release/%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

// Runs each test twice, with the parameter choosing the normal or the wide design. SetUp seeds one
// customer with three receptions and sends message traffic to a local stub; the helpers then drive
// the real main window, and the tests compare what the widgets show with what the database and the
// stub received.
class CompletionTab : public PresenterSession, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        // A fatal assertion inside the base SetUp only leaves that function, so its outcome is
        // checked here before the seeding goes on without a working session.
        PresenterSession::SetUp();
        if (HasFatalFailure())
            return;
        // Messages go to the stub, which is how the tests can read the sent requests back through
        // requestsTo.
        gInstallConfig.MessageServiceUrl = stub.url();
        gLoginInfo.Join_No = QStringLiteral("J-2024");
        writePictures();
        db.DBOpen();
        // The tests read Stay_Count and Complete_Count before they act and compare the difference,
        // so the start values 6 and 1 may change without breaking them.
        QueryRunner::Exec(db, "Insert Into Tb_Customer (Id, Name, Phone_No, Status, Sms_RecvAgree, Adv_RecvAgree, Stay_Count,"
                              " Complete_Count) Values (601, '홍길동', '01055556666', 0, 1, 1, 6, 1)");
        // Reception A: two garments of two lines each; B: one garment of three pieces; C: one
        // garment in process and one completed into wardrobe 9.
        receptionA = AddReception(db, 601, "2024-06-03", {"01", "02"}, {"30001", "30002"}, 2, 1);
        // The last two arguments are the lines and the pieces of a garment. A gives 2 x 2 = 4
        // rows, B one row and C one more, since its 30005 starts in status 03 and is not listed: 6
        // rows, and 1 + 1 + 3 + 1 = 6 pieces.
        receptionB = AddReception(db, 601, "2024-06-04", {"00"}, {"30003"}, 1, 3);
        AddReception(db, 601, "2024-06-05", {"01", "03"}, {"30004", "30005"}, 1, 1);
        // The two placeholders are filled with the customer's name and the number of pieces; the
        // first test looks for the finished sentences in the request body.
        AddCompletionTemplate(db, "{#고객명}님 세탁물 {#건수}점이 완성되었습니다.");
        AddSenderNumber(db, "02-555-1234");
        InstallRecordingSpeech();
    }
    void TearDown() override
    {
        // The photo test installs a camera factory that would outlast the fixture, so it is
        // emptied here for the tests that follow.
        SetCameraFactory({});
        db.Release();
        PresenterSession::TearDown();
    }

    int ScreenDesign() const override { return wide() ? 1 : 0; }
    bool wide() const { return GetParam(); }
    // The two designs are shown under different form names, and Host finds the window by this
    // name, so it has to agree with ScreenDesign.
    QString formName() const { return wide() ? QStringLiteral("fLaundry01_Wide") : QStringLiteral("fLaundry01"); }
    // The prefix keeps the pictures of the two parameter runs from overwriting each other.
    QString shot(const QString &what) const { return (wide() ? QStringLiteral("wide_") : QStringLiteral("normal_")) + what; }
    // A null or non-numeric cell is read as 0, so an expected 0 does not tell a stored zero from a
    // missing value.
    qint64 number(const QString &sql, const TDBHashMap &params = {}) { return Cell(db, sql, params).toLongLong(); }
    // Looks the garment up by tag alone, which works because the seeded tags 30001 to 30005 are
    // all different.
    QString statusOf(const QString &tag)
    {
        return Cell(db, "Select Laundry_Status From Tb_Laundry_Good Where Tag_No = :T", {{"T", tag}}).toString();
    }

    // Gives null while the form is not shown or holds another kind of widget, so it can be polled
    // until the window is there.
    TfLaundry01 *Host() const
    {
        QMdiSubWindow *sub = ShownScreen(formName());
        return sub ? qobject_cast<TfLaundry01 *>(sub->widget()) : nullptr;
    }

    // The clerk types the name into the search box, presses Enter and then touches tab 5.
    TfrmLaundryCompleteFrame *OpenCompletionTab()
    {
        SearchCustomer(QStringLiteral("홍길동"));
        // The host is looked up afresh on each poll because the window may not exist yet. Its
        // frames must be built, customer 601 loaded and Timer1 stopped before a tab is touched.
        const bool opened = WaitFor([&] {
            TfLaundry01 *host = Host();
            return host && host->frmLaundryCompleteFrame && host->frmLaundryRegisterFrame->frmCustomer01->CustomerId() == 601
                   && !host->Timer1->isActive();
        }, 20000);
        // The function returns a value, and the fatal ASSERT macros only work in void functions;
        // it therefore records a failure and returns null, which the callers turn into a stop with
        // ASSERT_NE.
        if (!opened) {
            ADD_FAILURE() << "the laundry screen did not open: " << presenter->alerts.join(u'|').toStdString();
            return nullptr;
        }
        TfLaundry01 *host = Host();
        QTabBar *bar = host->cxPageControl1->tabBar();
        // ltComplete serves as the tab's position in the bar and as the key for Frame and
        // ActiveTab, so the tab order has to follow those values.
        Click(bar, bar->tabRect(ltComplete).center());
        auto *frame = qobject_cast<TfrmLaundryCompleteFrame *>(host->Frame(ltComplete));
        if (!frame) {
            ADD_FAILURE() << "tab 5 is not the completion tab";
            return nullptr;
        }
        // A list that does not load is recorded as a failure, but the frame is still returned;
        // only a null result stops the calling test.
        if (!WaitFor([&] { return host->ActiveTab() == ltComplete && frame->Model()->RowCount() > 0; }, 10000))
            ADD_FAILURE() << "the completion list did not load";
        return frame;
    }

    // Clicks a cell and waits until that row's Check flips. Use it only where the click changes
    // this row: on a chosen row of a partly chosen reception, a reception cell leaves Check true
    // and the wait would run out.
    static void touch(TfrmLaundryCompleteFrame *frame, int row, const QString &column)
    {
        TLaundryGarmentGrid *grid = frame->cxGrid01;
        const QModelIndex index = frame->Model()->index(row, frame->Model()->ColumnOf(column));
        // Scrolling comes before visualRect, since the rectangle depends on the scroll position
        // and the click has to fall inside the viewport.
        grid->scrollTo(index);
        const bool before = frame->Model()->Row(row).Check;
        QRect cell = grid->visualRect(index);
        // The click lands 4 pixels inside the right edge, because in the goods-name cell a click
        // on the picture opens the photos instead of choosing the garment.
        Click(grid->viewport(), QPoint(cell.right() - 4, cell.center().y()));
        EXPECT_TRUE(WaitFor([&] { return frame->Model()->Row(row).Check != before; }, 10000)) << "row " << row;
    }

    MsgServiceStub stub;
    TDBConnection db;
    qint64 receptionA = 0, receptionB = 0;
};

// Follows one completion from list to message. The steps build on each other: the scan and the
// touch make the choice, the dialog gives the slot, and the checks after it read the result from
// tables, list, alert and stub.
TEST_P(CompletionTab, ListsTheGarmentsNotYetCompletedAndCompletesTheChosenOnesIntoTheSlot)
{
    TfrmLaundryCompleteFrame *frame = OpenCompletionTab();
    ASSERT_NE(frame, nullptr);
    ExpectScreenFillsTheArea(formName());
    TLaundryGarmentModel *model = frame->Model();
    ASSERT_EQ(model->RowCount(), 6) << "two garments of two lines, one of one line, and C's garment in process";
    EXPECT_EQ(frame->TotalText(), QStringLiteral("6")) << "pieces: 1 + 1 + 3 + 1";
    EXPECT_EQ(frame->ChoiceText(), QStringLiteral("0"));
    // Rows 0 to 3 belong to reception A, row 4 is tag 30003 and row 5 is 30004; the row numbers
    // used further down rest on this order.
    EXPECT_EQ(frame->cxGrid01->rowSpan(0, model->ColumnOf(QStringLiteral("cxGoodName"))), 2) << "a garment's two lines merge";
    EXPECT_EQ(frame->cxGrid01->rowSpan(0, model->ColumnOf(QStringLiteral("cxLaundryIdx"))), 4) << "and the reception's four";
    // The discount column carries a different title in the two designs, which shows that the
    // columns match the form that was opened.
    EXPECT_EQ(model->headerData(model->ColumnOf(QStringLiteral("cxDCharge")), Qt::Horizontal).toString(),
              wide() ? QStringLiteral("할인금액") : QStringLiteral("할인액"));
    EXPECT_FALSE(Screenshot(screenFolder(), shot("complete_list")).isEmpty());

    // A scanned tag chooses its garment and says so.
    frame->edSearchText->setFocus();
    QTest::keyClicks(frame->edSearchText, QStringLiteral("30003"));
    QTest::keyClick(frame->edSearchText, Qt::Key_Return);
    EXPECT_TRUE(model->Row(4).Check);
    EXPECT_TRUE(frame->edSearchText->text().isEmpty());
    EXPECT_TRUE(WaitFor([&] { return SpokenLines().size() == 1; }, 10000)) << "the scan is spoken";
    // A touch on the reception number chooses reception A whole.
    touch(frame, 1, QStringLiteral("cxLaundryIdx"));
    // Chosen are 30001 and 30002 by the touch and 30003 by the scan: three garments, but 1 + 1 + 3
    // = 5 pieces in the choice text.
    EXPECT_EQ(model->ChosenGarments().size(), 3);
    EXPECT_EQ(frame->ChoiceText(), QStringLiteral("5"));
    EXPECT_FALSE(Screenshot(screenFolder(), shot("complete_chosen")).isEmpty());

    const qint64 completedBefore = number("Select Complete_Count From Tb_Customer Where Id = 601");
    // The handler is registered before the click so that it is already in place when the dialog
    // comes up.
    WhenModalShows(QStringLiteral("fWadrobeChoice"), [this](QWidget *modal) {
        auto *choice = qobject_cast<TfWadrobeChoice *>(modal);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->PiecesOf(9), 1) << "the slot C's completed garment hangs in";
        EXPECT_FALSE(Screenshot(screenFolder(), shot("complete_wardrobe")).isEmpty());
        choice->edSearchText->setFocus();
        // The slot is typed with leading zeros, and the garments are expected in wardrobe 12.
        QTest::keyClicks(choice->edSearchText, QStringLiteral("0012"));
        QTest::keyClick(choice->edSearchText, Qt::Key_Return);
    });
    Click(frame->btnOK);
    // Only 30003 is waited for. The loop below reads the other two once, so it relies on their
    // being written by the time this one shows 03.
    ASSERT_TRUE(WaitFor([&] { return statusOf("30003") == "03"; }, 10000)) << presenter->alerts.join(u'|').toStdString();
    for (const char *tag : {"30001", "30002", "30003"}) {
        EXPECT_EQ(statusOf(QString::fromLatin1(tag)), "03") << tag;
        EXPECT_EQ(number("Select Wardrobe_No From Tb_Laundry_Good Where Tag_No = :T", {{"T", tag}}), 12) << tag;
    }
    // C's garment in process was not chosen, so it keeps its status and is the one row left after
    // the reload.
    EXPECT_EQ(statusOf("30004"), "01");
    // The customer's count grows by garments, here 3, and not by the 5 pieces or the 5 lines.
    EXPECT_EQ(number("Select Complete_Count From Tb_Customer Where Id = 601"), completedBefore + 3);
    ASSERT_TRUE(WaitFor([&] { return model->RowCount() == 1; }, 10000)) << "the list is loaded again";
    EXPECT_EQ(frame->ChoiceText(), QStringLiteral("0"));
    EXPECT_TRUE(presenter->alerts.last().startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다.")));
    // Completing three garments of two receptions in one go leaves a single job log row.
    EXPECT_EQ(number("Select Count(*) From Tb_Customer_Job_Log Where Customer_Id = 601 And Job_Div = 7"), 1);

    // Receptions A and B are wholly completed now: one message each, the pieces of all garments.
    ASSERT_TRUE(WaitFor([&] { return !stub.requestsTo("/v1/msg/postMessage").empty(); }, 10000));
    // Both receptions' texts are looked for in the first request: A with 1 + 1 = 2 pieces, B with
    // 3.
    const QString body = QString::fromStdString(stub.requestsTo("/v1/msg/postMessage").at(0).body);
    EXPECT_TRUE(body.contains(QStringLiteral("홍길동님 세탁물 2점이 완성되었습니다."))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("홍길동님 세탁물 3점이 완성되었습니다."))) << body.toStdString();
    EXPECT_FALSE(Screenshot(screenFolder(), shot("complete_done")).isEmpty());
}

TEST_P(CompletionTab, RefusesWithoutAChoiceAndACancelledSlotWritesNothing)
{
    TfrmLaundryCompleteFrame *frame = OpenCompletionTab();
    ASSERT_NE(frame, nullptr);
    // With nothing chosen the click ends in an alert, so no handler for the wardrobe dialog is
    // registered before it.
    Click(frame->btnOK);
    ASSERT_FALSE(presenter->alerts.isEmpty());
    // The doubled backslash makes the expected text hold a backslash and the letter n, not a line
    // break.
    EXPECT_EQ(presenter->alerts.last(), QStringLiteral("선택된 항목이 없습니다.\\n완성처리할 항목을 선택해 주시기 바랍니다."));
    Click(frame->btnChoiceAll);
    EXPECT_EQ(frame->ChoiceText(), frame->TotalText());
    // Escape closes the dialog without a slot, which has to leave garments, choice and messages as
    // they were.
    WhenModalShows(QStringLiteral("fWadrobeChoice"), [](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    Click(frame->btnOK);
    EXPECT_EQ(number("Select Count(*) From Tb_Laundry_Good Where Laundry_Status = '03'"), 1) << "only C's garment of before";
    // All six rows are chosen, but they belong to four garments, 30001 to 30004.
    EXPECT_EQ(frame->Model()->ChosenGarments().size(), 4) << "the choice is kept";
    EXPECT_TRUE(stub.requestsTo("/v1/msg/postMessage").empty());
}

// Opens the dialog directly, without the completion tab, once to close it and once to save it, so
// the two outcomes can be compared on the same garments.
TEST_P(CompletionTab, TheClaimDialogRecordsTheClaimsAndItsCloseWritesNothing)
{
    // The release tab hands the dialog the chosen garments; here the garments of reception A.
    const TDBHashMapList garments = Rows(db, "Select Idx, Tag_No, Good_Name, Laundry_Status From Tb_Laundry_Good"
                                             " Where Laundry_Idx = :L Order by Idx", {{"L", receptionA}});
    ASSERT_EQ(garments.size(), 2);
    // Both runs start from a new dialog with the same rows. AddTableData returns the row that
    // SumCharge then adds to: 5000 and another 5000 give the 10,000 expected on row 1 below.
    const auto open = [&] {
        auto *dialog = new TfClaimRegister;
        for (const TDBHashMap &g : garments) {
            const int row = dialog->AddTableData(g.GetString("Good_Name"), g.GetString("Tag_No"), "00FF00", 5000, 1000, 0, 601,
                                                 receptionA, g.GetInt("Idx"), 0);
            dialog->SumCharge(row, 5000, 0);
        }
        return dialog;
    };
    // An amount is entered before closing, so the check that follows shows that edited rows are
    // dropped too, not just untouched ones.
    WhenModalShows(QStringLiteral("fClaimRegister"), [](QWidget *modal) {
        auto *dialog = qobject_cast<TfClaimRegister *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->Rows()->setData(dialog->Rows()->index(0, TClaimRowsModel::cxCliamAmt), QStringLiteral("7,000"));
        Click(dialog->btnClose);
    });
    EXPECT_EQ(open()->exec(), int(mrCancel));
    EXPECT_EQ(number("Select Count(*) From Tb_Laundry_Claim"), 0);

    // Read after the cancelled run, so the difference checked at the end belongs to the saved
    // claims alone.
    const qint64 stayBefore = number("Select Stay_Count From Tb_Customer Where Id = 601");
    WhenModalShows(QStringLiteral("fClaimRegister"), [this](QWidget *modal) {
        auto *dialog = qobject_cast<TfClaimRegister *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Rows()->data(dialog->Rows()->index(1, TClaimRowsModel::cxRCharge)).toString(), QStringLiteral("10,000"));
        // Typed without the thousands separator this time; only row 0 gets an amount and a text,
        // yet both garments are expected to be recorded.
        dialog->Rows()->setData(dialog->Rows()->index(0, TClaimRowsModel::cxCliamAmt), QStringLiteral("7000"));
        dialog->Rows()->setData(dialog->Rows()->index(0, TClaimRowsModel::cxContent), QStringLiteral("얼룩 번짐"));
        EXPECT_FALSE(Screenshot(screenFolder(), shot("claim_dialog")).isEmpty());
        Click(dialog->btnOk);
    });
    EXPECT_EQ(open()->exec(), int(mrOk));
    EXPECT_EQ(number("Select Count(*) From Tb_Laundry_Claim Where Customer_Id = 601"), 2);
    // The text was entered on row 0 only, so it picks out that claim and its amount of 7000.
    EXPECT_EQ(number("Select Claim_Amt From Tb_Laundry_Claim Where Content = '얼룩 번짐'"), 7000);
    EXPECT_EQ(number("Select Count(*) From Tb_Laundry_Good Where Laundry_Idx = :L And Laundry_Status = '06'", {{"L", receptionA}}), 2);
    // Both garments move to status 06 and leave the customer's stay count, which therefore falls
    // by 2.
    EXPECT_EQ(number("Select Stay_Count From Tb_Customer Where Id = 601"), stayBefore - 2);
    EXPECT_TRUE(presenter->alerts.last().startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다.")));
}

TEST_P(CompletionTab, TheGoodsNameTogglesTheGarmentAndItsPictureTakesThePhotos)
{
    TfrmLaundryCompleteFrame *frame = OpenCompletionTab();
    ASSERT_NE(frame, nullptr);
    TLaundryGarmentModel *model = frame->Model();
    // Beside the picture the cell chooses the garment, both of its lines.
    touch(frame, 2, QStringLiteral("cxGoodName"));
    // Rows 2 and 3 are the two lines of tag 30002; row 0 belongs to 30001 of the same reception
    // and must stay unchosen.
    EXPECT_TRUE(model->Row(2).Check && model->Row(3).Check);
    EXPECT_FALSE(model->Row(0).Check);

    // On the picture it opens the garment's photos; the photo kept is saved for the garment.
    SetCameraFactory([] { return std::make_unique<StillCamera>(); });
    // The id is copied before the dialog opens, because the list is loaded again after the save
    // and the row is replaced.
    const qint64 garment = model->Row(2).LaundryGoodIdx;
    WhenModalShows(QStringLiteral("fGoodPhoto"), [](QWidget *modal) {
        auto *photos = qobject_cast<TfGoodPhoto *>(modal);
        ASSERT_NE(photos, nullptr);
        // The capture has to wait for a first frame, otherwise there would be no picture to keep.
        ASSERT_TRUE(WaitFor([&] { return photos->Camera() && !photos->Camera()->Frame().isNull(); }, 10000));
        Click(photos->btnCapture);
        EXPECT_EQ(photos->Photos().Count(), 1);
        Click(photos->btnSave);
    });
    // Row 2 is the first line of the merged garment cell. The rectangle is used in viewport
    // coordinates, so the click goes to the viewport and not to the grid itself.
    const QRect button = frame->cxGrid01->PhotoButtonRect(2);
    ASSERT_FALSE(button.isEmpty());
    Click(frame->cxGrid01->viewport(), button.center());
    // The stored image row is awaited first and the reloaded list second, so a failure tells
    // whether saving or reloading went wrong.
    ASSERT_TRUE(WaitFor([&] { return number("Select Count(*) From Tb_Laundry_Image Where Laundry_Good_Idx = :G", {{"G", garment}}) == 1; },
                        5000));
    ASSERT_TRUE(WaitFor([&] { return model->RowCount() == 6 && model->Row(2).LaundryImageIdx > 0; }, 10000)) << "the list is loaded again";
    // The garment has no picture name of its own, so its name falls back to none.png, and the
    // photo now kept turns that into none_on.png.
    EXPECT_EQ(TLaundryGarmentModel::GoodImageName(model->Row(2)), QStringLiteral("none_on.png"));
    EXPECT_TRUE(model->Row(0).LaundryImageIdx == 0);
}

// The name generator labels the two runs Normal and Wide in place of the numbers 0 and 1.
INSTANTIATE_TEST_SUITE_P(Designs, CompletionTab, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Wide" : "Normal"; });
