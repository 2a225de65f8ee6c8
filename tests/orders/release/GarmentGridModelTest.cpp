// The garment grid of the laundry tabs without a display: garments numbered and counted once,
// choosing by reception and by garment, the search box, the picture names and the cell texts.
#include "RowAnnouncements.h"

#include "orders/release/uLaundryGarmentModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Builds one grid row, that is one line of a garment. Rows with the same good get the same tag and
// name, as the lines of one garment have.
TLaundryGarmentRow line(qint64 laundry, qint64 good, qint64 proc, qint64 count, const QString &tag = {})
{
    TLaundryGarmentRow row;
    row.LaundryIdx = laundry;
    row.LaundryGoodIdx = good;
    row.LaundryProcIdx = proc;
    row.Count = count;
    // Without a given tag the number is 10000 plus the garment, so garment 21 has tag 10021; the
    // search tests count on this.
    row.TagNo = tag.isEmpty() ? QStringLiteral("%1").arg(10000 + good) : tag;
    row.TagBrn = QStringLiteral("AB");
    row.GoodName = QStringLiteral("상품%1").arg(good);
    row.RecvTime = QStringLiteral("2024-06-01 10:15:00.000");
    return row;
}

// Reception 1: garment 11 (two lines, 2 pieces), garment 12 (1 piece); reception 2: garment 21
// (3 pieces, two lines); reception 3: garment 31 (1 piece).
QList<TLaundryGarmentRow> smallList()
{
    // Lines of a garment and garments of a reception stand next to each other: rows 0-2 are
    // reception 1, rows 3-4 reception 2 and row 5 reception 3. The tests address rows by these
    // positions.
    return {line(1, 11, 111, 2), line(1, 11, 112, 2), line(1, 12, 121, 1),
            line(2, 21, 211, 3), line(2, 21, 212, 3), line(3, 31, 311, 1)};
}

// Takes the Check flags in row order, so that a test can compare the whole choice at once and
// notice a row that changed by mistake.
QList<bool> choice(const TLaundryGarmentModel &model)
{
    QList<bool> chosen;
    for (int i = 0; i < model.RowCount(); ++i)
        chosen << model.Row(i).Check;
    return chosen;
}

// Gives each test its own model with the columns of the normal design, already loaded with
// smallList and with nothing chosen.
class GarmentGrid : public ::testing::Test
{
protected:
    GarmentGrid() : model(TLaundryGarmentModel::CompletionColumns(false)) { model.Load(smallList()); }
    int col(const char *name) const { return model.ColumnOf(QString::fromLatin1(name)); }
    TLaundryGarmentModel model;
};

} // namespace

TEST_F(GarmentGrid, ALoadOrAnAddTellsTheGridItsRowsNotAReset)
{
    // The watcher is attached after the fixture's load, so that first load is not among the
    // announcements.
    RowAnnouncements announced(&model);
    // Going from six rows to three, the surplus rows 3-5 are removed and the three that stay are
    // announced as changed. A reset would make an attached view drop its selection and scroll
    // position.
    model.Load(smallList().mid(0, 3));
    EXPECT_EQ(announced.Take(), QStringList({"remove 3-5", "change 0-2"}));
    model.ToggleGroupChoice(0, col("cxGoodName"), false);
    EXPECT_EQ(announced.Take(), QStringList({"change 0-1"})) << "the garment's two lines";
    // Rows 0 and 1 are still chosen at this point, which gives the check of the cleared choice
    // something to clear.
    model.Load(smallList());
    EXPECT_EQ(announced.Take(), QStringList({"insert 3-5", "change 0-2"}));
    EXPECT_EQ(choice(model), QList<bool>(6, false)) << "a load clears the choice";
    // Adding an empty list must announce nothing, not even an empty insert.
    model.Add({});
    EXPECT_EQ(announced.Take(), QStringList());
}

TEST_F(GarmentGrid, NumbersGarmentsAndCountsEachGarmentsPiecesOnce)
{
    // The number goes up with the garment, not with the row: garments 11 and 21 have two lines and
    // repeat theirs.
    const int seq[] = {1, 1, 2, 3, 3, 4};
    for (int i = 0; i < model.RowCount(); ++i)
        EXPECT_EQ(model.Row(i).Seq, seq[i]) << i;
    // The pieces stand on each line of a garment, so adding up the rows would give 2 + 2 + 1 + 3 +
    // 3 + 1 = 12 instead of 7.
    EXPECT_EQ(model.TotalCount(), 2 + 1 + 3 + 1);
    EXPECT_EQ(model.GarmentCount(false), 4);
    EXPECT_EQ(model.ChoiceCount(), 0);
}

TEST_F(GarmentGrid, AReceptionCellChoosesTheReceptionAndUnchoosesItOnceWhollyChosen)
{
    QSignalSpy changed(&model, &TLaundryGarmentModel::ChoiceChanged);
    // The click is on the last row of reception 1 and must also choose the rows above it. With
    // false as the last argument the call toggles; true would only choose.
    model.ToggleGroupChoice(2, col("cxLaundryIdx"), false);
    EXPECT_EQ(choice(model), (QList<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(model.ChoiceCount(), 3);
    EXPECT_TRUE(model.ReceptionChosen(0));
    // The reception is wholly chosen now, so a click on another of its reception cells clears it.
    model.ToggleGroupChoice(0, col("cxRecvTime"), false);
    EXPECT_EQ(choice(model), (QList<bool>(6, false)));
    // One garment of the reception unchosen: the click chooses the whole reception again.
    model.ToggleGroupChoice(0, col("cxLaundryIdx"), false);
    // This takes garment 12 out again and leaves reception 1 partly chosen, the state in which the
    // next click has to choose and not clear.
    model.ToggleGroupChoice(2, col("cxGoodName"), false);
    EXPECT_FALSE(model.ReceptionChosen(0));
    model.ToggleGroupChoice(1, col("cxLaundryIdx"), false);
    EXPECT_EQ(choice(model), (QList<bool>{true, true, true, false, false, false}));
    // Five toggles were made, and each signals once, however many rows it changed.
    EXPECT_EQ(changed.count(), 5);
}

TEST_F(GarmentGrid, AGarmentCellChoosesAllLinesOfTheGarmentAndAForcedCallNeverUnchooses)
{
    struct Case { const char *column; int row; QList<bool> after; };
    // The cases run on one model without clearing, so each expected list builds on the one before:
    // garment 11 on, 21 on, 11 off again, 31 on. Columns that are not merged, such as cxNCharge,
    // still act on the whole garment.
    const Case cases[] = {
        {"cxProcName", 1, {true, true, false, false, false, false}},
        {"cxNCharge", 4, {true, true, false, true, true, false}},
        {"cxTagNo", 0, {false, false, false, true, true, false}},
        {"cxSeq", 5, {false, false, false, true, true, true}},
    };
    for (const Case &c : cases) {
        model.ToggleGroupChoice(c.row, col(c.column), false);
        EXPECT_EQ(choice(model), c.after) << c.column;
    }
    // Garment 21 is already chosen here; a plain toggle would clear it, but the forced call leaves
    // it chosen.
    model.ToggleGroupChoice(3, col("cxGoodName"), true);
    EXPECT_TRUE(model.Row(3).Check && model.Row(4).Check);
    EXPECT_EQ(model.ChoiceCount(), 3 + 1);
    // Garment 21 has two chosen lines and is listed once; the ids come in the order of the list.
    EXPECT_EQ(model.ChosenGarments(), (QList<qint64>{21, 31}));
}

TEST_F(GarmentGrid, MergesTheGarmentAndReceptionColumnsButNeverTheLinesAndAmounts)
{
    // The run end is the last row of the merged block, itself included: garment 11 ends at row 1
    // and reception 1 at row 2.
    EXPECT_EQ(model.GroupRunEnd(0, col("cxGoodName")), 1);
    EXPECT_EQ(model.GroupRunEnd(0, col("cxRecvTime")), 2);
    // The first row is found from any row of the block, here from the second line of garment 21.
    EXPECT_EQ(model.GroupFirstRow(4, col("cxTagNo")), 3);
    EXPECT_EQ(model.GroupFirstRow(2, col("cxLaundryIdx")), 0);
    // These cells hold values of the single line, so merging them would hide the second line's
    // service and amounts.
    for (const char *name : {"cxProcName", "cxNCharge", "cxRCharge", "cxDCharge", "cxVat", "cxIAmt"})
        EXPECT_FALSE(model.IsMerged(col(name))) << name;
    for (const char *name : {"cxSeq", "cxRecvTime", "cxGoodName", "cxCount", "cxColorRgb", "cxLaundryIdx"})
        EXPECT_TRUE(model.IsMerged(col(name))) << name;
    EXPECT_EQ(model.headerData(col("cxDCharge"), Qt::Horizontal).toString(), QStringLiteral("할인액"));
    TLaundryGarmentModel wide(TLaundryGarmentModel::CompletionColumns(true));
    EXPECT_EQ(wide.headerData(wide.ColumnOf(QStringLiteral("cxDCharge")), Qt::Horizontal).toString(), QStringLiteral("할인금액"));
}

TEST_F(GarmentGrid, TheChoiceCountSkipsOnlyTheNextLinesOfTheGarmentLastCounted)
{
    // Lines of one garment apart from each other in the list still count once when together.
    model.SetAllChoice(true);
    // All four garments chosen give 2 + 1 + 3 + 1 = 7 pieces, the same as the total.
    EXPECT_EQ(model.ChoiceCount(), 7);
    model.SetAllChoice(false);
    EXPECT_EQ(model.ChoiceCount(), 0);
    // With true only chosen garments are counted; with false the same method counts all four.
    EXPECT_EQ(model.GarmentCount(true), 0);
}

TEST_F(GarmentGrid, ATagSearchChoosesTheGarmentCountsItOnceAndNamesADuplicate)
{
    // Garment 21 has two lines: one garment, no duplicate.
    TGarmentFound found = model.FindInGrid(QStringLiteral("10021"), TLaundryGarmentModel::skTagNo);
    EXPECT_EQ(found.Count, 1);
    EXPECT_FALSE(found.Duplicate);
    EXPECT_EQ(found.GoodName, QStringLiteral("상품21"));
    // For a tag search the row found is the last line of the garment, row 4 of rows 3-4, whereas a
    // reception search reports the first row.
    EXPECT_EQ(found.FoundRow, 4);
    EXPECT_EQ(choice(model), (QList<bool>{false, false, false, true, true, false}));
    // Scanned again: still chosen, and the notice is the duplicate one.
    found = model.FindInGrid(QStringLiteral("1-0021"), TLaundryGarmentModel::skTagNo);
    // The dash is ignored, so this is tag 10021 again. Duplicate here means that the garment was
    // already chosen, not that two garments share the tag.
    EXPECT_EQ(found.Count, 1);
    EXPECT_TRUE(found.Duplicate);
    EXPECT_TRUE(model.Row(3).Check);
    // With the branch prefix (8 characters: 2 + 5 digits); a tag that is not listed finds nothing.
    found = model.FindInGrid(QStringLiteral("AB10031"), TLaundryGarmentModel::skTagNo);
    EXPECT_EQ(found.Count, 0) << "seven characters are a tag number of their own";
    found = model.FindInGrid(QStringLiteral("AB010031"), TLaundryGarmentModel::skTagNo);
    // After the two prefix characters either five or six digits are tried, 01003 and 010031, and
    // neither is a listed tag.
    EXPECT_EQ(found.Count, 0);
    found = model.FindInGrid(QStringLiteral("AB-10031"), TLaundryGarmentModel::skTagNo);
    // Tag 10031 is in the list, but the dash takes up one of the eight characters and nothing is
    // found.
    EXPECT_EQ(found.Count, 0);
    TLaundryGarmentModel branch(TLaundryGarmentModel::CompletionColumns(false));
    // Two tags of which one begins with the other, to show what an eight-character scan does when
    // both readings exist.
    branch.Load(QList<TLaundryGarmentRow>{line(5, 51, 511, 1, QStringLiteral("10031")), line(5, 52, 521, 1, QStringLiteral("100312"))});
    found = branch.FindInGrid(QStringLiteral("AB10031"), TLaundryGarmentModel::skTagNo);
    EXPECT_EQ(found.Count, 0);
    found = branch.FindInGrid(QStringLiteral("AB100312"), TLaundryGarmentModel::skTagNo);
    // Read as five digits the scan is 10031, garment 51; read as six it is 100312, garment 52.
    // Both count, and the name reported is that of the last one.
    EXPECT_EQ(found.Count, 2) << "five digits after the prefix, and six";
    EXPECT_EQ(found.GoodName, QStringLiteral("상품52"));
    found = model.FindInGrid(QStringLiteral("99999"), TLaundryGarmentModel::skTagNo);
    EXPECT_EQ(found.Count, 0);
    // Without a match the row is -1, so a caller must check it before using it as an index.
    EXPECT_EQ(found.FoundRow, -1);
}

TEST_F(GarmentGrid, AReceptionSearchChoosesTheWholeReceptionOfTheDigits)
{
    struct Case { const char *text; QList<bool> chosen; int foundRow; };
    // Only the digits of the text count: R1 is reception 1 and 0-3 is reception 3. A text without
    // digits finds nothing, and neither does a reception that is not listed.
    const Case cases[] = {
        {"2", {false, false, false, true, true, false}, 3},
        {"R1", {true, true, true, false, false, false}, 0},
        {"0-3", {false, false, false, false, false, true}, 5},
        {"", {false, false, false, false, false, false}, -1},
        {"가나", {false, false, false, false, false, false}, -1},
        {"7", {false, false, false, false, false, false}, -1},
    };
    for (const Case &c : cases) {
        // A search adds to the choice and does not clear it, so each case has to start from an
        // empty one.
        model.SetAllChoice(false);
        const TGarmentFound found = model.FindInGrid(QString::fromUtf8(c.text), TLaundryGarmentModel::skLaundryIdx);
        EXPECT_EQ(choice(model), c.chosen) << c.text;
        EXPECT_EQ(found.FoundRow, c.foundRow) << c.text;
    }
    // A reception already chosen stays chosen.
    model.FindInGrid(QStringLiteral("2"), TLaundryGarmentModel::skLaundryIdx);
    // The second search must not act like a second click, which would unchoose the reception.
    model.FindInGrid(QStringLiteral("2"), TLaundryGarmentModel::skLaundryIdx);
    EXPECT_TRUE(model.ReceptionChosen(3));
}

TEST_F(GarmentGrid, AReceptionGoesToTheMessageOnlyWhenItsFirstListedRowIsChosen)
{
    model.ToggleGroupChoice(2, col("cxGoodName"), false);  // reception 1 without its first garment
    model.ToggleGroupChoice(3, col("cxGoodName"), false);  // reception 2
    model.ToggleGroupChoice(5, col("cxGoodName"), false);  // reception 3
    // Reception 1 is missing because its first row, garment 11, is not chosen, although its
    // garment 12 is.
    EXPECT_EQ(model.ChosenReceptions(), (QList<qint64>{2, 3}));
    // One row per chosen garment, its first: garment 21 gives row 3 and not row 4.
    EXPECT_EQ(model.ChosenGarmentRows(), (QList<int>{2, 3, 5}));
}

TEST(GarmentGridRows, PictureNameFollowsTheGroupThePhotosAndStaysInsideTheImagesFolder)
{
    struct Case { const char *stored; qint64 group; qint64 imageIdx; const char *name; };
    // A stored name wins over the group's fallback, and an image index above 0 puts _on before the
    // extension. Names with a slash, a backslash or a drive colon give an empty name. The first
    // .png is the one replaced, in any letter case, so a.png.png becomes a_on.png.png and B.PNG
    // becomes B_on.png; a name without it stays as it is.
    const Case cases[] = {
        {"c1.png", 1, 0, "c1.png"},     {"c1.png", 1, 7, "c1_on.png"}, {"", 4, 0, "none.png"},
        {"", 4, 3, "none_on.png"},      {"", 999, 0, "kq.png"},        {"", 999, 2, "kq_on.png"},
        {"../conf/x.png", 1, 0, ""},    {"sub/x.png", 1, 0, ""},       {"..\\x.png", 1, 0, ""},
        {"C:x.png", 1, 0, ""},          {"a.png.png", 1, 5, "a_on.png.png"}, {"a.png.png", 1, 0, "a.png.png"},
        {"B.PNG", 1, 5, "B_on.png"},    {"shirt", 1, 5, "shirt"},
    };
    for (const Case &c : cases) {
        TLaundryGarmentRow row;
        row.GroupImageName = QString::fromUtf8(c.stored);
        row.GroupIdx = c.group;
        row.LaundryImageIdx = c.imageIdx;
        EXPECT_EQ(TLaundryGarmentModel::GoodImageName(row), QString::fromUtf8(c.name)) << c.stored << " " << c.group;
    }
}

TEST(GarmentGridRows, ResultRowsFillTheCellsAsTheTabsShowThem)
{
    // The row mixes filled, empty and null values, and some columns, such as the tag colour, are
    // left out altogether to show the defaults.
    const TDBHashMap result{{"Idx", 7},
                            {"Idx_1", 70},
                            {"Idx_2", 700},
                            {"Idx_3", QVariant()},
                            {"Recv_Time", "2024-06-01 09:05:00.000"},
                            {"Tag_No", QVariant()},
                            {"Good_Name", "와이셔츠"},
                            {"Service_Code", ""},
                            {"Service_Name", "드라이"},
                            {"Technical_Idx", 0},
                            {"Repair_Idx", 3},
                            {"Repair_Name", "단추"},
                            {"Good_Count", 2},
                            {"RCharge", 12000},
                            {"DCharge", 500},
                            {"ECharge", 300},
                            {"SCharge", 200},
                            {"Laundry_Status", "01"}};
    TLaundryGarmentModel model(TLaundryGarmentModel::CompletionColumns(false));
    model.Load(TDBHashMapList{result});
    const TLaundryGarmentRow &row = model.Row(0);
    // A null image id has to become 0, the value that means no photos when the picture name is
    // chosen.
    EXPECT_EQ(row.LaundryImageIdx, 0);
    EXPECT_EQ(row.TagColor, QStringLiteral("FFFFFF"));
    const auto text = [&](const char *column) { return model.DisplayText(0, model.ColumnOf(QString::fromLatin1(column))); };
    EXPECT_EQ(text("cxProcName"), QStringLiteral("단추")) << "no service code: the repair";
    // The discount cell shows the sum of three amounts: 500 + 300 + 200 = 1,000.
    EXPECT_EQ(text("cxDCharge"), QStringLiteral("1,000"));
    EXPECT_EQ(text("cxRCharge"), QStringLiteral("12,000"));
    // A garment without a tag number shows a fixed text, so the cell is not left blank.
    EXPECT_EQ(text("cxTagNo"), QStringLiteral("사용안함"));
    // The time is shortened to a two-digit year and to minutes, with the clock time on a second
    // line.
    EXPECT_EQ(text("cxRecvTime"), QStringLiteral("24-06-01\n(09:05)"));
    EXPECT_EQ(text("cxLaundryIdx"), QStringLiteral("7"));
    EXPECT_EQ(model.data(model.index(0, model.ColumnOf(QStringLiteral("cxGoodName"))), Qt::ToolTipRole).toString(),
              QStringLiteral("와이셔츠"));
    // An invalid value, not an empty string, is what tells the view that there is no hint to show.
    EXPECT_FALSE(model.data(model.index(0, model.ColumnOf(QStringLiteral("cxPatternName"))), Qt::ToolTipRole).isValid())
        << "no hint for an empty text";
}
