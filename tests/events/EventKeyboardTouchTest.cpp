// The event editor typed by touch: the event's name on the on-screen keyboard of its glyph, the
// rate and the minimum charge on the number keyboard a double tap on each box opens (the largest
// minimum, one beyond it refused); saved and read back from the shop's database.
#include "QtPrinters.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/FieldTouch.h"
#include "gui/Screenshot.h"

#include "events/uEvent01.h"
#include "events/uEventData.h"
#include "events/uEventRegisterFrame.h"
#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "goods/uEditListGrid.h"
#include "uikit/uCalendar02.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

class EventKeyboardTouch : public FieldTouchSession
{
protected:
    void SetUp() override
    {
        FieldTouchSession::SetUp();
        if (HasFatalFailure())
            return;
        presenter = std::make_unique<RecordingPresenter>();
    }
    void TearDown() override
    {
        presenter.reset();
        FieldTouchSession::TearDown();
    }
    static QString Today(int days = 0) { return ClockToday().addDays(days).toString(QStringLiteral("yyyy-MM-dd")); }

    // The event screen's editor page with a name typed on the keyboard, the coming week from the
    // calendar and the goods of the first group checked; their number in `goods`.
    TfrmEventRegister *OpenEditorWithGoods(TfEvent01 *&screen, int &goods)
    {
        screen = OpenScreen<TfEvent01>({QStringLiteral("이벤트관리")}, QStringLiteral("fEvent01"));
        if (!screen)
            return nullptr;
        TfrmEventRegister *editor = screen->frmEventRegister;
        if (!WaitFor([&] { return editor->cxTreeList1->topLevelItemCount() == 1; }, 10000))
            return nullptr;
        QTabBar *tabs = screen->cxPageControl1->tabBar();
        Click(tabs, tabs->tabRect(1).center());
        if (!WaitFor([&] { return screen->cxPageControl1->currentIndex() == 1; }, 10000))
            return nullptr;
        TapFieldKeyboard(editor->btnKeyboard, kKeyboard,
                         [](QWidget *k) { TypeOnKeyboard(k, QStringLiteral("ㅂㅗㅁ ㅅㅔㅇㅣㄹ"), QString()); });
        EXPECT_EQ(editor->edEventName->text(), "봄 세일");
        bool dated = false;
        WhenModalShows(QStringLiteral("fCalendar02"), [&](QWidget *modal) {
            auto *calendar = qobject_cast<TfCalendar02 *>(modal);
            ASSERT_NE(calendar, nullptr);
            calendar->SetData(Today(), Today(7));
            Click(calendar->btnOk);
            dated = true;
        });
        Click(editor->edFrDate);
        if (!WaitFor([&] { return dated && editor->edToDate->text() == Today(7); }, 10000))
            return nullptr;
        QTreeWidgetItem *group = editor->cxTreeList1->topLevelItem(0)->child(0);
        if (!group)
            return nullptr;
        editor->cxTreeList1->scrollToItem(group);
        Click(editor->cxTreeList1->viewport(), editor->cxTreeList1->visualItemRect(group).center());
        editor->cxTreeList1->setFocus();
        QTest::keyClick(editor->cxTreeList1->viewport(), Qt::Key_Space);
        goods = group->childCount();
        return WaitFor([&] { return goods > 0 && editor->model->Count() == goods; }, 10000) ? editor : nullptr;
    }

    std::unique_ptr<RecordingPresenter> presenter;
};

} // namespace

TEST_F(EventKeyboardTouch, AnEventsNameRateAndMinimumTypedOnTheKeyboardsAreSaved)
{
    TfEvent01 *screen = nullptr;
    int goods = 0;
    TfrmEventRegister *editor = OpenEditorWithGoods(screen, goods);
    ASSERT_NE(editor, nullptr) << "no editor with the first group's goods";

    const QString rateStart = editor->edDiscountRate->text();
    bool rated = false;
    WhenModalShows(kNumberKeyboard, [&](QWidget *k) {
        TypeOnNumberKeyboard(k, QStringLiteral("30"), rateStart);
        rated = true;
    });
    DoubleTap(editor->edDiscountRate, editor->edDiscountRate->rect().center());
    ASSERT_TRUE(WaitFor([&] { return rated && QApplication::activeModalWidget() == nullptr; }, 5000)) << "no number keyboard from the rate";
    EXPECT_EQ(editor->edDiscountRate->text(), "30");
    EXPECT_EQ(editor->model->At(0).Discount_Rate, 30) << "the rate goes to every good";

    // The minimum: one beyond the amounts refused with its message, then the largest.
    const QString minStart = editor->edMinCharge->text();
    for (const QString &typed : {QStringLiteral("1000000000"), QStringLiteral("999999999")}) {
        SCOPED_TRACE(typed.toStdString());
        presenter->alerts.clear();
        bool charged = false;
        WhenModalShows(kNumberKeyboard, [&](QWidget *k) {
            TypeOnNumberKeyboard(k, typed, minStart);
            charged = true;
        });
        DoubleTap(editor->edMinCharge, editor->edMinCharge->rect().center());
        ASSERT_TRUE(WaitFor([&] { return charged && QApplication::activeModalWidget() == nullptr; }, 5000)) << "no number keyboard from the minimum";
        const bool beyond = typed.size() > 9;
        EXPECT_EQ(editor->edMinCharge->text().remove(u','), beyond ? minStart : typed);
        EXPECT_EQ(presenter->alerts, beyond ? QStringList{QStringLiteral("최소금액 입력 오류입니다.\\n최소금액은 0 ~ 999,999,999 사이로 입력하시기 바랍니다.")}
                                            : QStringList());
    }
    Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("event_typed"));

    Click(editor->btnOk);
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && screen->cxPageControl1->currentIndex() == 0; }, 10000))
        << presenter->alerts.join(u'|').toStdString();
    EXPECT_TRUE(presenter->alerts.last().startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << presenter->alerts.join(u'|').toStdString();
    TDBConnection c;
    c.DBOpen();
    const TDBHashMap event = QueryRunner::Rows(c, QStringLiteral("Select * From Tb_Event"), {}).value(0);
    EXPECT_EQ(event.GetString("Name"), "봄 세일");
    EXPECT_EQ(event.GetInt("Discount_Rate"), 30);
    EXPECT_EQ(event.GetInt("Minimun_Amount"), 999'999'999);
    EXPECT_EQ(QueryRunner::Scalar(c, QStringLiteral("Select Count(*) From Tb_Event_Detail Where Discount_Rate = 30"), {}).toInt(), goods);
}

// An event price is an amount the shop prints: the pad of its cell takes the largest, 999,999,999,
// which the event saves, and refuses one more digit with the amounts' message, the cell keeping
// its price.
TEST_F(EventKeyboardTouch, AnEventPriceOnThePadIsAtMostTheLargestAmountAndOneBeyondIsRefused)
{
    TfEvent01 *screen = nullptr;
    int goods = 0;
    TfrmEventRegister *editor = OpenEditorWithGoods(screen, goods);
    ASSERT_NE(editor, nullptr) << "no editor with the first group's goods";
    // Every row priced by amounts: "가격" tapped in the kind box over the grid.
    QComboBox *kind = editor->cbDiscountDiv;
    Click(kind);
    ASSERT_TRUE(WaitFor([&] { return kind->view()->isVisible(); }, 5000)) << "the kind box did not open";
    const QModelIndex price = kind->model()->index(kind->findText(QStringLiteral("가격")), 0);
    Click(kind->view()->viewport(), kind->view()->visualRect(price).center());
    ASSERT_TRUE(WaitFor([&] { return editor->model->At(0).Discount_Div == EventData::kKindPrice; }, 10000));

    // A double tap on the cell opens its pad at once.
    TEditListGrid *grid = editor->cxBand01;
    const int column = TfrmEventRegister::cxDiscountCharge01;
    const QString start = QString::number(editor->model->At(0).DCharge[0]);
    ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(grid, 0, column, kNumberKeyboard, [&](QWidget *keypad) {
        TypeOnNumberKeyboard(keypad, QStringLiteral("999999999"), start);
    }, false));
    ASSERT_TRUE(WaitFor([&] { return editor->model->At(0).DCharge[0] == 999'999'999; }, 5000)) << editor->model->At(0).DCharge[0];
    presenter->alerts.clear();
    ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(grid, 0, column, kNumberKeyboard, [&](QWidget *keypad) {
        TypeOnNumberKeyboard(keypad, QStringLiteral("1000000000"), QStringLiteral("999999999"));
    }, false));
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty(); }, 5000)) << "ten digits were taken without a word";
    EXPECT_EQ(presenter->alerts.last(), QStringLiteral("이벤트금액 입력 오류입니다.\\n이벤트금액은 0 ~ 999,999,999 사이로 입력하시기 바랍니다."));
    EXPECT_EQ(editor->model->At(0).DCharge[0], 999'999'999) << "the cell keeps its price";
    Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("event_price_largest"));

    const qint64 good = editor->model->At(0).Good_Idx;
    Click(editor->btnOk);
    ASSERT_TRUE(WaitFor([&] { return presenter->alerts.size() >= 2 && screen->cxPageControl1->currentIndex() == 0; }, 10000))
        << presenter->alerts.join(u'|').toStdString();
    EXPECT_TRUE(presenter->alerts.last().startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << presenter->alerts.join(u'|').toStdString();
    TDBConnection c;
    c.DBOpen();
    EXPECT_EQ(QueryRunner::Scalar(c, QStringLiteral("Select Max(DCharge01) From Tb_Event_Detail Where Good_Idx = :Good_Idx"),
                                  {{QStringLiteral("Good_Idx"), good}}).toLongLong(), 999'999'999);
    EXPECT_EQ(QueryRunner::Scalar(c, QStringLiteral("Select Count(*) From Tb_Event_Detail Where DCharge01 > 999999999"), {}).toInt(), 0);
}
