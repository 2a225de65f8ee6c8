// The event editor's price grid by touch: the remove-all cross of its band empties it and unticks
// every good; the service and kind boxes of the bands give every row their choice; the rate and
// an event price typed on the number keyboard a double tap on the cell opens; saved and read back
// from the shop's database.
#include "EventTouchSession.h"
#include "gui/Screenshot.h"

#include "events/uEventData.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "goods/uEditListGrid.h"
#include "uikit/uVoButton.h"

#include <QAbstractItemView>
#include <QComboBox>

using namespace EventData;

namespace {

class EventGridTouch : public EventTouchSession
{
protected:
    // A choice of a band's box as a finger makes it: the box touched, its item touched in the list.
    static void Choose(QComboBox *box, int item)
    {
        Click(box);
        QAbstractItemView *list = box->view();
        ASSERT_TRUE(WaitFor([list] { return list->isVisible(); }, 5000)) << "the box opened no list";
        const QModelIndex index = list->model()->index(item, 0);
        list->scrollTo(index);
        Click(list->viewport(), list->visualRect(index).center());
        ASSERT_TRUE(WaitFor([list] { return !list->isVisible(); }, 5000));
        ASSERT_EQ(box->currentIndex(), item);
    }
    static int TickedGoods(QTreeWidgetItem *group)
    {
        int ticked = 0;
        for (int i = 0; i < group->childCount(); ++i)
            ticked += group->child(i)->checkState(0) == Qt::Checked ? 1 : 0;
        return ticked;
    }
};

} // namespace

TEST_F(EventGridTouch, TheBandsRemoveAllAndChoicesAndTheCellPadsEditEveryRowAsTouched)
{
    TfEvent01 *screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenEditor(screen));
    TfrmEventRegister *editor = screen->frmEventRegister;
    ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(editor->btnKeyboard, kKeyboard,
                                             [](QWidget *k) { TypeOnKeyboard(k, QStringLiteral("ㅅㅔㅌㅡ"), QString()); }));
    ASSERT_NO_FATAL_FAILURE(PickPeriod(editor, 0));

    // The first group ticked, then every row taken away with the band's cross.
    QTreeWidgetItem *group = editor->cxTreeList1->topLevelItem(0)->child(0);
    ASSERT_NE(group, nullptr);
    const int goods = group->childCount();
    ASSERT_GE(goods, 2);
    Tick(editor->cxTreeList1, group);
    ASSERT_TRUE(WaitFor([&] { return editor->model->Count() == goods; }, 10000));
    ASSERT_TRUE(editor->btnRemoveAll->isVisible());
    Click(editor->btnRemoveAll);
    EXPECT_EQ(editor->model->Count(), 0) << "rows left after the band's cross";
    EXPECT_EQ(TickedGoods(group), 0) << "goods still ticked after the band's cross";
    Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("event_grid_removed_all"));
    Tick(editor->cxTreeList1, group);
    ASSERT_TRUE(WaitFor([&] { return editor->model->Count() == goods; }, 10000));

    // The rate of the first row on its cell's number keyboard, then every row water washed and
    // priced by amounts from the bands' boxes, the second row's event price on its cell's keyboard.
    TEditListGrid *grid = editor->cxBand01;
    const QString rate = grid->model()->index(0, TfrmEventRegister::cxDiscountRate).data(Qt::EditRole).toString();
    ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(grid, 0, TfrmEventRegister::cxDiscountRate, kNumberKeyboard,
                                             [rate](QWidget *k) { TypeOnNumberKeyboard(k, QStringLiteral("15"), rate); }, false));
    ASSERT_EQ(editor->model->At(0).Discount_Rate, 15);
    const int water = editor->cbServiceCode->findData(QStringLiteral("01"));
    ASSERT_GT(water, 0);
    ASSERT_NO_FATAL_FAILURE(Choose(editor->cbServiceCode, water));
    ASSERT_NO_FATAL_FAILURE(Choose(editor->cbDiscountDiv, editor->cbDiscountDiv->findData(kKindPrice)));
    for (int row = 0; row < goods; ++row) {
        SCOPED_TRACE(row);
        const TEventGoodRow r = editor->model->At(row);
        EXPECT_EQ(r.Service_Code, "01");
        EXPECT_EQ(r.Discount_Div, kKindPrice);
        const GoodPrices::TGoodPriceRow *good = FindGood(editor->Tree(), r.Good_Group_Idx, r.Good_Idx);
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(r.Charge[0], good->Charge[size_t(GoodPrices::PriceIndex(0, QStringLiteral("01")))]) << "the water wash price";
    }
    const QString price = grid->model()->index(1, TfrmEventRegister::cxDiscountCharge01).data(Qt::EditRole).toString();
    ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(grid, 1, TfrmEventRegister::cxDiscountCharge01, kNumberKeyboard,
                                             [price](QWidget *k) { TypeOnNumberKeyboard(k, QStringLiteral("9000"), price); }, false));
    ASSERT_EQ(editor->model->At(1).DCharge[0], 9000);
    const qint64 rated = editor->model->At(0).Good_Idx, priced = editor->model->At(1).Good_Idx;
    Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("event_grid_touched"));

    Click(editor->btnOk);
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && screen->cxPageControl1->currentIndex() == 0; }, 10000))
        << presenter->alerts.join(u'|').toStdString();
    EXPECT_TRUE(presenter->alerts.last().startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다.")));
    TDBConnection c;
    c.DBOpen();
    const TDBHashMapList details = QueryRunner::Rows(c, QStringLiteral("Select * From Tb_Event_Detail"), {});
    ASSERT_EQ(details.size(), goods);
    for (const TDBHashMap &d : details) {
        SCOPED_TRACE(d.GetInt("Good_Idx"));
        EXPECT_EQ(d.GetString("Service_Code"), "01");
        EXPECT_EQ(d.GetInt("Discount_Div"), kKindPrice);
        if (d.GetInt("Good_Idx") == rated)
            EXPECT_EQ(d.GetInt("Discount_Rate"), 15);
        if (d.GetInt("Good_Idx") == priced)
            EXPECT_EQ(d.GetInt("DCharge01"), 9000);
    }
}
