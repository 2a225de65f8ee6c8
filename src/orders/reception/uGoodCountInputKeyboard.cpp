/*
 * Takes a number from a line edit, by on-screen pad or keyboard, and closes with that number and a
 * tag of 0 or 1 that says how to use it. Both buttons and the Enter key end in CloseWithTagDiv,
 * which refuses counts above the allowed maximum before it stores the tag and closes with mrOk.
 * ShowGoodCountInput creates the dialog when the global pointer is null, fills the box first, then
 * runs it and copies the number and tag out on mrOk.
 */
#include "uGoodCountInputKeyboard.h"

#include "uReceptionChoices.h"
#include "uReceptionLook.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uNumberEntry.h"
#include "uikit/uImeMode.h"
#include "uikit/uKeyPad.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

TfGoodCountInputKeyboard *fGoodCountInputKeyboard = nullptr;

using namespace ReceptionLook;

TfGoodCountInputKeyboard::TfGoodCountInputKeyboard()
    : TVoDialog(QStringLiteral("fGoodCountInputKeyboard"), QStringLiteral("숫자입력"))
{
    fGoodCountInputKeyboard = this;
    StyleDialog(this, QStringLiteral("숫자입력"));
    edInput = new QLineEdit;
    pInput = NumberBox(pClient, QStringLiteral("pInput"), edInput, QStringLiteral("edInput"));
    // The filter sees key presses before the line edit does, so eventFilter can turn Enter into a
    // confirmation and drop unwanted characters.
    edInput->installEventFilter(this);
    fNumPad = new TfKeyPad(TKeyPadKind::Num, pClient);
    fNumPad->setObjectName(QStringLiteral("fNumPad"));
    StyleNumPad(fNumPad);
    new TNumPadEntry(this, fNumPad, edInput, true);
    btnCountChange = DialogButton(pBottom, QStringLiteral("btnCountChange"), QStringLiteral("수량변경\n(단일택번호)"), kOkFace);
    btnRepeatAdd = DialogButton(pBottom, QStringLiteral("btnRepeatAdd"), QStringLiteral("반복추가\n(개별택번호)"), kCloseFace);
    btnCountChange->OnClick = [this](TVoButton *) { CloseWithTagDiv(0); };
    btnRepeatAdd->OnClick = [this](TVoButton *) { CloseWithTagDiv(1); };
    setResult(mrCancel);
    // Has to come last: the dialog's size is derived from the pad, and PlaceFrame moves the box,
    // the pad and both buttons, so they must all exist by now.
    FormRealign();
}

TfGoodCountInputKeyboard::~TfGoodCountInputKeyboard()
{
    if (fGoodCountInputKeyboard == this)
        fGoodCountInputKeyboard = nullptr;
}

void TfGoodCountInputKeyboard::SetData(const QString &ANumber)
{
    edInput->setText(ANumber);
}

int TfGoodCountInputKeyboard::GetInputData() const
{
    return QuantityValue(edInput->text());
}

void TfGoodCountInputKeyboard::CloseWithTagDiv(int tagDiv)
{
    // A count beyond the shop's counts stays in the box, refused; one below 1 (or no whole
    // number) goes back to the reception, which refuses it with its own message.
    const std::optional<qint64> count = NumberEntry::WholeNumberOf(edInput->text());
    // Tells a number too long to be read from text that is no number. A row of thirty digits may
    // give no count, yet it is all digits and is refused below as too large; an empty box gives
    // false and goes on to close.
    const bool digits = !edInput->text().isEmpty()
                        && std::all_of(edInput->text().cbegin(), edInput->text().cend(), [](QChar c) { return c.isDigit(); });
    if ((count && *count > NumberRanges::kCount.Max) || (!count && digits)) {
        // A quantity is a count of one piece at least.
        constexpr NumberRanges::TNumberRange kQuantity{1, NumberRanges::kCount.Max, NumberRanges::kCount.MaxDigits};
        ShowMessage(kQuantity.Refusal(QStringLiteral("수량")), 1, 0);
        return;
    }
    ATagDiv = tagDiv;
    CloseWith(mrOk);
}

void TfGoodCountInputKeyboard::FirstShow()
{
    // The dialog object can serve several openings, so the choice of an earlier one is reset here.
    ATagDiv = 0;
    activateWindow();
    edInput->setFocus();
    // With the whole quantity selected, the first digit typed on the keyboard replaces it instead
    // of being appended.
    edInput->selectAll();
}

bool TfGoodCountInputKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edInput && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the main block or the keypad acts like the quantity change button. Returning
        // true ends the event here, so neither the line edit nor the base filter handles it as
        // well.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            CloseWithTagDiv(0);
            return true;
        }
        // Keys that carry no text, such as the arrows, pass through; for the others the first
        // character decides.
        if (!key->text().isEmpty() && !QuantityCharAllowed(key->text().at(0)))
            return true;
    }
    return TVoDialog::eventFilter(watched, event);
}

void TfGoodCountInputKeyboard::FormRealign()
{
    const int side = ScaleWidth(10);
    const int inputHeight = ScaleHeight(50);
    pBottom->setFixedHeight(ScaleHeight(60) + 10);
    // The gaps of 10, 5 and 10 pixels around the box and the pad are repeated as positions in
    // PlaceFrame, so a change in one place needs the same change in the other.
    setFixedSize(side + fNumPad->width() + side,
                 pTitle->height() + 10 + inputHeight + 5 + fNumPad->height() + 10 + pBottom->height());
    PlaceFrame();
}

void TfGoodCountInputKeyboard::PlaceFrame()
{
    LayoutFrame(pTitle->height(), pBottom->height());
    const int side = ScaleWidth(10);
    const int inputHeight = ScaleHeight(50);
    PlaceNumberBox(pInput, QRect(side, 10, fNumPad->width(), inputHeight));
    fNumPad->move(side, 10 + inputHeight + 5);
    const QMargins p = pBottom->Padding();
    // The gap between the buttons is 5 pixels, or 6 when the division leaves a remainder. A width
    // of 300 with 10 padding on each side gives 137 per button: the first ends at 147 and the
    // second starts at 153.
    const int half = (width() - p.left() - p.right() - 5) / 2;
    const int height = pBottom->height() - p.top() - p.bottom();
    btnCountChange->setGeometry(p.left(), p.top(), half, height);
    btnRepeatAdd->setGeometry(width() - p.right() - half, p.top(), half, height);
}

int ShowGoodCountInput(const QString &number, int &count, int &tagDiv)
{
    if (!fGoodCountInputKeyboard)
        new TfGoodCountInputKeyboard;
    TfGoodCountInputKeyboard *dialog = fGoodCountInputKeyboard;
    dialog->SetData(number);
    return ExecDialog(dialog, [&](int closed) {
        // Any other way of closing leaves the caller's count and tagDiv as they were.
        if (closed != mrOk)
            return;
        count = dialog->GetInputData();
        tagDiv = dialog->GetTagDiv();
    });
}
