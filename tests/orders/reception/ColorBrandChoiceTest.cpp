// The colour, pattern, brand and remark dialog, opened over the main window as a garment line
// opens it.
#include "ReceptionDialogSession.h"

#include "orders/reception/uColorBrandChoice.h"
#include "uikit/uKeyPad.h"
#include "uikit/uVoButton.h"

#include <QLineEdit>

namespace {

// Empties the four lists and fills them with known rows, because the tests address cells by
// position. In the tables of names row 0 is the none row, so the first entry is row 1; in the
// colour grid the none cell comes first.
class ColorBrandChoice : public ReceptionDialogSession
{
protected:
    void SetUp() override
    {
        ReceptionDialogSession::SetUp();
        for (const char *table : {"Tb_Color", "Tb_Pattern", "Tb_Brand", "Tb_Remark"})
            Exec(QStringLiteral("Delete From %1").arg(QLatin1String(table)));
        // Colours get Idx 101 to 112 and a different RGB text each: number 10 is 10 * 0x0A0B0C,
        // written "646E78". Padding to six digits matters for the small ones, whose hex form is
        // shorter.
        for (int i = 1; i <= 12; ++i)
            Exec(QStringLiteral("Insert Into Tb_Color (Idx, Color, Color_Name) Values (:i, :c, :n)"),
                 {{"i", 100 + i}, {"c", QStringLiteral("%1").arg(i * 0x0A0B0C, 6, 16, QLatin1Char('0')).toUpper()},
                  {"n", QStringLiteral("색%1").arg(i)}});
        // The counter runs on through patterns, brands and remarks. Within each list it still
        // rises, which is all the order needs.
        int seq = 0;
        for (const auto &[idx, name] : {std::pair{31, "체크"}, std::pair{32, "줄무늬"}, std::pair{33, "도트"}})
            Exec(QStringLiteral("Insert Into Tb_Pattern (Idx, Pattern_Name, Status, Sort_Seq) Values (:i, :n, 0, :s)"),
                 {{"i", idx}, {"n", QString::fromUtf8(name)}, {"s", ++seq}});
        // Its sort number 0 would put it ahead of the others, so a list that took in status 1
        // would show it at once.
        Exec(QStringLiteral("Insert Into Tb_Pattern (Idx, Pattern_Name, Status, Sort_Seq) Values (34, '폐기무늬', 1, 0)"));
        for (const auto &[idx, name] : {std::pair{41, "버버리"}, std::pair{42, "폴로"}})
            Exec(QStringLiteral("Insert Into Tb_Brand (Idx, Brand_Name, Status, Sort_Seq) Values (:i, :n, 0, :s)"),
                 {{"i", idx}, {"n", QString::fromUtf8(name)}, {"s", ++seq}});
        // The last remark holds a comma inside its name and the word of the first remark, so
        // splitting the text at commas cannot tell the two apart.
        for (const auto &[idx, name] : {std::pair{51, "얼룩"}, std::pair{52, "단추없음"}, std::pair{53, "보풀"}, std::pair{54, "오염,얼룩"}})
            Exec(QStringLiteral("Insert Into Tb_Remark (Idx, Remark_Name, Status, Sort_Seq) Values (:i, :n, 0, :s)"),
                 {{"i", idx}, {"n", QString::fromUtf8(name)}, {"s", ++seq}});
    }

    // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value.
    // Callers have to check for null themselves before using the dialog.
    static TfColorBrandChoice *dialogOf(QWidget *modal)
    {
        auto *dialog = qobject_cast<TfColorBrandChoice *>(modal);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
};

} // namespace

TEST_F(ColorBrandChoice, TheChoiceOfEachListComesBack)
{
    TColorBrandValues values;
    values.ColorIdx = 103;
    values.PatternIdx = 32;
    values.PatternName = QStringLiteral("줄무늬");
    WhenModalShows([&](QWidget *modal) {
        TfColorBrandChoice *dialog = dialogOf(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "fColorBrandChoice");
        ASSERT_EQ(dialog->cxTable04->rowCount(), 3) << "the none cell and 12 colours, six to a row";
        // The none cell is number 0 and colour n is cell n, six to a row: 112 is cell 12, at row
        // 2, column 0. The preset 103 is cell 3, at row 0, column 3.
        EXPECT_EQ(dialog->cxTable04->item(2, 0)->data(TfColorBrandChoice::IdxRole).toInt(), 112);
        EXPECT_EQ(dialog->cxTable04->item(2, 1), nullptr);
        EXPECT_EQ(dialog->cxTable04->currentRow(), 0);
        EXPECT_EQ(dialog->cxTable04->currentColumn(), 3) << "the preset colour is focused";
        EXPECT_EQ(Column(dialog->cxTable01), QStringList({"선택안함", "체크", "줄무늬", "도트"})) << "active patterns in order";
        EXPECT_EQ(dialog->cxTable01->currentRow(), 2);
        EXPECT_EQ(dialog->focusWidget(), dialog->edRemark);

        // an empty cell at the end of the last row gives the focus back
        ClickCell(dialog->cxTable04, 1, 4);
        ClickCell(dialog->cxTable04, 2, 3);
        EXPECT_EQ(dialog->cxTable04->currentRow(), 1);
        EXPECT_EQ(dialog->cxTable04->currentColumn(), 4);
        ClickCell(dialog->cxTable02, 2);
        EXPECT_EQ(dialog->edBrand->text(), "폴로");
        ClickCell(dialog->cxTable01, 0);
        EXPECT_TRUE(dialog->edPattern->text().isEmpty()) << "the none row empties the pattern";
        ClickCell(dialog->cxTable01, 3);
        dialog->edPattern->clear();
        EXPECT_EQ(dialog->cxTable01->currentRow(), 0) << "an emptied box goes back to none";
        // Typing after the box was emptied leaves the none row focused, so the free name comes
        // back with pattern Idx 0.
        TypeText(dialog->edPattern, QStringLiteral("격자"));

        // remarks: A then B, then A again
        ClickCell(dialog->cxTable03, 1);
        ClickCell(dialog->cxTable03, 4);
        EXPECT_EQ(dialog->edRemark->text(), "얼룩,오염,얼룩");
        EXPECT_FALSE(dialog->RemarkChosen(0));
        Shot(QStringLiteral("color_brand_choice"));
        // The first remark is taken out of "얼룩,오염,얼룩" together with its comma. The same word
        // inside the other remark stays, which is why "오염,얼룩" must be left whole.
        ClickCell(dialog->cxTable03, 1);
        EXPECT_EQ(dialog->edRemark->text(), "오염,얼룩") << "no comma left over";
        ClickCell(dialog->cxTable03, 2);
        QTest::keyClick(dialog->edRemark, Qt::Key_Return);
    });
    ASSERT_EQ(ShowColorBrandChoice(values), mrOk);
    EXPECT_EQ(values.ColorIdx, 110);
    EXPECT_EQ(values.ColorName, "색10");
    EXPECT_EQ(values.ColorRgb, QStringLiteral("%1").arg(10 * 0x0A0B0C, 6, 16, QLatin1Char('0')).toUpper());
    EXPECT_EQ(values.PatternIdx, 0) << "a typed name goes with the row focused before";
    EXPECT_EQ(values.PatternName, "격자");
    EXPECT_EQ(values.BrandIdx, 42);
    EXPECT_EQ(values.BrandName, "폴로");
    // The Idx list follows the table's rows, 52 before 54, while the text keeps the order of the
    // clicks, with 54's name first.
    EXPECT_EQ(values.RemarkIdxList, QStringList({"52", "54"})) << "in list order";
    EXPECT_EQ(values.RemarkName, "오염,얼룩,단추없음");
}

// Covers how free text picks remark rows: the text is split into words and a row is chosen when
// its name contains one of them. Presets that no longer fit, such as a missing colour or an Idx
// that is no number, are given as well.
TEST_F(ColorBrandChoice, TypedRemarksChooseEveryNameHoldingAWord)
{
    TColorBrandValues values;
    values.ColorIdx = 999; // no longer in the table
    values.RemarkIdxList = {QStringLiteral("53"), QStringLiteral("x")};
    values.RemarkName = QStringLiteral("단추");
    WhenModalShows([&](QWidget *modal) {
        TfColorBrandChoice *dialog = dialogOf(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->cxTable04->currentRow(), 0);
        EXPECT_EQ(dialog->cxTable04->currentColumn(), 0) << "a colour that is gone leaves none";
        // Lists the chosen rows by number, with 0 as the none row, so one comparison also catches
        // rows chosen by mistake.
        const auto chosen = [dialog] {
            QList<int> rows;
            for (int row = 0; row < dialog->cxTable03->rowCount(); ++row)
                if (dialog->RemarkChosen(row))
                    rows << row;
            return rows;
        };
        // "단추" is part of "단추없음" in row 2. The Idx 53 would be row 3, and it is not chosen.
        EXPECT_EQ(chosen(), QList<int>({2})) << "the preset text decides, not the Idx list";
        dialog->edRemark->clear();
        EXPECT_EQ(chosen(), QList<int>()) << "an empty text chooses nothing, none included";
        TypeText(dialog->edRemark, QStringLiteral("얼룩 보풀"));
        // A space separates words too: "얼룩" is in rows 1 and 4, "보풀" in row 3.
        EXPECT_EQ(chosen(), QList<int>({1, 3, 4}));
        dialog->edRemark->setText(QStringLiteral("단추,선택"));
        // "선택" is part of the none row's own name "선택안함", so row 0 is chosen beside row 2.
        EXPECT_EQ(chosen(), QList<int>({0, 2})) << "the none row holds a token too";
        ClickCell(dialog->cxTable03, 0);
        EXPECT_TRUE(dialog->edRemark->text().isEmpty());
        EXPECT_EQ(chosen(), QList<int>({0}));
        Click(dialog->btnOk);
    });
    ASSERT_EQ(ShowColorBrandChoice(values), mrOk);
    EXPECT_EQ(values.ColorIdx, 0);
    EXPECT_TRUE(values.ColorRgb.isEmpty() && values.ColorName.isEmpty());
    // The none row counts as chosen in the table, yet it adds no entry to the returned list.
    EXPECT_TRUE(values.RemarkIdxList.isEmpty());
    EXPECT_TRUE(values.RemarkName.isEmpty());
}

// Checks the grid's size at its edges. The row counts seen fit cells / 6 + 1 with the none cell
// included: 13 cells give 3 rows, 6 give 2 and 1 gives 1.
TEST_F(ColorBrandChoice, AnEmptyColourTableLeavesOnlyNone)
{
    Exec(QStringLiteral("Delete From Tb_Color"));
    Exec(QStringLiteral("Insert Into Tb_Color (Idx, Color, Color_Name) Values (1, '0000FF', '빨강')"));
    for (int i = 2; i <= 5; ++i)
        Exec(QStringLiteral("Insert Into Tb_Color (Idx, Color, Color_Name) Values (:i, 'FFFFFF', '흰색')"), {{"i", i}});
    TColorBrandValues values;
    // Starts with a real colour, so the 0 returned must come from the click on the none cell.
    values.ColorIdx = 1;
    WhenModalShows([&](QWidget *modal) {
        TfColorBrandChoice *dialog = dialogOf(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->cxTable04->rowCount(), 2) << "five colours fill the first row; a second, empty one follows";
        EXPECT_EQ(dialog->cxTable04->item(1, 0), nullptr);
        ClickCell(dialog->cxTable04, 0, 0);
        Click(dialog->btnOk);
    });
    ASSERT_EQ(ShowColorBrandChoice(values), mrOk);
    EXPECT_EQ(values.ColorIdx, 0);
    EXPECT_TRUE(values.ColorName.isEmpty());

    Exec(QStringLiteral("Delete From Tb_Color"));
    WhenModalShows([&](QWidget *modal) {
        TfColorBrandChoice *dialog = dialogOf(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->cxTable04->rowCount(), 1);
        EXPECT_EQ(dialog->cxTable04->item(0, 0)->data(TfColorBrandChoice::NameRole).toString(), "선택안함");
        Click(dialog->btnOk);
    });
    // The same values go in again, now with colour 0, and the none cell is the single one left to
    // return.
    ASSERT_EQ(ShowColorBrandChoice(values), mrOk);
    EXPECT_EQ(values.ColorIdx, 0);
}

// Another brand is clicked before leaving, so an unchanged name shows that the choice was dropped.
// The dialog is opened once for each way out, and its global pointer must be null again after
// every one of them.
TEST_F(ColorBrandChoice, EscTheGlyphAndCancelChangeNothing)
{
    for (const char *way : {"esc", "glyph", "button"}) {
        SCOPED_TRACE(way);
        TColorBrandValues values;
        values.BrandName = QStringLiteral("그대로");
        WhenModalShows([&](QWidget *modal) {
            TfColorBrandChoice *dialog = dialogOf(modal);
            ASSERT_NE(dialog, nullptr);
            ClickCell(dialog->cxTable02, 1);
            if (QLatin1String(way) == QLatin1String("esc"))
                QTest::keyClick(dialog->edRemark, Qt::Key_Escape);
            else
                Click(QLatin1String(way) == QLatin1String("glyph") ? dialog->btnSysClose : dialog->btnClose);
        });
        EXPECT_EQ(ShowColorBrandChoice(values), mrCancel);
        EXPECT_EQ(values.BrandName, "그대로");
        EXPECT_EQ(values.BrandIdx, 0);
        EXPECT_EQ(fColorBrandChoice, nullptr) << "released on close";
    }
}
