// The goods editor's charges tab by touch: a repair added with "수선료 추가", named on the
// on-screen keyboard and priced on the number keyboard of its cells, moved up with "▲", another
// repair deleted with its cross, saved in that order; a service name emptied on its keyboard stops
// the save on its message, and nothing of it is stored.
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "goods/uEditListGrid.h"
#include "goods/uGoodSetting.h"
#include "uikit/uKeyboard.h"

#include <QTabBar>

#include <memory>

namespace {

// Edits the grids of the charges tab through the on-screen keyboards, then compares the model
// before the save and the tables after it. The fixture brings the screen to the tab and waits
// until it is idle, and Save presses the tab's button and hands back the first message. One test
// follows a save that succeeds, the other a save that is stopped. These two numbers are the name
// and price columns of the repair and technical grids; the service grid has its name in column 0.
constexpr int kName = 1, kCharge = 2;

} // namespace

class ChargeTabTouch : public PresenterTouchSession
{
protected:
    // The base class has to be set up first, since opening a screen needs its session. A failed
    // ASSERT here makes gtest skip the test body, so the tests may use screen without checking it.
    void SetUp() override
    {
        PresenterTouchSession::SetUp();
        screen = OpenScreen<TfGoodSetting>({QStringLiteral("환경설정"), QStringLiteral("상품정보 수정")}, QStringLiteral("fGoodSetting"));
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(WaitFor([this] { return !screen->Busy(); }, 5000));
        Click(screen->cxPageControl1, screen->cxPageControl1->tabRect(TfGoodSetting::tabCharge).center());
        // The tab index alone is not enough: the screen may still be busy after the switch, and
        // the tests read the row counts at once.
        ASSERT_TRUE(WaitFor([this] { return screen->cxPageControl1->currentIndex() == TfGoodSetting::tabCharge && !screen->Busy(); }, 5000));
    }
    static TDBHashMapList Rows(const QString &sql)
    {
        TDBConnection c;
        c.DBOpen();
        return QueryRunner::Rows(c, sql, {});
    }
    // A row without a name gives an empty text and is not left out, so positions in this list
    // equal rows in the grid.
    static QStringList Names(const TChargeItemModel *model)
    {
        QStringList names;
        for (const auto &item : model->Rows())
            names << item.Name.value_or(QString());
        return names;
    }
    // The alerts are emptied first, so the text returned belongs to this save. If no message
    // comes, the failure is recorded and the result is an empty text.
    QString Save()
    {
        presenter->alerts.clear();
        Click(screen->btnOk04);
        EXPECT_TRUE(WaitFor([this] { return !presenter->alerts.isEmpty() && !screen->Busy(); }, 5000)) << "no message after the save";
        return presenter->alerts.value(0);
    }

    TfGoodSetting *screen = nullptr;
};

TEST_F(ChargeTabTouch, ARepairAddedMovedUpAndAnotherDeletedAreSavedInTheirNewOrder)
{
    TEditListGrid *grid = screen->cxTable06;
    TChargeItemModel *repairs = screen->repairs;
    const int stored = repairs->Count();
    // Two stored rows are needed so that the row passed by the move and the row deleted are
    // different ones.
    ASSERT_GE(stored, 2) << "the first-run repairs";
    QStringList expected = Names(repairs);

    Click(screen->btnRepirAdd);
    ASSERT_EQ(repairs->Count(), stored + 1);
    // Rows count from 0, so the added row has the index stored. The letters tapped one by one
    // combine to 지퍼. The macro is needed because an ASSERT that fails inside the helper would
    // otherwise end only the helper.
    ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(grid, stored, kName, QStringLiteral("fKeyboard"),
                                             [](QWidget *keyboard) { TypeNameOnKeyboard(keyboard, QStringLiteral("ㅈㅣㅍㅓ")); }, false));
    ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(grid, stored, kCharge, QStringLiteral("fNumberKeyboard"),
                                             [](QWidget *keypad) { TypeOnNumberKeyboard(keypad, QStringLiteral("7000"), QStringLiteral("0")); },
                                             false));
    ASSERT_EQ(repairs->At(stored).Name, QStringLiteral("지퍼"));
    Click(screen->btnRepairUp);
    ASSERT_EQ(repairs->At(stored - 1).Name, QStringLiteral("지퍼")) << "moved above the last stored repair";
    // The same move made on the expected list: with stored rows A, B, C the order becomes A, B,
    // 지퍼, C.
    expected.insert(stored - 1, QStringLiteral("지퍼"));
    EXPECT_EQ(Names(repairs), expected);

    // The list may have scrolled down to the added row. The first row has to be in view, or its
    // cross would lie outside the area that can be clicked.
    grid->scrollTo(grid->model()->index(0, 0));
    const QRect cross = grid->DeleteMark(0);
    ASSERT_TRUE(cross.isValid() && grid->viewport()->rect().contains(cross.center()));
    Hover(grid->viewport(), cross.center());
    Click(grid->viewport(), cross.center());
    expected.removeFirst();
    ASSERT_EQ(Names(repairs), expected) << "the cross removes its row";
    Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("charges_edited"));

    EXPECT_EQ(Save(), QStringLiteral("요청하신 작업이 정상 처리됐습니다. [Code : 0]"));
    const TDBHashMapList rows = Rows(QStringLiteral("Select Name, Charge01, Sort_Seq From Tb_Repair_Charge Order by Sort_Seq"));
    QStringList saved;
    for (const TDBHashMap &row : rows)
        saved << row.GetString("Name");
    EXPECT_EQ(saved, expected);
    // The zipper's place is looked up in the expected order. It fits the saved rows too, because
    // both lists were just compared.
    const qsizetype zipper = expected.indexOf(QStringLiteral("지퍼"));
    ASSERT_GE(zipper, 0);
    EXPECT_EQ(rows.value(zipper).GetInt("Charge01"), 7000);
    // The order is numbered again from 0 without gaps, even though the first row was deleted.
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].GetInt("Sort_Seq"), i);
}

TEST_F(ChargeTabTouch, AServiceNameEmptiedOnItsKeyboardStopsTheSaveOnItsMessage)
{
    TEditListGrid *names = screen->cxTable05;
    ASSERT_TRUE(WaitFor([names] { return names->model()->rowCount() == 3; }, 3000));
    // The count before the add serves as the index of the new row and, at the end, as the number
    // of rows that must still be stored.
    const int technicals = screen->technicals->Count();
    // A technical fee added after the rename: the stop comes first and stores nothing of either.
    Click(screen->btnTechnicalAdd);
    ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(screen->cxTable07, technicals, kName, QStringLiteral("fKeyboard"),
                                             [](QWidget *keyboard) { TypeNameOnKeyboard(keyboard, QStringLiteral("ㅇㅕㅁㅅㅐㄱ")); }, false));
    // Clears the name and confirms the empty text. The keyboard lets this through; the check comes
    // with the save.
    ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(names, 1, 0, QStringLiteral("fKeyboard"), [](QWidget *modal) {
        auto *keyboard = qobject_cast<TfKeyboard *>(modal);
        ASSERT_NE(keyboard, nullptr);
        Click(keyboard->btnClear);
        Click(keyboard->btnOk);
    }, false));
    ASSERT_TRUE(names->model()->index(1, 0).data().toString().isEmpty());

    // The double backslash is meant: the alert carries a backslash and the letter n as two
    // characters, not a line break.
    EXPECT_EQ(Save(), QStringLiteral("기본 처리명 입력 오류입니다.\\n기본 처리명을 입력해 주시기 바랍니다."));
    EXPECT_EQ(presenter->alerts.size(), 1) << "a success text after the stop";
    EXPECT_EQ(names->currentIndex().row(), 1) << "the emptied name takes the focus";
    // Asks the window for its focus widget, which is known even when the window is not the active
    // one.
    EXPECT_EQ(names->window()->focusWidget(), names);
    Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("charges_service_name_refused"));
    EXPECT_EQ(Rows(QStringLiteral("Select Code_Name From Tb_Code Where Group_Code = '01' And Code = '01'")).value(0).GetString("Code_Name"),
              QStringLiteral("물세탁"));
    // The technical fee was valid in itself, so an unchanged count shows that the stop came before
    // anything was written, not just before the names.
    EXPECT_EQ(Rows(QStringLiteral("Select Count(*) As n From Tb_Technical_Charge")).value(0).GetInt("n"), technicals);
}
