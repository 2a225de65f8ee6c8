/*
 * Asks which kind of print is wanted, with one button for each choice. A button stores its
 * position in the list as APrintType and closes the dialog with mrOk; Ask returns that number, or
 * -1 for any other end. The public constructor fills in the two standard choices and delegates to
 * the general one, which takes any list. FormRealign sizes the dialog from its buttons, so they
 * must be created before it runs.
 */
#include "uChoicePrintType.h"

#include "foundation/uMessageBoxes.h"
#include "uikit/uChildForms.h"
#include "uikit/uCss.h"
#include "uikit/uDeviceLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QKeyEvent>

using namespace DeviceLook;

namespace {

constexpr int kButtonWidth = 143, kButtonHeight = 77;
constexpr int kPadding = 30, kGap = 5;

} // namespace

TfChoicePrintType::TfChoicePrintType()
    : TfChoicePrintType(QStringLiteral("fChoicePrintType"),
                        {{"btnOk", QStringLiteral("접수증\n인쇄"), kRedColor},
                         {"btnClose", QStringLiteral("상품리스트만\n인쇄"), kBlueColor}})
{
    // The position in the list above is also the print type returned, so reordering the choices
    // changes what callers receive.
    btnOk = Buttons().at(0);
    btnClose = Buttons().at(1);
}

TfChoicePrintType::TfChoicePrintType(const QString &formName, const QList<TChoice> &choices)
    : TVoDialog(formName, QStringLiteral("인쇄유형 선택"))
{
    pTitle->SetCaption(QStringLiteral("인쇄유형 선택"));
    pBottom->hide();
    for (int kind = 0; kind < choices.size(); ++kind) {
        const TChoice &choice = choices.at(kind);
        TVoButton *button = ActionButton(pClient, QString::fromLatin1(choice.Name), choice.Caption, choice.Face);
        button->SetBorderWidth(1);
        button->SetRadius(2);
        // kind is captured by value; each button keeps its own number after the loop has moved on.
        button->OnClick = [this, kind](TVoButton *) {
            APrintType = kind;
            CloseWith(mrOk);
        };
        m_buttons.append(button);
    }
    FormRealign();
}

void TfChoicePrintType::FirstShow()
{
    // Preset so that closing without a choice counts as cancelled and Ask gives -1.
    setResult(mrCancel);
    // Comes before the move, since centring over the main window needs the final size.
    FormRealign();
    if (QWidget *main = MainForm(); main && main->isVisible())
        move(main->geometry().center() - rect().center());
}

void TfChoicePrintType::keyPressEvent(QKeyEvent *event)
{
    // Only a choice or the close glyph ends the dialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    TVoDialog::keyPressEvent(event);
}

void TfChoicePrintType::FormRealign()
{
    setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15)));
    const int titleHeight = StyleDialogFrame(pTitle, btnSysClose, pClient);
    const int padX = ScaleWidth(kPadding), padY = ScaleHeight(kPadding);
    const int width = ScaleWidth(kButtonWidth), height = ScaleHeight(kButtonHeight);
    int x = padX;
    for (TVoButton *button : m_buttons) {
        button->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15), true));
        // Set once and unscaled, so a smaller scale later cannot shrink a button below 143 by 77.
        if (AFirstAlign)
            button->setMinimumSize(kButtonWidth, kButtonHeight);
        button->setGeometry(x, padY, std::max(width, button->minimumWidth()), std::max(height, button->minimumHeight()));
        x += button->width() + kGap;
    }
    AFirstAlign = false;
    const int buttonHeight = m_buttons.isEmpty() ? 0 : m_buttons.first()->height();
    // The loop leaves one gap too many, which is taken off. Unscaled, two buttons end at x = 326,
    // giving a width of 326 - 5 + 30 = 351 and a height of 137 below the title.
    resize(x - kGap + padX, titleHeight + padY + buttonHeight + padY);
}

void TfChoicePrintType::PlaceFrame()
{
    LayoutFrame(pTitle->height(), 0);
}

int TfChoicePrintType::Ask(TfChoicePrintType *dialog)
{
    int kind = -1;
    // The type is read inside the callback because the dialog frees itself once closed and must
    // not be touched after this call.
    const int result = dialog->ExecAndRead([&kind, dialog] { kind = dialog->GetPrintType(); });
    return result == mrOk ? kind : -1;
}

// Each print asks a dialog of its own: it frees itself once closed.
int ChooseChoicePrintType()
{
    return TfChoicePrintType::Ask(new TfChoicePrintType);
}
