// The claim dialog as the release tab opens it, edited by touch: a garment chosen on the release
// tab of the customer found through the main window's search box, "사고처리" tapped, the reason
// typed on the on-screen keyboard and the amount on the number keyboard, each opened by a double
// tap on its cell; the claim recorded is read back.
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"
#include "integrated/completion/CompletionShop.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uLaundry01.h"
#include "orders/release/uClaimRegister.h"
#include "orders/release/uLaundryGarmentGrid.h"
#include "orders/release/uLaundryGarmentModel.h"
#include "orders/release/uLaundryReleaseFrame.h"

#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <memory>

// Drives a claim from start to finish through the main window and compares the stored row with
// what was typed. SetUp stores one customer with a one-garment reception, the test reaches that
// garment through the search box and the release tab, and the claim dialog is worked inside a
// callback armed before its button is tapped. The steps after the search and the tab change depend
// on screens that fill in later, so each is preceded by a WaitFor.
class ClaimReleaseTouch : public PresenterTouchSession
{
protected:
    void SetUp() override
    {
        PresenterTouchSession::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the database is opened and filled.
        if (HasFatalFailure())
            return;
        gSystemConfig.PayAlert01 = 0;
        gSystemConfig.PayAlert02 = 0;
        db.DBOpen();
        CompletionShop::Exec(db, "Insert Into Tb_Customer (Id, Name, Phone_No, Status, Stay_Count, Complete_Count)"
                                 " Values (601, '홍길동', '01055556666', 0, 1, 0)");
        reception = CompletionShop::AddReception(db, 601, "2024-06-03", {"01"}, {"30001"}, 1, 1);
    }
    void TearDown() override
    {
        // The connection is released before the base class takes its session down.
        db.Release();
        PresenterTouchSession::TearDown();
    }
    // Looks for the reception screen under either of its two names and returns null while neither
    // is shown. Callers can therefore poll it, but must check the result before using it.
    static TfLaundry01 *Host()
    {
        for (const char *name : {"fLaundry01", "fLaundry01_Wide"})
            if (QMdiSubWindow *sub = ShownScreen(QString::fromLatin1(name)))
                return qobject_cast<TfLaundry01 *>(sub->widget());
        return nullptr;
    }

    TDBConnection db;
    qint64 reception = 0;
};

TEST_F(ClaimReleaseTouch, AClaimOpenedFromTheReleaseTabIsTypedOnTheKeyboardsAndRecorded)
{
    SearchCustomer(QStringLiteral("홍길동"));
    // The null checks come first because the screen and its release frame may not exist yet while
    // this polls. The customer must be loaded and Timer1 stopped before the tab is touched.
    ASSERT_TRUE(WaitFor([] { return Host() && Host()->Frame(ltRelease) && Host()->Frame(ltRelease)->frmCustomer01->CustomerId() == 601
                                    && !Host()->Timer1->isActive(); },
                        20000));
    QTabBar *bar = Host()->cxPageControl1->tabBar();
    Click(bar, bar->tabRect(ltRelease).center());
    auto *release = dynamic_cast<TfrmLaundryReleaseFrame *>(Host()->Frame(ltRelease));
    ASSERT_NE(release, nullptr);
    // The release list fills after the tab is tapped; clicking earlier would find no row 0.
    ASSERT_TRUE(WaitFor([&] { return release->Model()->RowCount() == 1; }, 10000)) << release->Model()->RowCount();
    // The column is looked up by name, so the tap still lands on the right cell if the columns are
    // reordered.
    const QModelIndex seq = release->Model()->index(0, release->Model()->ColumnOf(QStringLiteral("cxSeq")));
    Click(release->cxGrid01->viewport(), release->cxGrid01->visualRect(seq).center());
    ASSERT_TRUE(WaitFor([&] { return release->Model()->Row(0).Check; }, 10000));

    // Set only once the callback has reached the end. A fatal failure inside the callback leaves
    // just the callback, so this flag is what stops the test itself.
    bool recorded = false;
    WhenModalShows(QStringLiteral("fClaimRegister"), [&](QWidget *modal) {
        auto *claim = qobject_cast<TfClaimRegister *>(modal);
        ASSERT_NE(claim, nullptr);
        // The letters are typed one by one and the keyboard composes them: ㅂㅗ and ㅍㅜㄹ become 보풀,
        // the text expected in the table.
        ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(claim->cxTable01, 0, TClaimRowsModel::cxContent, QStringLiteral("fKeyboard"),
                                                 [](QWidget *keyboard) { TypeNameOnKeyboard(keyboard, QStringLiteral("ㅂㅗㅍㅜㄹ")); },
                                                 false));
        // The number keyboard helper needs the amount the cell holds when it opens, so it is read
        // from the model just before and captured by value.
        const QString amount = claim->Rows()->data(claim->Rows()->index(0, TClaimRowsModel::cxCliamAmt), Qt::EditRole).toString();
        ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(claim->cxTable01, 0, TClaimRowsModel::cxCliamAmt, QStringLiteral("fNumberKeyboard"),
                                                 [amount](QWidget *keypad) { TypeOnNumberKeyboard(keypad, QStringLiteral("3500"), amount); },
                                                 false));
        Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("claim_from_release_typed"));
        recorded = true;
        Click(claim->btnOk);
    });
    Click(release->btnAcdt);
    ASSERT_TRUE(recorded);
    ASSERT_TRUE(WaitFor([&] { return CompletionShop::Cell(db, "Select Count(*) From Tb_Laundry_Claim").toLongLong() == 1; }, 10000))
        << presenter->alerts.join(u'|').toStdString();
    // Joined through the garment to this reception, so the claim must hang on the right garment.
    // If no row matches, value(0) gives an empty map and the checks below fail instead of
    // crashing.
    const TDBHashMap stored = CompletionShop::Rows(db, "Select C.* From Tb_Laundry_Claim C Join Tb_Laundry_Good G On G.Idx = C.Laundry_Good_Idx"
                                                       " Where G.Laundry_Idx = :L", {{"L", reception}}).value(0);
    EXPECT_EQ(stored.GetString("Content"), "보풀");
    EXPECT_EQ(stored.GetInt("Claim_Amt"), 3500);
}
