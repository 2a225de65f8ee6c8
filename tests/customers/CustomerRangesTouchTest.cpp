// The customer edit screen's numbers at their largest and one beyond, tapped on the number
// keyboard of each box over the real main window: the rate, the mileage and the balance. One
// beyond is refused with its message, the card stays open and the shop keeps what it had; the
// largest are stored.
#include "QtPrinters.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/FieldTouch.h"
#include "gui/Screenshot.h"

#include "customers/uCustomer01.h"
#include "customers/uCustomer04.h"
#include "customers/uCustomerData.h"
#include "customers/uCustomersLook.h"
#include "customers/uRowsGrid.h"
#include "foundation/uDBConnection.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uQueryRunner.h"

#include <QLineEdit>
#include <QMdiSubWindow>

#include <memory>

namespace {

using NumberRanges::kRate;
using NumberRanges::kScreenAmount;

// Puts one customer's edit card through a too-large and a largest value for each of three boxes,
// with real taps. Setup inserts the customer straight into the database, and its id then links the
// row found in the register, the card opened from it and the record read back. The order in the
// test matters: the largest values are only typed while the boxes are checked in turn, and one
// save at the end writes all three. Until that save the stored figures must therefore still be
// zero.
class CustomerRangesTouch : public FieldTouchPresenterSession
{
protected:
    void SetUp() override
    {
        FieldTouchPresenterSession::SetUp();
        // A fatal assertion in the base setup only leaves that function, so it has to be checked
        // here before the database is used.
        if (HasFatalFailure())
            return;
        CustomerCard::TCard card;
        card.Name = QStringLiteral("이다림");
        card.PhoneNo = QStringLiteral("01012345678");
        card.CustomerType = 1;
        id = CustomerCard::Insert(card, 0);
    }

    // Reads the record over a connection of its own, so the checks see what reached the database
    // and not what the card shows.
    TDBHashMap stored() const
    {
        TDBConnection c;
        c.DBOpen();
        return QueryRunner::Rows(c, QStringLiteral("Select * From Tb_Customer Where Id = :I"), {{"I", id}}).value(0);
    }
    // The register from the menu, its list searched, the customer's "수정" button touched.
    TfCustomer04 *OpenEditScreen()
    {
        OpenFromMenu({QStringLiteral("고객관리")});
        QMdiSubWindow *registerSub = ShownScreen(QStringLiteral("fCustomer01"));
        auto *reg = registerSub ? qobject_cast<TfCustomer01 *>(registerSub->widget()) : nullptr;
        if (!reg) {
            ADD_FAILURE() << "no customer register";
            return nullptr;
        }
        Click(reg->btnSearch);
        int row = -1;
        // The search may fill the list later, so the rows are scanned again on every poll until
        // the id turns up or ten seconds pass.
        WaitFor([&] {
            for (int r = 0; r < reg->Model->rowCount(); ++r)
                if (reg->Model->Row(r).GetInt("Id") == id)
                    row = r;
            return row >= 0;
        }, 10000);
        if (row < 0) {
            ADD_FAILURE() << "the customer is not listed";
            return nullptr;
        }
        const QModelIndex modify = reg->Model->index(row, reg->Model->ColumnOf("cxModiButton"));
        // The cell must be scrolled into view first, because the tap below is aimed at its visible
        // rectangle.
        reg->cxBand01->scrollTo(modify);
        Click(reg->cxBand01->viewport(), reg->cxBand01->visualRect(modify).center());
        ExpectScreenFillsTheArea(QStringLiteral("fCustomer04"));
        QMdiSubWindow *sub = ShownScreen(QStringLiteral("fCustomer04"));
        auto *card = sub ? qobject_cast<TfCustomer04 *>(sub->widget()) : nullptr;
        // Typing must wait for the customer's data, or a late load could replace the tapped
        // digits. A time-out is recorded as a failure, but the card is still returned.
        if (card && !WaitFor([&] { return card->edName->text() == QStringLiteral("이다림"); }, 5000))
            ADD_FAILURE() << "the card did not load";
        return card;
    }
    // The button belongs to the TEditBox around the line edit; an edit with another parent gives
    // nullptr.
    static QWidget *Glyph(QLineEdit *edit)
    {
        auto *box = qobject_cast<TEditBox *>(edit->parentWidget());
        return box ? box->button : nullptr;
    }
    // The digits tapped on the box's number keyboard.
    static void TypeInto(QLineEdit *edit, const QString &digits)
    {
        // Read afresh for every call, since the box may already hold an earlier entry, and without
        // the thousands commas, which are not typed digits.
        const QString start = edit->text().remove(u',');
        ASSERT_NO_FATAL_FAILURE(FieldTouchSession::TapFieldKeyboard(
            Glyph(edit), kNumberKeyboard, [&](QWidget *k) { TypeOnNumberKeyboard(k, digits, start); }));
    }

    qint64 id = 0;
};

} // namespace

TEST_F(CustomerRangesTouch, TheLargestRateMileageAndBalanceAreStoredAndOnesBeyondAreRefused)
{
    TfCustomer04 *card = OpenEditScreen();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->edMileage, nullptr);
    ASSERT_NE(card->edBalance, nullptr);
    struct Case
    {
        QLineEdit *edit;
        QString beyond, largest, refusal;
    };
    // The limits come from the same constants as the refusal texts, so changing a range moves the
    // tested values with it.
    const Case cases[] = {
        {card->edDiscountRate, QString::number(kRate.Max + 1), QString::number(kRate.Max), kRate.Refusal(QStringLiteral("할인율"))},
        {card->edMileage, QString::number(kScreenAmount.Max + 1), QString::number(kScreenAmount.Max),
         kScreenAmount.Refusal(QStringLiteral("마일리지"))},
        {card->edBalance, QString::number(kScreenAmount.Max + 1), QString::number(kScreenAmount.Max),
         kScreenAmount.Refusal(QStringLiteral("잔액장"))},
    };
    // One beyond: refused when typed or when saved, with nothing stored; then the largest.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        presenter->alerts.clear();
        ASSERT_NO_FATAL_FAILURE(TypeInto(c.edit, c.beyond));
        // A box may refuse while typing or only on saving. OK is pressed only when nothing was
        // said yet, so exactly one alert is expected either way.
        if (presenter->alerts.isEmpty())
            Click(card->btnOK);
        EXPECT_EQ(presenter->alerts, QStringList{c.refusal});
        // Fatal because the next steps go on using the card's widgets.
        ASSERT_NE(ShownScreen(QStringLiteral("fCustomer04")), nullptr) << "the card stays open";
        // All three columns are checked for every box. In the mileage round the rate box already
        // holds its largest value, yet the refused save must not store that either.
        const TDBHashMap row = stored();
        EXPECT_EQ(row.GetInt("Mileage"), 0);
        EXPECT_EQ(row.GetInt("Balance"), 0);
        EXPECT_EQ(row.GetDouble("Discount_Rate"), 0);
        presenter->alerts.clear();
        ASSERT_NO_FATAL_FAILURE(TypeInto(c.edit, c.largest));
        // Compared without commas, as the box may group the digits.
        EXPECT_EQ(c.edit->text().remove(u','), c.largest);
        EXPECT_TRUE(presenter->alerts.isEmpty()) << presenter->alerts.join(u'|').toStdString();
    }
    Screenshot(ScreenSizeFolder(QStringLiteral("ranges")), QStringLiteral("customer_card_largest"));
    Click(card->btnOK);
    // Both the alert and the closing of the card are awaited, so the record is read only after the
    // save has finished.
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && !ShownScreen(QStringLiteral("fCustomer04")); }, 10000))
        << presenter->alerts.join(u'|').toStdString();
    const TDBHashMap row = stored();
    EXPECT_EQ(row.GetDouble("Discount_Rate"), double(kRate.Max));
    EXPECT_EQ(row.GetInt("Mileage"), kScreenAmount.Max);
    EXPECT_EQ(row.GetInt("Balance"), kScreenAmount.Max);
}
