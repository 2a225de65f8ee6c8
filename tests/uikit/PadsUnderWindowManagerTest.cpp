// Every number pad of the program under a window manager that places, frames and activates its
// windows in its own time (openbox on a server of the test's own): each pad opened fifty times
// through the real main window, its keys tapped through the X server as soon as it shows, as a
// finger does; every opening must take every tap.
#include "OwnDisplay.h"
#include "../orders/reception/ReceptionCellTouch.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"

#include "customers/uCustomer01.h"
#include "customers/uCustomer02.h"
#include "customers/uCustomersLook.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "orders/reception/uChargePadDialog.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uGoodCountInputKeyboard.h"
#include "orders/reception/uGoodsPanel.h"
#include "orders/reception/uLaundry01.h"
#include "orders/reception/uLaundryRegisterFrame.h"
#include "orders/reception/uReceptionGrid.h"
#include "orders/reception/uReceptionLook.h"
#include "orders/transactions/uPaymentInfo01.h"
#include "uikit/uVoDialog.h"
#include "uikit/uVoEditPanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTimer>

#include <functional>

namespace {

constexpr int kOpenings = 50;
// Two different digits, so a lost tap, a doubled one or a swapped order all change the ending that
// is looked for.
const QString kTyped = QStringLiteral("47");

QString folder() { return QStringLiteral("pads-window-manager"); }

// A number pad as the test finds it in its dialog: the keys and the field they type into.
struct TPad
{
    // Must be the object name of the form whose class the two functions cast to, as they use the
    // cast's result without checking it. They get the modal anew at each opening and keep no
    // pointer to a pad that has closed.
    QString formName;
    std::function<TfKeyPad *(QWidget *modal)> keys;
    std::function<QLineEdit *(QWidget *modal)> field;
};

const TPad kNumberKeyboard{QStringLiteral("fNumberKeyboard"),
                           [](QWidget *m) { return qobject_cast<TfNumberKeyboard *>(m)->fNumPad; },
                           [](QWidget *m) { return qobject_cast<TfNumberKeyboard *>(m)->edInput; }};

// Drops separators and other signs, so the typed digits can be compared however the field formats
// them: "1,047" gives "1047", which ends with 47.
QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

// Taps the keys of the captions where the X server shows them, one after the other at once.
void TapThroughServer(QWidget *modal, TfKeyPad *pad, const QString &captions)
{
    // The moves and clicks for all the keys are gathered into one xdotool run, so no start of a
    // process lies between two taps and they follow each other as closely as the server allows.
    QStringList arguments;
    for (const QChar caption : captions) {
        TVoButton *key = pad->Key(QString(caption));
        ASSERT_NE(key, nullptr) << QString(caption).toStdString();
        // The key's centre in the modal's own coordinates, because mousemove with --window counts
        // from that window's corner. The tap thus lands on the key wherever the window manager has
        // put the window. The click that follows is button 1, the left one.
        const QPoint at = key->mapTo(modal, key->rect().center());
        arguments << QStringLiteral("mousemove") << QStringLiteral("--window") << QString::number(modal->winId())
                  << QString::number(at.x()) << QString::number(at.y()) << QStringLiteral("click") << QStringLiteral("1");
    }
    Xdotool(arguments);
}

} // namespace

class PadsUnderWindowManager : public TouchSession
{
protected:
    void SetUp() override
    {
        TouchSession::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before going on without a session.
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(Xdotool({QStringLiteral("version")}).isEmpty()) << "xdotool is missing (scripts/install-deps)";
        // The settings and customer 501 are in place before a test opens its first screen.
        // ReceptionWithACoat searches for this customer by name and waits for this very id.
        gSystemConfig.ScreenDesign = 0;
        gSystemConfig.PayAlert01 = gSystemConfig.PayAlert02 = 0;
        gSystemConfig.PayDiv = 0;
        TDBConnection db;
        db.DBOpen();
        QueryRunner::Exec(db, QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Status, Stay_Count, Complete_Count)"
                                             " Values (501, '홍길동', '01055556666', 0, 0, 0)"));
    }
    void TearDown() override
    {
        // The coat is taken off the grid while the reception still exists, so this comes before
        // the base TearDown. Reception() is null for a test that never opened that screen.
        if (TfrmLaundryRegisterFrame *frame = Reception())
            frame->Table01Clear();
        TouchSession::TearDown();
    }

    // Opens the pad kOpenings times with `open`; each time, as soon as it is on the screen, its
    // keys are tapped and its field read, then its closing glyph tapped. The openings (counted
    // from 1) whose field did not take the taps; the first is pictured.
    static QList<int> OpenAndTap(const TPad &pad, const QString &name, const std::function<void()> &open)
    {
        QList<int> missed;
        for (int opening = 1; opening <= kOpenings; ++opening) {
            bool shown = false;
            // The watch is set before open() is called, since open() may stay inside the pad's
            // modal loop until the pad is closed. The handler does the whole opening: tap, wait,
            // picture, close.
            WhenModalShows(pad.formName, [&](QWidget *modal) {
                shown = true;
                QLineEdit *field = pad.field(modal);
                TapThroughServer(modal, pad.keys(modal), kTyped);
                // The taps come back from the server as events, so the field is given up to three
                // seconds to show them. Only the ending is compared, as a field may open with
                // digits already in it: 12000 followed by the taps would read 1200047.
                if (!WaitFor([&] { return digitsOf(field->text()).endsWith(kTyped); }, 3000))
                    missed << opening;
                if (opening == 1)
                    Screenshot(folder(), name);
                // Closed by its glyph and not confirmed, so the digits are not entered as a value.
                Click(qobject_cast<TVoDialog *>(modal)->btnSysClose);
            });
            open();
            // Covers both kinds of open(): one that returns after the pad has closed and one that
            // returns before the pad shows. Without shown, the moment before the pad appears would
            // pass for its having closed. Another modal on top also counts as gone, as the payment
            // dialog is active again once its pad closes.
            const bool gone = WaitFor(
                [&] {
                    QWidget *modal = QApplication::activeModalWidget();
                    return shown && (!modal || modal->objectName() != pad.formName);
                },
                10000);
            // Stops at the first pad that does not come or does not close, because each further
            // opening could wait ten seconds as well, over eight minutes for fifty. This failure
            // is reported here and is not in the returned list.
            if (!gone) {
                ADD_FAILURE() << "no " << pad.formName.toStdString() << " at opening " << opening;
                break;
            }
        }
        return missed;
    }

    // Looked up afresh at each call and null while the screen is not shown, so a caller may poll
    // it in a wait.
    static TfLaundry01 *Host()
    {
        QMdiSubWindow *sub = ShownScreen(QStringLiteral("fLaundry01"));
        return sub ? qobject_cast<TfLaundry01 *>(sub->widget()) : nullptr;
    }
    static TfrmLaundryRegisterFrame *Reception() { return Host() ? Host()->frmLaundryRegisterFrame : nullptr; }
    // The customer's reception from the search box with one coat on its grid.
    static TfrmLaundryRegisterFrame *ReceptionWithACoat()
    {
        SearchCustomer(QStringLiteral("홍길동"));
        // Reception() is tested first, which also proves Host() is not null for the timer check
        // after it. The customer has to be loaded and Timer1 at rest before anything is tapped.
        if (!WaitFor([] { return Reception() && Reception()->frmCustomer01->CustomerId() == 501 && !Host()->Timer1->isActive(); }, 20000))
            return nullptr;
        TfrmLaundryRegisterFrame *frame = Reception();
        frame->cxPageControl1->SetPage(TGoodsPanel::pgGoodsA);
        Click(frame->cxPageControl1->GroupNameButton(3));
        // The row reaching the grid is the sign that the tap on the goods button took effect. Null
        // comes back on either timeout, and the tests assert on it.
        return WaitFor([frame] { return frame->Rows().RecordCount() == 1; }, 10000) ? frame : nullptr;
    }
    static void TouchCell(TReceptionGrid *grid, int column) { ReceptionCellTouch::TouchCell(grid, column); }
    // The first button found inside the panel, or null when there is no panel or no button in it.
    static QWidget *GlyphOf(QWidget *panel) { return panel ? panel->findChild<TVoButton *>() : nullptr; }
};

TEST_F(PadsUnderWindowManager, EveryOpeningOfTheReceptionsPadsTakesEveryTap)
{
    TfrmLaundryRegisterFrame *frame = ReceptionWithACoat();
    ASSERT_NE(frame, nullptr) << "no reception with a coat";
    const TPad countPad{QStringLiteral("fGoodCountInputKeyboard"),
                        [](QWidget *m) { return qobject_cast<TfGoodCountInputKeyboard *>(m)->fNumPad; },
                        [](QWidget *m) { return qobject_cast<TfGoodCountInputKeyboard *>(m)->edInput; }};
    const TPad gradePad{QStringLiteral("fLaundryGradeChoice"),
                        [](QWidget *m) { return qobject_cast<TChargePadDialog *>(m)->fNumPad; },
                        [](QWidget *m) -> QLineEdit * { return qobject_cast<TChargePadDialog *>(m)->edCharge; }};
    // The touched column decides which pad comes up, so column and pad must match in each row;
    // otherwise OpenAndTap waits for a form that never shows.
    const struct
    {
        const char *name;
        TPad pad;
        int column;
    } cases[] = {
        {"reception_amount", kNumberKeyboard, cxRCharge},
        {"reception_count", countPad, cxCount},
        {"reception_grade_charge", gradePad, cxNCharge},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<int> missed = OpenAndTap(c.pad, QString::fromLatin1(c.name), [&] { TouchCell(frame->cxGrid01, c.column); });
        EXPECT_TRUE(missed.isEmpty()) << missed.size() << " of " << kOpenings << " openings took no tap, the first "
                                      << (missed.isEmpty() ? 0 : missed.first());
    }
}

TEST_F(PadsUnderWindowManager, EveryOpeningOfThePaymentAmountsPadTakesEveryTap)
{
    ASSERT_NE(ReceptionWithACoat(), nullptr) << "no reception with a coat";
    bool paid = false;
    // All fifty openings run inside this handler, with the payment dialog open beneath each pad.
    // The assertions in it leave only the handler, so paid is set at its end and tells the test
    // that it ran through.
    WhenModalShows(QStringLiteral("fPaymentInfo01"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<TfPaymentInfo01 *>(modal);
        ASSERT_NE(dialog, nullptr);
        // The glyph is not tapped until the dialog has finished its work.
        ASSERT_TRUE(WaitFor([dialog] { return !dialog->Busy(); }, 10000));
        const QList<int> missed = OpenAndTap(kNumberKeyboard, QStringLiteral("payment_amount"), [dialog] { Click(GlyphOf(dialog->pPCharge)); });
        EXPECT_TRUE(missed.isEmpty()) << missed.size() << " of " << kOpenings << " openings took no tap";
        paid = true;
        Click(dialog->btnClose);
    });
    Click(Reception()->btnOK);
    // The minute leaves room for the fifty openings in case the click returns before the handler
    // is done. The payment dialog must be closed too, so that the tear-down does not meet an open
    // modal.
    EXPECT_TRUE(WaitFor([&] { return paid && !QApplication::activeModalWidget(); }, 60000));
}

TEST_F(PadsUnderWindowManager, EveryOpeningOfTheNewCustomersPadsTakesEveryTap)
{
    OpenFromMenu({QStringLiteral("고객관리")});
    ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fCustomer01")) != nullptr; }));
    // The card for a new customer is reached as a user reaches it, through the customer list and
    // its button, and each screen is waited for before it is used.
    Click(qobject_cast<TfCustomer01 *>(ShownScreen(QStringLiteral("fCustomer01"))->widget())->btnNew);
    ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fCustomer02")) != nullptr; }));
    auto *card = qobject_cast<TfCustomer02 *>(ShownScreen(QStringLiteral("fCustomer02"))->widget());
    ASSERT_NE(card, nullptr);
    // Finds the button beside an edit through the edit's parent, so it may be given only edits
    // that sit directly in a TEditBox.
    const auto glyph = [](QLineEdit *edit) { return qobject_cast<TEditBox *>(edit->parentWidget())->button; };
    // The on-screen keyboard's own number pad, from the name's box.
    const TPad keyboardPad{QStringLiteral("fKeyboard"), [](QWidget *m) { return qobject_cast<TfKeyboard *>(m)->fNumPad; },
                           [](QWidget *m) { return qobject_cast<TfKeyboard *>(m)->edInputText; }};
    const struct
    {
        const char *name;
        TPad pad;
        QLineEdit *edit;
    } cases[] = {
        {"customer_phone", kNumberKeyboard, card->edPhoneNo},
        {"customer_name_keyboard", keyboardPad, card->edName},
    };
    // Both pads open from the same card, which stays open throughout: the phone box brings up the
    // number keyboard and the name box the full keyboard.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *opener = glyph(c.edit);
        const QList<int> missed = OpenAndTap(c.pad, QString::fromLatin1(c.name), [opener] { Click(opener); });
        EXPECT_TRUE(missed.isEmpty()) << missed.size() << " of " << kOpenings << " openings took no tap";
    }
}
