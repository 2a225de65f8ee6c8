// The goods choice of a goods group, the goods search and the goods group choice, opened over
// the main window as the reception's goods panel opens them.
#include "ReceptionDialogSession.h"

#include "foundation/uParams.h"
#include "orders/reception/uGoodChoice03.h"
#include "orders/reception/uGoodGroupChoice01.h"
#include "tables/master/uGoodGroupTable.h"
#include "tables/master/uGoodTable.h"
#include "uikit/uKeyPad.h"
#include "uikit/uVoButton.h"

#include <QLineEdit>

namespace {

// Gives each test two goods groups with known goods, and helpers that click the grid and turn the
// choice into plain lists to compare.
class GoodChoice : public ReceptionDialogSession
{
protected:
    void SetUp() override
    {
        ReceptionDialogSession::SetUp();
        // The fixed numbers 900 and 901 let the tests name the groups, and Sort_Seq 0 puts them
        // near the front of sorted lists.
        Exec(QStringLiteral("Insert Into Tb_Good_Group (Idx, Name, Status, Sort_Seq) Values (900, '시험그룹', 0, 0), "
                            "(901, '두번째', 0, 0)"));
        // The values follow the column order of the insert below, which ends with Charge02 after
        // the four grades of service 00. The goods with Status 1 must not appear in a group's
        // grid, and the doubled quote is SQL's way to write one quote.
        const char *goods[] = {
            "(900, 'O''Neil 톨셔츠', 0, '00', 1, 5000, 7000, 0, 3000, 9999)",
            "(900, '톨셔츠원피스', 0, '01', 2, 6000, 8000, 11000, 4000, 9999)",
            "(900, '점퍼', 0, '00', 3, 9000, 10000, 15000, 6000, 0)",
            "(900, '폐기상품', 1, '00', 4, 1, 1, 1, 1, 1)",
            "(901, '바지', 0, '00', 1, 4000, 5000, 6000, 2000, 0)"};
        for (const char *values : goods)
            Exec(QStringLiteral("Insert Into Tb_Good (Group_Idx, Name, Status, Default_Service, Sort_Seq, Charge01, Charge11, "
                                "Charge21, Charge31, Charge02) Values ") + QString::fromUtf8(values));
    }

    // ASSERT cannot be used in a function that returns a value, so this only records the failure
    // and callers check the pointer again before using it.
    template <typename Dialog>
    static Dialog *dialogOf(QWidget *modal)
    {
        auto *dialog = qobject_cast<Dialog *>(modal);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Waits for the posted click to be acted on.
    static void ClickGoods(TGoodChoiceGrid *dialog, int row, int column)
    {
        ClickCell(dialog->cxGrid, row, column);
        QCoreApplication::processEvents();
    }
    static QList<int> chosen(TGoodChoiceGrid *dialog)
    {
        QList<int> rows;
        for (int row = 0; row < dialog->ChoiceRows().size(); ++row)
            if (dialog->ChoiceRows().at(row).Checked)
                rows << row;
        return rows;
    }
    // A QMap is walked in key order, so the grades line up with choice.keys().
    static QList<int> grades(const QMap<int, THashMap> &choice)
    {
        QList<int> result;
        for (const THashMap &entry : choice)
            result << int(entry.GetInt(QStringLiteral("Good_Div")));
        return result;
    }
};

} // namespace

TEST_F(GoodChoice, MultipleChoiceTakesEachGoodsWithTheGradeOfItsPriceCell)
{
    QMap<int, THashMap> choice;
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = dialogOf<TfGoodChoice02>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "fGoodChoice02");
        EXPECT_EQ(Column(dialog->cxGrid), QStringList({"O'Neil 톨셔츠", "톨셔츠원피스", "점퍼"})) << "goods in use, in order";
        // Each price comes from the goods' own default service: the first has 00 and shows
        // Charge01, 5,000, though its Charge02 is 9999, while the second has 01 and shows
        // Charge02, 9,999.
        EXPECT_EQ(Column(dialog->cxGrid, 1), QStringList({"5,000", "9,999", "9,000"})) << "for each goods' own service";
        EXPECT_EQ(dialog->cxGrid->model()->headerData(2, Qt::Horizontal).toString(), "고급금액");
        ClickGoods(dialog, 0, 1);
        ClickGoods(dialog, 0, 1);
        EXPECT_EQ(chosen(dialog), QList<int>()) << "its current grade cell toggles it";
        // Price columns 1 to 4 stand for grades 0 to 3. Row 0 is chosen in column 3, grade 2. Row
        // 2 goes from column 4 to column 2 and ends with grade 1, still chosen because the cell
        // differs from its current one.
        ClickGoods(dialog, 0, 3);
        ClickGoods(dialog, 2, 4);
        ClickGoods(dialog, 2, 2);
        EXPECT_EQ(chosen(dialog), QList<int>({0, 2})) << "another price keeps it chosen";
        // The name cell toggles as well: the first click chooses row 1 and the second releases it.
        ClickGoods(dialog, 1, 0);
        ClickGoods(dialog, 1, 0);
        EXPECT_EQ(chosen(dialog), QList<int>({0, 2}));
        Shot(QStringLiteral("good_choice"));
        Click(dialog->btnOk);
    });
    ASSERT_EQ(ShowGoodChoice(900, true, choice), mrOk);
    // The keys are consecutive numbers, not rows: the chosen rows 0 and 2 become 0 and 1.
    EXPECT_EQ(choice.keys(), QList<int>({0, 1})) << "numbered in grid order";
    EXPECT_EQ(grades(choice), QList<int>({2, 1}));
    EXPECT_EQ(choice[0].GetInt(QStringLiteral("Good_Group_Idx")), 900);
    // The insert gave no Idx, so the number the database assigned is looked up by name.
    const qint64 jumper = Rows(QStringLiteral("Select Idx From Tb_Good Where Name = '점퍼'")).value(0).GetInt("Idx");
    EXPECT_EQ(choice[1].GetInt(QStringLiteral("Good_Idx")), jumper);
}

TEST_F(GoodChoice, SingleChoiceKeepsOnlyTheLastClickedGoods)
{
    // Apply asks the dialog to take its group from gArgs, and the dialog clears it on opening so
    // that it works once. Three rows prove that group 900 is shown, since the 901 passed below
    // holds a single goods.
    gArgs.Apply = true;
    gArgs.Good_Group_Idx = 900; // the group of the arguments wins over SetData's
    QMap<int, THashMap> choice;
    QString alert;
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = dialogOf<TfGoodChoice02>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(gArgs.Apply);
        ASSERT_EQ(dialog->cxGrid->rowCount(), 3);
        // The answer is arranged before the click that raises the alert. The dialog stays open
        // after it, so the choice can go on.
        AnswerNextAlert(alert);
        Click(dialog->btnOk);
        EXPECT_EQ(alert, "선택된 상품이 없습니다.\\n등록하실 상품을 선택해 주시기 바랍니다.");
        // Row 0 is chosen with grade 1 first; the click on row 1 must release it and bring its own
        // grade, 0.
        ClickGoods(dialog, 0, 2);
        ClickGoods(dialog, 1, 0);
        EXPECT_EQ(chosen(dialog), QList<int>({1}));
        ClickGoods(dialog, 1, 0);
        EXPECT_EQ(chosen(dialog), QList<int>({1})) << "a click always chooses in single choice";
        Click(dialog->btnOk);
    });
    ASSERT_EQ(ShowGoodChoice(901, false, choice), mrOk);
    // The one goods is numbered 0 although it sits in row 1.
    EXPECT_EQ(choice.keys(), QList<int>({0}));
    EXPECT_EQ(grades(choice), QList<int>({0})) << "the name gives the normal grade";
}

TEST_F(GoodChoice, TheSearchBindsWhatWasTyped)
{
    // Counted without a filter, so it includes the goods with Status 1, as the search does. The
    // clicks below reach row 5, so the grid needs at least six rows.
    const int everyGoods = int(TGoodTable::Select(*db, {}).size());
    ASSERT_GT(everyGoods, 6);
    QMap<int, THashMap> choice;
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = dialogOf<TfGoodChoice03>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->cxGrid->rowCount(), 0) << "nothing before a search";
        EXPECT_EQ(dialog->focusWidget(), dialog->edGoodName);
        // Returns column 1, the goods' name, because in this grid column 0 holds the group's name.
        const auto search = [dialog](const QString &text) {
            dialog->edGoodName->clear();
            TypeText(dialog->edGoodName, text);
            QTest::keyClick(dialog->edGoodName, Qt::Key_Return);
            return Column(dialog->cxGrid, 1);
        };
        EXPECT_EQ(search(QStringLiteral("톨셔츠")), QStringList({"O'Neil 톨셔츠", "톨셔츠원피스"}));
        // The text is matched anywhere in the name, and a leading blank counts: only "O'Neil 톨셔츠"
        // has one before the word.
        EXPECT_EQ(search(QStringLiteral(" 톨셔츠")), QStringList({"O'Neil 톨셔츠"})) << "leading blanks stay in the pattern";
        EXPECT_EQ(search(QStringLiteral("O'N")), QStringList({"O'Neil 톨셔츠"})) << "a quote is only a character";
        // Pasted into the SQL text this would end the statement and delete the goods. As a bound
        // value it is merely a name that nothing matches, and the count at the end confirms that
        // the table is unchanged.
        EXPECT_EQ(search(QStringLiteral("'; Delete From Tb_Good; --")), QStringList());
        EXPECT_EQ(search(QStringLiteral("   ")).size(), everyGoods) << "blanks list every goods, of every status";
        EXPECT_EQ(search(QStringLiteral("%")).size(), everyGoods) << "a typed % matches as like does";
        EXPECT_EQ(Column(dialog->cxGrid).value(0), "시험그룹");
        ClickGoods(dialog, 2, 0);
        // The group column moves the prices one to the right of the goods choice's grid, so column
        // 4 is grade 2 here and not 3. Column 0 gives grade 0.
        ClickGoods(dialog, 5, 4);
        Shot(QStringLiteral("good_search"));
        Click(dialog->btnOk);
    });
    ASSERT_EQ(ShowGoodSearch(choice), mrOk);
    EXPECT_EQ(choice.keys(), QList<int>({2, 5})) << "keyed by their rows";
    EXPECT_EQ(grades(choice), QList<int>({0, 2}));
    EXPECT_EQ(int(TGoodTable::Select(*db, {}).size()), everyGoods);
}

TEST_F(GoodChoice, GroupButtonsShowTheFirst64GroupsAndAnEmptyOneGivesZero)
{
    // Six more groups, sorted to the end, help take the list past the 64 buttons, so that the cut
    // can be seen.
    for (int i = 0; i < 6; ++i)
        Exec(QStringLiteral("Insert Into Tb_Good_Group (Name, Status, Sort_Seq) Values (:n, 0, 99999)"),
             {{"n", QStringLiteral("끝그룹%1").arg(i)}});
    const TDBHashMapList groups = TGoodGroupTable::Select(*db, {{"Status", 0}});
    ASSERT_GE(groups.size(), 70);
    int groupIdx = -1;
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = dialogOf<TfGoodGroupChoice01>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->btnGoodGroup.size(), 64);
        EXPECT_EQ(dialog->btnGoodGroup.last()->objectName(), "btnGoodGroup64");
        // Value1 carries the group's Idx, and the buttons follow the order of the table's select.
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(dialog->btnGoodGroup.at(i)->Value1.toInt(), groups.at(i).GetInt("Idx")) << i;
        Shot(QStringLiteral("good_group_choice"));
        Click(dialog->btnGoodGroup.at(1));
    });
    ASSERT_EQ(ShowGoodGroupChoice(groupIdx), mrOk);
    EXPECT_EQ(groupIdx, groups.at(1).GetInt("Idx"));

    // At most the groups with Idx 1 and 2 stay in use, so the sixth button has no group. It shows
    // 상품추가 instead and still closes with mrOk; the caller recognises it by the group number 0.
    Exec(QStringLiteral("Update Tb_Good_Group Set Status = 1 Where Idx > 2"));
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = dialogOf<TfGoodGroupChoice01>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->btnGoodGroup.at(5)->UpCaption(), "상품추가");
        Click(dialog->btnGoodGroup.at(5));
    });
    ASSERT_EQ(ShowGoodGroupChoice(groupIdx), mrOk);
    EXPECT_EQ(groupIdx, 0);

    // The unary plus turns each lambda, which captures nothing, into a plain function pointer.
    // Without it the three would have different types and could not share one list.
    for (auto *open : {+[] { QMap<int, THashMap> c; return ShowGoodChoice(900, true, c); },
                       +[] { QMap<int, THashMap> c; return ShowGoodSearch(c); },
                       +[] { int g = 0; return ShowGoodGroupChoice(g); }}) {
        WhenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        EXPECT_EQ(open(), mrCancel);
    }
}
