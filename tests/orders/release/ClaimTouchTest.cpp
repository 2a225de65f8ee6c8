// The claim dialog edited by touch, over the real main window: a garment's claim reason typed on
// the on-screen keyboard and its amount on the number keyboard, both opened by a double tap on
// the cell, recorded and read back.
#include "QtPrinters.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"
#include "integrated/completion/CompletionShop.h"

#include "foundation/uDBConnection.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uQueryRunner.h"
#include "orders/release/uClaimRegister.h"

#include <QTableView>

#include <memory>

using namespace CompletionShop;

// Builds the claim dialog directly, without the release tab, and edits its cells through the
// on-screen keyboards over the main window. SetUp stores a reception with two garments, and the
// tests add garment rows to the dialog, arm a callback and then call exec, which blocks until the
// callback taps OK. The results are read from the claim table and from the alerts that the shared
// presenter collects, so a test that looks at alerts must mind which step raised them.
class ClaimTouch : public PresenterTouchSession
{
protected:
    void SetUp() override
    {
        PresenterTouchSession::SetUp();
        // Stops here if the session did not start, because a fatal failure in the base SetUp does
        // not end this function.
        if (HasFatalFailure())
            return;
        db.DBOpen();
        CompletionShop::Exec(db, "Insert Into Tb_Customer (Id, Name, Phone_No, Status, Stay_Count, Complete_Count)"
                                 " Values (601, '홍길동', '01055556666', 0, 2, 0)");
        reception = AddReception(db, 601, "2024-06-03", {"01", "02"}, {"30001", "30002"}, 1, 1);
    }
    void TearDown() override
    {
        // The connection goes before the session it was opened under.
        db.Release();
        PresenterTouchSession::TearDown();
    }

    TDBConnection db;
    qint64 reception = 0;
};

TEST_F(ClaimTouch, AReasonAndAnAmountTypedOnTheKeyboardsAreRecorded)
{
    // Ordered by Idx so that the dialog rows follow the order of the garments; the test types into
    // row 0, the first of them.
    const TDBHashMapList garments = CompletionShop::Rows(db, "Select Idx, Tag_No, Good_Name From Tb_Laundry_Good"
                                                             " Where Laundry_Idx = :L Order by Idx", {{"L", reception}});
    ASSERT_EQ(garments.size(), 2);
    auto *dialog = new TfClaimRegister;
    for (const TDBHashMap &g : garments) {
        // AddTableData returns the new row's index, and SumCharge must be given that index for the
        // same garment.
        const int row = dialog->AddTableData(g.GetString("Good_Name"), g.GetString("Tag_No"), "00FF00", 5000, 1000, 0, 601,
                                             reception, g.GetInt("Idx"), 0);
        dialog->SumCharge(row, 5000, 0);
    }
    // Armed before exec, which does not return until the dialog is closed.
    WhenModalShows(QStringLiteral("fClaimRegister"), [](QWidget *modal) {
        auto *claim = qobject_cast<TfClaimRegister *>(modal);
        ASSERT_NE(claim, nullptr);
        ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(claim->cxTable01, 0, TClaimRowsModel::cxContent, QStringLiteral("fKeyboard"),
                                                 [](QWidget *keyboard) { TypeNameOnKeyboard(keyboard, QStringLiteral("ㅇㅓㄹㄹㅜㄱ")); },
                                                 false));
        // Read before the keypad opens, since the typing helper has to know which amount it starts
        // from.
        const QString amount = claim->Rows()->data(claim->Rows()->index(0, TClaimRowsModel::cxCliamAmt), Qt::EditRole).toString();
        ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(claim->cxTable01, 0, TClaimRowsModel::cxCliamAmt, QStringLiteral("fNumberKeyboard"),
                                                 [amount](QWidget *keypad) { TypeOnNumberKeyboard(keypad, QStringLiteral("7000"), amount); },
                                                 false));
        Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("claim_typed"));
        Click(claim->btnOk);
    });
    EXPECT_EQ(dialog->exec(), int(mrOk));
    // Filtering on both the composed reason 얼룩 and the amount proves that the two entries landed
    // on the same claim. The second garment, left untouched, does not count.
    EXPECT_EQ(CompletionShop::Cell(db, "Select Count(*) From Tb_Laundry_Claim Where Content = '얼룩' And Claim_Amt = 7000").toLongLong(), 1);
    // Only the start of the first alert is compared, so whatever follows the success message may
    // vary; the full list is printed on failure.
    EXPECT_TRUE(presenter->alerts.value(0).startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << presenter->alerts.join(u'|').toStdString();
}

// The claim amount at the largest is recorded; one beyond is refused with its message and the
// cell keeps its amount.
TEST_F(ClaimTouch, TheLargestClaimAmountIsRecordedAndOneBeyondIsRefused)
{
    using NumberRanges::kScreenAmount;
    const TDBHashMap garment = CompletionShop::Rows(db, "Select Idx, Tag_No, Good_Name From Tb_Laundry_Good"
                                                        " Where Laundry_Idx = :L Order by Idx", {{"L", reception}}).value(0);
    auto *dialog = new TfClaimRegister;
    const int row = dialog->AddTableData(garment.GetString("Good_Name"), garment.GetString("Tag_No"), "00FF00", 5000, 1000, 0, 601,
                                         reception, garment.GetInt("Idx"), 0);
    dialog->SumCharge(row, 5000, 0);
    QStringList refusals;
    // Refusals are gathered by reference because the callback runs inside exec and they are
    // checked only after it returns.
    WhenModalShows(QStringLiteral("fClaimRegister"), [this, &refusals](QWidget *modal) {
        auto *claim = qobject_cast<TfClaimRegister *>(modal);
        ASSERT_NE(claim, nullptr);
        const QModelIndex cell = claim->Rows()->index(0, TClaimRowsModel::cxCliamAmt);
        // The amount beyond the limit goes first and the largest second. The cell then ends on the
        // accepted amount, which is the one OK records.
        for (const qint64 typed : {kScreenAmount.Max + 1, kScreenAmount.Max}) {
            // Read again on every pass: it is both what the keypad starts from and what the cell
            // must fall back to when the amount is refused.
            const QString start = claim->Rows()->data(cell, Qt::EditRole).toString();
            // Emptied on every pass so that the alerts added to refusals come from this amount
            // alone.
            presenter->alerts.clear();
            ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(claim->cxTable01, 0, TClaimRowsModel::cxCliamAmt, QStringLiteral("fNumberKeyboard"),
                                                     [&](QWidget *keypad) { TypeOnNumberKeyboard(keypad, QString::number(typed), start); },
                                                     false));
            refusals << presenter->alerts;
            // For Max + 1 the cell must still show its starting amount, for Max the typed one.
            EXPECT_EQ(claim->Rows()->data(cell, Qt::EditRole).toLongLong(), typed > kScreenAmount.Max ? start.toLongLong() : typed);
        }
        Screenshot(ScreenSizeFolder(QStringLiteral("ranges")), QStringLiteral("claim_largest_amount"));
        presenter->alerts.clear();
        Click(claim->btnOk);
    });
    EXPECT_EQ(dialog->exec(), int(mrOk));
    // Comparing the whole list also proves that the largest amount raised no alert: two passes,
    // one refusal.
    EXPECT_EQ(refusals, QStringList{kScreenAmount.Refusal(QStringLiteral("사고처리금액"))});
    // Only one garment was put in the dialog, so the query needs no filter.
    EXPECT_EQ(CompletionShop::Cell(db, "Select Claim_Amt From Tb_Laundry_Claim").toLongLong(), kScreenAmount.Max);
}
