// The laundry lists' grid over a long list, built alone: its cells merged around the rows shown
// and right wherever the list is scrolled to, and a click on a record past 65,535 handed on whole.
#include "WaitFor.h"

#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "orders/modify/uLaundryListControls.h"
#include "orders/modify/uLaundryListGrid.h"
#include "orders/modify/uLaundryListModel.h"
#include "uikit/uGridStyles.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace LaundryList;

namespace {

// `receptions` receptions of `garments` garments of `lines` lines each, numbered from 1.
TDBHashMapList longList(int receptions, int garments, int lines)
{
    TDBHashMapList rows;
    // The first factor is widened before multiplying, so the product is worked out in qsizetype
    // and not in int.
    rows.reserve(qsizetype(receptions) * garments * lines);
    qint64 garment = 0, line = 0;
    for (int r = 1; r <= receptions; ++r)
        for (int g = 0; g < garments; ++g) {
            ++garment;
            for (int l = 0; l < lines; ++l) {
                TDBHashMap row;
                row.Add("Idx", r);
                row.Add("Idx_1", garment);
                row.Add("Idx_2", ++line);
                row.Add("Recv_Time", QStringLiteral("2024-06-01 10:00:00"));
                row.Add("Tag_No", QString::number(garment));
                row.Add("Good_Name", QStringLiteral("셔츠"));
                row.Add("Service_Code", QStringLiteral("00"));
                row.Add("Service_Name", QStringLiteral("드라이"));
                row.Add("RCharge", 5000);
                row.Add("Good_Count", 1);
                row.Add("Laundry_Status", QStringLiteral("01"));
                row.Add("Name", QStringLiteral("손님"));
                row.Add("Customer_Id", r);
                rows.append(row);
            }
        }
    return rows;
}

// The grid's clicks as the screens take them: each record and column handed on.
class ClickTarget : public QObject
{
public:
    explicit ClickTarget(const TLaundryListModel &rows) : m_rows(rows) {}
    // -1 stands for no click yet; the test waits for record to reach 0 or more.
    int record = -1, column = -1;

protected:
    bool event(QEvent *event) override
    {
        // The cast below holds because of this check: other event types go to QObject first.
        if (event->type() != TWindowMessageEvent::eventType())
            return QObject::event(event);
        const auto &message = *static_cast<TWindowMessageEvent *>(event);
        // HandleGridMouseUp gets the record count along with the message and hands the record and
        // column to the lambda. Window messages of other kinds are taken and dropped.
        if (message.Message == UM_GRID_MOUSE_UP)
            LaundryListControls::HandleGridMouseUp(message, m_rows.RecordCount(), [this](int r, int c, const QPoint &) {
                record = r;
                column = c;
            }, QStringLiteral("test"), QStringLiteral("click"));
        return true;
    }

private:
    // Held by reference, so the model must outlive the target.
    const TLaundryListModel &m_rows;
};

class LaundryListGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitParams();
        CalStyle();
    }
    void show(const TDBHashMapList &rows)
    {
        // The model is filled before the grid is built on it, and Refresh waits until the window
        // is exposed and has its real size. A failed ASSERT here leaves show() but not the test
        // that called it.
        model.Fill(rows, {}, TLaundryCounting::Search);
        grid = std::make_unique<TLaundryListGrid>(&model, false, nullptr);
        grid->SetColumns(SearchTabColumns(false));
        grid->resize(1000, 600);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        grid->Refresh();
    }
    // The spans of the rows shown are those of their receptions and garments.
    void expectShownSpansRight(int receptionLines, int garmentLines, const char *where)
    {
        // rowAt gives -1 below the last row, so a list that ends inside the viewport is checked
        // down to its last record.
        const int top = grid->rowAt(0);
        const int bottom = grid->rowAt(grid->viewport()->height() - 1) < 0 ? model.RecordCount() - 1
                                                                           : grid->rowAt(grid->viewport()->height() - 1);
        ASSERT_GE(top, 0) << where;
        for (int r = top; r <= bottom; ++r) {
            // The remainder finds where a block starts because the blocks are equally long and
            // begin at record 0: with 4 lines a reception, record 8 opens the third. A block that
            // starts above the top row is passed over.
            if (r % receptionLines == 0)
                EXPECT_EQ(grid->rowSpan(r, cxRecvDate), receptionLines) << where << ", record " << r;
            if (r % garmentLines == 0)
                EXPECT_EQ(grid->rowSpan(r, cxGoodName), garmentLines) << where << ", record " << r;
            EXPECT_EQ(grid->rowSpan(r, cxProcName), 1) << where << ", record " << r;
        }
        const auto [first, last] = grid->MergedRecords();
        EXPECT_LE(first, top) << where;
        EXPECT_GE(last, bottom) << where;
        // The margin is allowed once above and once below, with 200 for the rows shown. Merging
        // the whole list of 20,000 would break this bound.
        EXPECT_LT(last - first, 2 * TLaundryListGrid::kMergeMargin + 200) << where << ": only the rows around the shown ones";
    }

    // Declared before the grid, so it is destroyed after the grid that points to it.
    TLaundryListModel model;
    std::unique_ptr<TLaundryListGrid> grid;
};

} // namespace

TEST_F(LaundryListGrid, MergedCellsAreRightWhereverTheLongListIsScrolledTo)
{
    // 5,000 receptions of two garments of two lines: 20,000 lines.
    show(longList(5000, 2, 2));
    ASSERT_EQ(model.RecordCount(), 20000);
    expectShownSpansRight(4, 2, "at the top");
    QScrollBar *bar = grid->verticalScrollBar();
    // The places are visited in this order on one grid, so each starts from the spans the place
    // before it left behind.
    const struct {
        const char *where;
        int value;
    } places[] = {{"in the middle", bar->maximum() / 2}, {"at the end", bar->maximum()}, {"a little back", bar->maximum() - 3000},
                  {"back at the top", 0}};
    for (const auto &place : places) {
        bar->setValue(place.value);
        expectShownSpansRight(4, 2, place.where);
    }
    // A reception's later garment, clicked where its date cell spans it, paints on the first line.
    EXPECT_EQ(grid->PaintedRecord(3, cxRecvDate), 0);
    // Two lines a garment: record 19999 is the second line of the last garment, which begins at
    // 19998.
    EXPECT_EQ(grid->PaintedRecord(19999, cxGoodName), 19998);
}

TEST_F(LaundryListGrid, AClickOnARecordPast65535IsHandedOnWhole)
{
    // The last record is 69999. Cut to 16 bits it would arrive as 69999 - 65536 = 4463, which the
    // check below would catch.
    show(longList(70000, 1, 1));
    ClickTarget target(model);
    grid->SetMessageTarget(&target);
    grid->scrollToBottom();
    const QModelIndex last = model.index(model.RecordCount() - 1, cxGoodName);
    const QRect cell = grid->visualRect(last);
    // A click outside the viewport would miss the cell, and the test would then fail only after
    // the long wait.
    ASSERT_TRUE(grid->viewport()->rect().contains(cell.center()));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // The message may come through the event loop, so the test waits up to ten seconds for the
    // record to leave -1.
    ASSERT_TRUE(WaitFor([&] { return target.record >= 0; }, 10000));
    EXPECT_EQ(target.record, 69999);
    EXPECT_EQ(target.column, int(cxGoodName));
}
