// The event editor typed by touch: the event's name on the on-screen keyboard of its glyph, the
// rate and the minimum charge on the number keyboard of each box's glyph or of a double tap on the
// box; saved and read back from the shop's database.
#include "EventTouchSession.h"
#include "gui/Screenshot.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "uikit/uVoButton.h"

#include <QLineEdit>

using EventKeyboardTouch = EventTouchSession;

TEST_F(EventKeyboardTouch, AnEventsNameRateAndMinimumTypedOnTheKeyboardsAreSaved)
{
    TfEvent01 *screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenEditor(screen));
    TfrmEventRegister *editor = screen->frmEventRegister;

    ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(editor->btnKeyboard, kKeyboard,
                                             [](QWidget *k) { TypeOnKeyboard(k, QStringLiteral("ㅂㅗㅁ ㅅㅔㅇㅣㄹ"), QString()); }));
    EXPECT_EQ(editor->edEventName->text(), "봄 세일");

    // The period from the calendar the start date opens, the goods of the first group checked.
    ASSERT_NO_FATAL_FAILURE(PickPeriod(editor, 7));
    QTreeWidgetItem *group = editor->cxTreeList1->topLevelItem(0)->child(0);
    ASSERT_NE(group, nullptr);
    Tick(editor->cxTreeList1, group);
    const int goods = group->childCount();
    ASSERT_TRUE(WaitFor([&] { return goods > 0 && editor->model->Count() == goods; }, 10000));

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
    EXPECT_EQ(event.GetInt("Minimun_Amount"), 15000);
    EXPECT_EQ(QueryRunner::Scalar(c, QStringLiteral("Select Count(*) From Tb_Event_Detail Where Discount_Rate = 30"), {}).toInt(), goods);
}
