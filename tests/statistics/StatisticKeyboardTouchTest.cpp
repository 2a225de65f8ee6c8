// The statistics lists searched by touch: the customer's name typed on the on-screen keyboard of
// its box and a tag on the number keyboard, each opened by a tap on the box's keyboard glyph, and
// the rows the search then lists.
#include "StatisticShop.h"
#include "WaitFor.h"
#include "gui/FieldTouch.h"
#include "gui/Screenshot.h"

#include "statistics/uStatistic05.h"
#include "statistics/uStatistic06.h"
#include "statistics/uStatistic07.h"
#include "statistics/uStatisticForm.h"
#include "statistics/uStatisticGrid.h"
#include "statistics/uStatisticModel.h"

#include <QLineEdit>
#include <QMdiSubWindow>

#include <functional>

namespace {

// Joins the touch session with the filled statistics shop; the tests open a screen, tap its
// keyboard glyph, search, and compare the customer column's texts.
class StatisticKeyboardTouch : public FieldTouchSession
{
protected:
    void SetUp() override
    {
        FieldTouchSession::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so the failure has to be
        // asked for here before the shop is filled.
        if (HasFatalFailure())
            return;
        StatisticShop::Fill();
    }

    // Returns a plain QWidget so that one loop can drive three form classes; the caller casts it
    // to the class it needs.
    QWidget *Open(const QString &caption, const QString &formName)
    {
        return OpenScreen<QWidget>({QStringLiteral("매출현황"), caption}, formName);
    }
    // The customer numbers of the list's rows, as the grid shows them under "고객명".
    static QStringList Customers(TStatisticGrid *grid)
    {
        // The column is looked up by name and read through the display role, so the result holds
        // the text with its line break and number, in row order and with repeats: a customer
        // listed on two rows appears twice.
        TStatisticModel *model = grid->Model();
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->data(model->index(row, model->ColumnOf(QStringLiteral("cxCustomerName"))), Qt::DisplayRole).toString();
        return shown;
    }
    static QString Folder() { return ScreenSizeFolder(QStringLiteral("touch")); }
};

} // namespace

// Each list's name box, typed on the keyboard, narrows the search to that customer.
TEST_F(StatisticKeyboardTouch, TheNameTypedOnTheKeyboardOfEachListFindsThatCustomer)
{
    // One row for each screen. The functions cast the form with static_cast, which checks nothing
    // at run time, so the form name and the class in the casts must belong together.
    struct Case {
        const char *caption, *form;
        // The single letters tapped one after another, and the text the box must hold once they
        // are composed: ㅂ, ㅏ, ㄱ become 박. That is only the start of 박셋, so the second case also
        // shows that part of a name is enough.
        const char *jamos, *typed;
        // Sets the period before the search; the staying laundry case leaves it empty because it
        // sets no dates.
        std::function<void(QWidget *)> period;
        std::function<QLineEdit *(QWidget *)> box;
        std::function<QWidget *(QWidget *)> glyph, search;
        std::function<TStatisticGrid *(QWidget *)> grid;
        QStringList shown;
    };
    const Case cases[] = {
        {"고객별 결제이력", "fStatistic05", "ㄱㅣㅁㅎㅏㄴㅏ", "김하나",
         [](QWidget *f) {
             static_cast<TfStatistic05 *>(f)->edFrDate->setText(QStringLiteral("2025-12-31"));
             static_cast<TfStatistic05 *>(f)->edToDate->setText(QStringLiteral("2026-01-31"));
         },
         [](QWidget *f) { return static_cast<TfStatistic05 *>(f)->edCustomerName; },
         [](QWidget *f) { return static_cast<TfStatistic05 *>(f)->epCustomerName; },
         [](QWidget *f) { return static_cast<TfStatistic05 *>(f)->btnSearch01; },
         [](QWidget *f) { return static_cast<TfStatistic05 *>(f)->cxTable01; },
         {QStringLiteral("김하나\r\n(501)"), QStringLiteral("김하나\r\n(501)")}},
        {"카드결제 이력", "fStatistic06", "ㅂㅏㄱ", "박",
         [](QWidget *f) {
             static_cast<TfStatistic06 *>(f)->edFrDate->setText(QStringLiteral("2026-01-02"));
             static_cast<TfStatistic06 *>(f)->edToDate->setText(QStringLiteral("2026-01-02"));
         },
         [](QWidget *f) { return static_cast<TfStatistic06 *>(f)->edCustomerName; },
         [](QWidget *f) { return static_cast<TfStatistic06 *>(f)->epCustomerName; },
         [](QWidget *f) { return static_cast<TfStatistic06 *>(f)->btnSearch01; },
         [](QWidget *f) { return static_cast<TfStatistic06 *>(f)->cxTable01; },
         {QStringLiteral("박셋\r\n(503)")}},
        {"체류 세탁물", "fStatistic07", "ㅇㅣㄷㅜㄹ", "이둘", [](QWidget *) {},
         [](QWidget *f) { return static_cast<TfStatistic07 *>(f)->edCustomerName; },
         [](QWidget *f) { return static_cast<TfStatistic07 *>(f)->epCustomerName; },
         [](QWidget *f) { return static_cast<TfStatistic07 *>(f)->btnSearch01; },
         [](QWidget *f) { return static_cast<TfStatistic07 *>(f)->cxTable01; },
         {QStringLiteral("이둘\r\n(502)")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        QWidget *form = Open(QString::fromUtf8(c.caption), QString::fromLatin1(c.form));
        ASSERT_NE(form, nullptr);
        // Running() is reached through the common form class, and the cast gives null if the
        // opened widget is not one of its kind.
        auto *statistic = qobject_cast<TStatisticForm *>(form);
        ASSERT_NE(statistic, nullptr);
        // Nothing is typed while a search is still running, so the rows awaited below are not
        // mixed up with those of an earlier one.
        ASSERT_TRUE(WaitFor([&] { return !statistic->Running(); }, 10000));
        c.period(form);
        const QString jamos = QString::fromUtf8(c.jamos);
        // The letters are captured by value for the callback, and the macro ends the test if an
        // ASSERT inside the helper fails, which would otherwise only leave the helper.
        ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(c.glyph(form), kKeyboard, [jamos](QWidget *k) { TypeOnKeyboard(k, jamos, QString()); }));
        EXPECT_EQ(c.box(form)->text(), QString::fromUtf8(c.typed));
        Click(c.search(form));
        TStatisticGrid *grid = c.grid(form);
        // Running() alone could be false before the search has begun, so the wait also asks for
        // the exact rows; if they never come, the message prints those that were listed.
        EXPECT_TRUE(WaitFor([&] { return !statistic->Running() && Customers(grid) == c.shown; }, 10000))
            << Customers(grid).join(u'|').toStdString();
        Screenshot(Folder(), QStringLiteral("statistic_name_%1").arg(QString::fromLatin1(c.form)));
        form->close();
        // The loop goes on only when the closed screen is no longer found, so the next case does
        // not open beside it.
        ASSERT_TRUE(WaitFor([&] { return ShownScreen(QString::fromLatin1(c.form)) == nullptr; }, 10000));
    }
}

// The staying laundry's tag box takes the tag from the number keyboard: only its customer stays.
TEST_F(StatisticKeyboardTouch, TheTagTypedOnTheNumberKeyboardOfTheStayingLaundryFindsItsCustomer)
{
    // The cast gives null both for a screen that did not open and for one of another class, so one
    // check covers both.
    auto *form = qobject_cast<TfStatistic07 *>(Open(QStringLiteral("체류 세탁물"), QStringLiteral("fStatistic07")));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !form->Running(); }, 10000));
    // A first search without a tag must list three customers. The single row awaited after the
    // second search can then come only from the tag, not from a list that was that short already.
    Click(form->btnSearch01);
    ASSERT_TRUE(WaitFor([&] { return !form->Running() && form->Customers().size() == 3; }, 10000));
    // The number keyboard is a different one from that of the name box, so it has its own constant
    // and typing helper.
    ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(form->epTagNo, kNumberKeyboard,
                                             [](QWidget *k) { TypeOnNumberKeyboard(k, QStringLiteral("777"), QString()); }));
    EXPECT_EQ(form->edTagNo->text(), "777");
    Click(form->btnSearch01);
    // Both the row count and the text are compared, so a second customer left in the list fails
    // the test.
    EXPECT_TRUE(WaitFor([&] { return !form->Running() && Customers(form->cxTable01) == QStringList{QStringLiteral("김하나\r\n(501)")}; }, 10000))
        << Customers(form->cxTable01).join(u'|').toStdString();
    Screenshot(Folder(), QStringLiteral("statistic_staying_tag"));
}
