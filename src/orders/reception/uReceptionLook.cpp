/*
 * Builds, styles and places the widgets of the reception's dialogs and provides a cell painter for
 * choice lists and an edit for amounts. Creating and placing are separate steps: a builder makes a
 * widget with its children, and a placing function later sets their geometry, finding the children
 * by type or object name. The button bar is laid out from the height and padding that StyleDialog
 * gives it, so styling comes first. The amount edit keeps its text formatted while the user types,
 * and its value is read back from that text.
 */
#include "uReceptionLook.h"

#include "uikit/uScreenLook.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "routines/uFunctionCharge.h"
#include "foundation/uFunctionText.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uKeyPad.h"
#include "uikit/uKeyboard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uShadow.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoDialog.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uCellKeyboard.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

namespace ReceptionLook {

int FontPoints()
{
    return ScreenLook::FontPoints();
}

int LabelPoints()
{
    return GetFontSize(15, 15, 16);
}

int NumberPoints()
{
    return GetFontSize(20, 20, 22);
}

void StyleDialog(TVoDialog *dialog, const QString &title)
{
    dialog->setFont(TextFont(QStringLiteral("맑은 고딕"), FontPoints()));
    dialog->pTitle->SetCaption(title);
    StyleTitleBand(dialog->pTitle, dialog->btnSysClose, kTitleFace, ScaleHeight(35));
    dialog->pClient->SetBorderColor(0x464646);
    dialog->pBottom->SetBorderColor(0x464646);
    dialog->pBottom->SetPadding(QMargins(ScaleWidth(10), 5, ScaleWidth(10), 5));
    // The extra 10 covers the padding of 5 above and 5 below, so the buttons get the full scaled
    // height of 40.
    dialog->pBottom->setFixedHeight(ScaleHeight(40) + 10);
}

TVoButton *DialogButton(QWidget *parent, const QString &name, const QString &caption, TColor face)
{
    auto *button = new TVoButton(parent, caption);
    button->setObjectName(name);
    StyleDialogButton(button, face, FontPoints(), true);
    // A caption with a line break needs a button that shows more than one line.
    button->SetSingleLine(!caption.contains(u'\n'));
    return button;
}

// Fills the bar from its right edge inwards, so the first button of the list stands outermost. In
// a dialog 800 wide, with padding 10 and buttons 125 wide, the first starts at 665 and the second
// at 535. The dialog must already have its final width. The left button may be null.
void PlaceBarButtons(TVoDialog *dialog, const QList<TVoButton *> &right, TVoButton *left)
{
    const QMargins p = dialog->pBottom->Padding();
    const int width = ScaleWidth(125);
    const int height = dialog->pBottom->height() - p.top() - p.bottom();
    int x = dialog->width() - p.right();
    for (TVoButton *button : right) {
        x -= width;
        button->setGeometry(x, p.top(), width, height);
        x -= 5;
    }
    if (left)
        left->setGeometry(p.left(), p.top(), width, height);
}

TVoButton *CheckButton(QWidget *parent, const QString &name, int groupIndex, bool allowUp)
{
    auto *button = new TVoButton(parent, QString(QChar(kGlyphCheck)));
    button->setObjectName(name);
    button->setFont(IconFont(LabelPoints()));
    // The glyph is the same in every state, so only the face colour tells checked from unchecked.
    button->SetDownCaption(button->UpCaption());
    button->SetHoverCaption(button->UpCaption());
    button->SetUpColor(kCheckUpFace);
    button->SetHoverColor(kCheckUpFace);
    button->SetDownColor(kCheckDownFace);
    button->SetUpBorderColor(AdjustLuminance(kCheckUpFace, 95));
    button->SetHoverBorderColor(AdjustLuminance(kCheckUpFace, 95));
    button->SetDownBorderColor(AdjustLuminance(kCheckDownFace, 95));
    button->SetUpFontColor(clWhite);
    button->SetHoverFontColor(clWhite);
    button->SetDownFontColor(clWhite);
    button->SetBorderWidth(1);
    button->SetRadius(2);
    button->SetGroupIndex(groupIndex);
    button->SetAllowUp(allowUp);
    // A press leaves the keyboard focus in the field where the user was typing.
    button->setFocusPolicy(Qt::NoFocus);
    button->SetFocusEnable(false);
    return button;
}

TVoShapePanel *ListTitle(QWidget *parent, const QString &caption)
{
    auto *title = new TVoShapePanel(parent);
    title->SetCaption(caption);
    title->SetColor(0x958E8B);
    title->SetBorderColor(kFrameColor);
    title->SetFontColor(clWhite);
    title->setFont(TextFont(QStringLiteral("맑은 고딕"), FontPoints(), true));
    return title;
}

QTableWidget *ChoiceList(QWidget *parent, const QString &name, int columns)
{
    auto *list = new QTableWidget(0, columns, parent);
    list->setObjectName(name);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The vertical bar is always shown, so the width left for the columns does not change with the
    // number of rows.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFocusPolicy(Qt::NoFocus);
    return list;
}

// Returns the edit and hands its frame out through panel. Both the edit and the keyboard button
// are children of the panel, which therefore owns them.
QLineEdit *KeyboardEdit(QWidget *parent, const QString &name, TImeMode mode, TVoEditPanel *&panel)
{
    panel = new TVoEditPanel(parent);
    // The panel's name is the edit's name with its first two characters replaced by p: edName
    // gives pName.
    panel->setObjectName(QStringLiteral("p") + name.mid(2));
    panel->SetNormalBorderColor(gStyleConfig.BorderColor);
    panel->SetFocusBorderColor(0x0080FF);
    panel->SetBorderType(btRgn);
    panel->SetRadius(2);
    auto *edit = new QLineEdit(panel);
    edit->setObjectName(name);
    edit->setFrame(false);
    edit->setFont(TextFont(QStringLiteral("맑은 고딕"), FontPoints()));
    SetImeMode(edit, mode);
    auto *keyboard = new TVoButton(panel, QString(QChar(kGlyphKeyboard)));
    // PlaceKeyboardEdit looks the button up by this name, so the two must match.
    keyboard->setObjectName(QStringLiteral("btnKeyboard"));
    keyboard->setFont(IconFont(NumberPoints()));
    keyboard->SetBorderType(btNone);
    keyboard->SetUpColor(clWhite);
    keyboard->SetDownColor(clWhite);
    keyboard->SetHoverColor(clWhite);
    keyboard->SetUpFontColor(0xFFAE48);
    keyboard->SetDownFontColor(0xFFAE48);
    keyboard->SetHoverFontColor(0x0080FF);
    keyboard->SetDownCaption(keyboard->UpCaption());
    keyboard->SetHoverCaption(keyboard->UpCaption());
    keyboard->setFocusPolicy(Qt::NoFocus);
    keyboard->SetFocusEnable(false);
    // The input mode is read at the press, not when the edit is built, so a mode set later is
    // respected.
    panel->OnEditButtonClick = [edit](TVoEditPanel *, QObject *) { EditFieldOnKeyboard(edit, ImeMode(edit)); };
    return edit;
}

// Expects a panel made by KeyboardEdit, as both children are used without a null check. In a 300
// by 40 rectangle the button is 36 square at x 262, and the edit runs from 6 to 260, leaving 2
// between them.
void PlaceKeyboardEdit(TVoEditPanel *panel, const QRect &rect)
{
    panel->setGeometry(rect);
    auto *edit = panel->findChild<QLineEdit *>();
    auto *keyboard = panel->findChild<TVoButton *>(QStringLiteral("btnKeyboard"));
    const int side = rect.height() - 4;
    keyboard->setGeometry(rect.width() - side - 2, 2, side, side);
    edit->setGeometry(6, 2, rect.width() - side - 10, rect.height() - 4);
}

// Runs one reading step and turns a standard exception into an error message and false, so the
// caller can stop there. Exceptions of other types pass through.
bool ReadStep(const QString &unit, const QString &step, const std::function<void()> &read)
{
    try {
        read();
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, unit, step, 0, e);
        return false;
    }
}

int ExecDialog(QDialog *dialog, const std::function<void(int result)> &read)
{
    // read is held by reference, which works because exec() blocks until the dialog has finished
    // and read has run. The connection stays on the dialog, so each dialog should pass through
    // here once.
    QObject::connect(dialog, &QDialog::finished, dialog, [&read](int result) { read(result); });
    CentreOverReference(dialog);
    return dialog->exec();
}

TVoEditPanel *NumberBox(QWidget *parent, const QString &panelName, QLineEdit *edit, const QString &editName)
{
    auto *panel = new TVoEditPanel(parent);
    panel->setObjectName(panelName);
    panel->SetNormalBorderColor(kFrameColor);
    panel->SetFocusBorderColor(0x5A5AFF); // RGB(255, 90, 90)
    panel->SetBorderType(btRgn);
    panel->SetRadius(2);
    // The caller supplies the edit, so a TCurrencyEdit fits as well as a plain one; from here on
    // the panel owns it.
    edit->setParent(panel);
    edit->setObjectName(editName);
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFont(TextFont(QStringLiteral("맑은 고딕"), NumberPoints(), true));
    SetImeMode(edit, imSAlpha);
    return panel;
}

void PlaceNumberBox(TVoEditPanel *panel, const QRect &rect)
{
    panel->setGeometry(rect);
    if (auto *edit = panel->findChild<QLineEdit *>())
        edit->setGeometry(6, 3, rect.width() - 12, rect.height() - 6);
}

void StyleNumPad(TfKeyPad *pad)
{
    for (TVoButton *key : pad->Keys()) {
        StyleKey(key, NumberPoints(), true);
        key->SetDownCaption(key->UpCaption());
    }
    // Follows the loop because the last key shows a glyph and needs the icon font in place of the
    // styling the other keys share. The pad must have at least one key.
    pad->Keys().last()->setFont(IconFont(NumberPoints()));
    pad->Realign(ScaleWidth(80), ScaleHeight(60), 5);
}

} // namespace ReceptionLook

TChoiceCellDelegate::TChoiceCellDelegate(QAbstractItemView *view, std::function<bool(int row)> chosen,
                                         std::function<int(int row)> highlightColumn)
    : TGridCellDelegate(view), m_chosen(std::move(chosen)), m_highlight(std::move(highlightColumn))
{
}

void TChoiceCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    TGridCellPaint cell = CellPaint(option, index);
    // The marked row comes from the callback, not from the view's selection, and the focus mark is
    // always off. Either callback may be empty: then no row is marked, or the highlight column is
    // -1.
    cell.Selected = m_chosen && m_chosen(index.row());
    cell.Focused = false;
    cell.HighlightColumn = m_highlight ? m_highlight(index.row()) : -1;
    GridCustomDrawCell(*painter, cell);
}

TCurrencyEdit::TCurrencyEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFrame(false);
    SetValue(0);
    // textEdited is emitted for user edits but not for setText, so the text set by reformat does
    // not call it again.
    connect(this, &QLineEdit::textEdited, this, [this] { reformat(); });
}

qint64 TCurrencyEdit::Value() const
{
    return AmountToInt(text(), 0);
}

void TCurrencyEdit::SetValue(qint64 value)
{
    setText(FormatAmount(value));
}

void TCurrencyEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Keys without printable text, such as Backspace or the paste shortcut, go on to QLineEdit. Of
    // the printable ones only digits pass, and a minus with the caret at the very start; the rest
    // are dropped.
    const bool character = !typed.isEmpty() && typed.at(0).isPrint();
    if (character && !(typed.at(0).isDigit() || (typed.at(0) == u'-' && cursorPosition() == 0)))
        return;
    QLineEdit::keyPressEvent(event);
    if (character || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        reformat();
}

// Keeps the caret before the same digit while the separators move.
void TCurrencyEdit::reformat()
{
    const QString shown = text();
    // The caret is remembered as the number of digits to its right, since separators may appear or
    // vanish on its left.
    int digitsAfter = 0;
    for (int i = cursorPosition(); i < shown.size(); ++i)
        digitsAfter += shown.at(i).isDigit();
    QString digits;
    for (const QChar c : shown)
        if (c.isDigit() || (c == u'-' && digits.isEmpty()))
            digits += c;
    // An empty text or a lone minus stays as it is, so the field can be cleared and a negative
    // amount begun.
    if (digits.isEmpty() || digits == QLatin1String("-")) {
        setText(digits);
        return;
    }
    // Digits beyond the range of qint64 convert to 0.
    const QString formatted = FormatAmount(digits.toLongLong());
    setText(formatted);
    int position = int(formatted.size());
    // Walks back from the end until as many digits are passed as before. Typing 5 after the 2 of
    // 1,234 leaves two digits behind the caret; in 12,534 the walk stops at position 4, again
    // right after the 5.
    for (int seen = 0; position > 0 && seen < digitsAfter; --position)
        seen += formatted.at(position - 1).isDigit();
    setCursorPosition(position);
}
