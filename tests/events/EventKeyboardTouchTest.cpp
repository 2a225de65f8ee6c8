// The event editor typed by touch: the event's name on the on-screen keyboard of its glyph, the
// rate and the minimum charge on the number keyboard of each box's glyph or of a double tap on the
// box; saved and read back from the shop's database.
#include "EventTouchSession.h"
#include "gui/GridChecks.h"
#include "gui/Screenshot.h"

#include "events/uEventData.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "goods/uEditListGrid.h"
#include "uikit/uVoButton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

using EventKeyboardTouch = EventTouchSession;

TEST_F(EventKeyboardTouch, AnEventsNameRateAndMinimumTypedOnTheKeyboardsAreSaved)
{
    TfEvent01 *screen = nullptr;
    int goods = 0;
    ASSERT_NO_FATAL_FAILURE(OpenEditorWithGoods(screen, goods));
    TfrmEventRegister *editor = screen->frmEventRegister;

    // The rate and the least amount on the number keyboard of each box's glyph; then the rate
    // again from a double tap on its box.
    const struct {
        QLineEdit *box;
        const char *glyph;
        const char *typed;
    } numbers[] = {{editor->edDiscountRate, "btnDiscountRateKeyboard", "20"},
                   {editor->edMinCharge, "btnMinChargeKeyboard", "15000"},
                   {editor->edDiscountRate, nullptr, "30"}};
    for (const auto &n : numbers) {
        SCOPED_TRACE(n.glyph ? n.glyph : "a double tap");
        const QString start = n.box->text();
        const auto type = [&](QWidget *k) { TypeOnNumberKeyboard(k, QString::fromLatin1(n.typed), start); };
        if (n.glyph) {
            auto *glyph = editor->findChild<TVoButton *>(QLatin1String(n.glyph));
            ASSERT_NE(glyph, nullptr) << "no glyph beside the box";
            EXPECT_TRUE(glyph->parentWidget() == n.box->parentWidget() && n.box->parentWidget()->rect().contains(glyph->geometry()))
                << "the glyph stands whole in the box's bar";
            EXPECT_FALSE(glyph->geometry().intersects(n.box->geometry())) << "the glyph covers the box";
            ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(glyph, kNumberKeyboard, type));
        } else {
            bool typed = false;
            WhenModalShows(kNumberKeyboard, [&](QWidget *k) {
                type(k);
                typed = true;
            });
            DoubleTap(n.box, n.box->rect().center());
            ASSERT_TRUE(WaitFor([&] { return typed && QApplication::activeModalWidget() == nullptr; }, 5000)) << "no number keyboard";
        }
        EXPECT_EQ(n.box->text().remove(u','), QString::fromLatin1(n.typed));
    }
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
        EXPECT_EQ(editor->edMinCharge->text().remove(u','), beyond ? QString(minStart).remove(u',') : typed);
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
    ASSERT_NO_FATAL_FAILURE(OpenEditorWithGoods(screen, goods));
    TfrmEventRegister *editor = screen->frmEventRegister;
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
    EXPECT_TRUE(WaitFor([&] { return bool(GridChecks::TextsShowWhole(grid, {column})); }, 5000))
        << GridChecks::TextsShowWhole(grid, {column}).message();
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
