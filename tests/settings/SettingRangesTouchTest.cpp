// The numbers of the shop's settings at the ends of their ranges, entered where the owner enters
// them through the real main window: the customer types' rate on the number keyboard of its cell
// and by keys into the cell, the shop settings' release days, mileage rates and wardrobe count by
// keys into their fields. The largest of each is stored; one beyond is refused with the message
// naming its range, and the database keeps what it had.
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "settings/uCustomerTypeSetting.h"
#include "settings/uSystemConfig.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

QString folder() { return ScreenSizeFolder(QStringLiteral("ranges")); }

// Reads through a connection of its own, so a check sees what the database holds and not what a
// screen still shows. value(0) gives a default-built map when the query finds no row, where an
// index would run out of range.
TDBHashMap row(const QString &sql)
{
    TDBConnection c;
    c.DBOpen();
    return QueryRunner::Rows(c, sql, {}).value(0);
}

class SettingRanges : public TouchSession
{
protected:
    void SetUp() override
    {
        TouchSession::SetUp();
        presenter = std::make_unique<RecordingPresenter>();
    }
    void TearDown() override
    {
        // The recorder goes before the session it was created on top of, the reverse of SetUp.
        presenter.reset();
        TouchSession::TearDown();
    }
    TfSystemConfig *OpenConfig()
    {
        return OpenScreen<TfSystemConfig>({QStringLiteral("환경설정"), QStringLiteral("기본환경 설정")}, QStringLiteral("fSystemConfig"));
    }
    // A tap on the field, which selects what it holds, then the keys of the text.
    static void TypeInto(QLineEdit *field, const QString &text)
    {
        Click(field, field->rect().center());
        // An ASSERT in this helper ends just the helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(WaitFor([field] { return field->hasFocus(); }, 5000)) << field->objectName().toStdString();
        // With the old text selected the first key replaces it; otherwise the new digits would
        // join the old ones.
        field->selectAll();
        // The keys go in one by one, so the field reacts to each intermediate text. toLatin1 gives
        // 0 for a character outside Latin-1, so the text must stay within it.
        for (const QChar key : text)
            QTest::keyClick(field, key.toLatin1());
    }

    std::unique_ptr<RecordingPresenter> presenter;
};

} // namespace

TEST_F(SettingRanges, ACustomerTypesRateIsAtMost99999OnItsNumberKeyboardAndByKeys)
{
    TfSystemConfig *config = OpenConfig();
    ASSERT_NE(config, nullptr);
    const QString refusal = QStringLiteral("고객할인율 입력 오류입니다.\\n고객할인율은 0 ~ 99,999 사이로 입력하시기 바랍니다.");
    // Set as the last step of the handler. A failed ASSERT in there leaves the lambda but not the
    // test, and this flag is how the test notices.
    bool saved = false;
    WhenModalShows(QStringLiteral("fCustomerTypeSetting"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<TfCustomerTypeSetting *>(modal);
        ASSERT_NE(dialog, nullptr);
        // The count before the tap is the index of the row that the tap appends: with 3 rows the
        // new one is row 3. Inside the handler this name hides the row() helper, which the query
        // at the end of the test calls.
        const int row = dialog->grdType->rowCount();
        Click(dialog->btnAdd);
        ASSERT_EQ(dialog->grdType->rowCount(), row + 1);
        // The six letters combine into the two syllables of 단골, the name by which the stored row
        // is looked up at the end.
        ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(dialog->grdType, row, TfCustomerTypeSetting::colName, QStringLiteral("fKeyboard"),
                                                 [](QWidget *keyboard) { TypeNameOnKeyboard(keyboard, QStringLiteral("ㄷㅏㄴㄱㅗㄹ")); }));
        // Fetches the item anew at each call, so the same lambda serves before and after every
        // edit.
        const auto rate = [&] { return dialog->grdType->item(row, TfCustomerTypeSetting::colRate)->data(Qt::EditRole).toLongLong(); };
        // The last argument goes with what the cell holds when the keypad opens: 0 in a fresh row
        // here, 99999 at the next opening.
        ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(dialog->grdType, row, TfCustomerTypeSetting::colRate, QStringLiteral("fNumberKeyboard"),
                                                 [](QWidget *keypad) { TypeOnNumberKeyboard(keypad, QStringLiteral("99999"), QStringLiteral("0")); }));
        EXPECT_EQ(rate(), 99999);
        EXPECT_TRUE(presenter->alerts.isEmpty()) << presenter->alerts.join(u'|').toStdString();
        // One beyond on the keyboard: refused, the cell keeps its rate.
        ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(dialog->grdType, row, TfCustomerTypeSetting::colRate, QStringLiteral("fNumberKeyboard"),
                                                 [](QWidget *keypad) { TypeOnNumberKeyboard(keypad, QStringLiteral("100000"), QStringLiteral("99999")); }));
        // Comparing the whole list also proves that the refusal was told once and nothing else
        // was.
        EXPECT_EQ(presenter->alerts, QStringList{refusal});
        EXPECT_EQ(rate(), 99999);
        // By keys into the cell: a sixth digit is refused with the same message.
        presenter->alerts.clear();
        const QModelIndex cell = dialog->grdType->model()->index(row, TfCustomerTypeSetting::colRate);
        // visualRect is in the viewport's coordinates, so the tap has to go to the viewport and
        // not to the table. This way in opens an editor inside the cell instead of the number
        // keyboard.
        DoubleTap(dialog->grdType->viewport(), dialog->grdType->visualRect(cell).center());
        ASSERT_TRUE(WaitFor([&] { return dialog->grdType->indexWidget(cell) != nullptr; }, 3000)) << "no editor on the cell";
        auto *editor = qobject_cast<QLineEdit *>(dialog->grdType->indexWidget(cell));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // Five digits make 12345, which is in range. The sixth would make 123456, so it is dropped
        // and raises the one message expected below.
        for (const char key : {'1', '2', '3', '4', '5', '6'})
            QTest::keyClick(editor, key);
        EXPECT_EQ(editor->text(), QStringLiteral("12345"));
        EXPECT_EQ(presenter->alerts, QStringList{refusal});
        // Esc ends the edit without committing, so the 12345 in the editor must not replace the
        // 99999 in the cell.
        QTest::keyClick(editor, Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([&] { return dialog->grdType->indexWidget(cell) == nullptr; }, 3000));
        EXPECT_EQ(rate(), 99999);
        Screenshot(folder(), QStringLiteral("customer_type_rate_largest"));
        // Emptied so that the first alert read after the dialog closes is the answer to the save.
        presenter->alerts.clear();
        Click(dialog->btnSave);
        saved = true;
    });
    // The handler above has to be registered before this tap, since it runs while the tap is still
    // being handled; saved is checked straight after.
    Click(config->btnCustomerTypeSetting);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    EXPECT_TRUE(presenter->alerts.value(0).startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << presenter->alerts.join(u'|').toStdString();
    EXPECT_EQ(row(QStringLiteral("Select Discount_Rate From Tb_Customer_Type Where Name = '단골'")).GetDouble("Discount_Rate"), 99999);
}

TEST_F(SettingRanges, TheShopSettingsNumbersAreStoredUpToTheirLargestAndRefusedBeyondIt)
{
    TfSystemConfig *config = OpenConfig();
    ASSERT_NE(config, nullptr);
    // The fields are pointers to members, not to widgets, because the table is used on two
    // screens: the one that saves and the one opened after it.
    const struct {
        QLineEdit *TfSystemConfig::*field;
        const char *column;
        const char *largest;
        // The values go over the range in different ways: 1000 by one, 100.5 by a fraction, and
        // 3000000000 is also more than a signed 32-bit integer can hold (2147483647).
        const char *beyond;
        const char *refusal;
    } cases[] = {
        {&TfSystemConfig::edReleaseDay, "Release_Day", "999", "1000", "출고예정일 입력 오류입니다.\\n출고예정일은 0 ~ 999 사이로 입력하시기 바랍니다."},
        {&TfSystemConfig::edCashSaveRate, "Cash_Save_Rate", "100", "100.5", "현금 적립률 입력 오류입니다.\\n현금 적립률은 0 ~ 100 사이로 입력하시기 바랍니다."},
        {&TfSystemConfig::edCardSaveRate, "Card_Save_Rate", "100", "1000000", "카드 적립률 입력 오류입니다.\\n카드 적립률은 0 ~ 100 사이로 입력하시기 바랍니다."},
        {&TfSystemConfig::edWadrobeCount, "Wadrobe_Count", "99999", "3000000000", "옷장갯수 입력 오류입니다.\\n옷장갯수는 0 ~ 99,999 사이로 입력하시기 바랍니다."},
    };
    Click(config->btnMileageDiv1); // the mileage rates are shown while mileage accrues
    for (const auto &c : cases)
        ASSERT_NO_FATAL_FAILURE(TypeInto(config->*c.field, QString::fromLatin1(c.largest)));
    Screenshot(folder(), QStringLiteral("shop_settings_largest"));
    Click(config->btnSave);
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty(); }, 10000));
    EXPECT_TRUE(presenter->alerts.last().startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << presenter->alerts.join(u'|').toStdString();
    const QString stored = QStringLiteral("Select * From Tb_SystemConfig");
    // The column is compared as a number, so its text form does not matter; whole numbers of this
    // size are exact in a double.
    for (const auto &c : cases)
        EXPECT_EQ(row(stored).GetDouble(c.column), QString::fromLatin1(c.largest).toDouble()) << c.column;

    config = OpenConfig();
    ASSERT_NE(config, nullptr);
    // Becomes null if the screen is destroyed, so the loop can notice that before it uses config
    // again.
    const QPointer<TfSystemConfig> open(config);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ((config->*c.field)->text(), QString::fromLatin1(c.largest)) << "the screen shows what was stored";
        ASSERT_NO_FATAL_FAILURE(TypeInto(config->*c.field, QString::fromLatin1(c.beyond)));
        // Emptied after the typing and just before the save, so the comparison below sees the
        // save's own message and no earlier one.
        presenter->alerts.clear();
        Click(config->btnSave);
        ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty(); }, 10000));
        EXPECT_EQ(presenter->alerts, QStringList{QString::fromUtf8(c.refusal)});
        ASSERT_TRUE(open) << "the screen saved the value beyond its range and closed";
        EXPECT_TRUE((config->*c.field)->hasFocus()) << "the field beyond its range takes the focus";
        if (QByteArray(c.column) == "Wadrobe_Count")
            Screenshot(folder(), QStringLiteral("shop_settings_beyond"));
        // All the columns are read after each refusal, not just the refused one, so a save that
        // wrote some fields before it stopped would show.
        for (const auto &kept : cases)
            EXPECT_EQ(row(stored).GetDouble(kept.column), QString::fromLatin1(kept.largest).toDouble()) << kept.column << " kept";
        // Puts the valid value back. Otherwise the next save would meet two fields out of range,
        // and the expected message and focus would no longer be certain.
        ASSERT_NO_FATAL_FAILURE(TypeInto(config->*c.field, QString::fromLatin1(c.largest)));
    }
}
