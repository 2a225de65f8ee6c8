/*
 * Builds the dialogs that ask for one line of text, a password or a memo, and lays out their
 * controls in code. The text lives in the edit field alone, and the buttons report the outcome
 * through CloseWith as mrOk or mrCancel. The password box reuses the constructor and layout of the
 * one-line box with two labels above the field; the memo box has its own. The keyboard button
 * edits the field's text on the on-screen keyboard, in the mode SetImeMode last stored on the
 * field. Each FormRealign sets fonts, padding and bar heights before it computes the sizes that
 * depend on them.
 */
#include "uInputBox.h"

#include "foundation/uMessageBoxes.h"
#include "uCellKeyboard.h"
#include "uColorConverter.h"
#include "uCss.h"
#include "uFormStyle.h"
#include "uKeyboard.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"
#include "uVoButton.h"
#include "uVoEditPanel.h"
#include "uVoShapePanel.h"
#include "uVoStaticText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

// Each pointer is set back to null by the destructor of the box it points to; the end of another
// box of the same class leaves it alone.
TfInputBox *fInputBox = nullptr;
TfPwdInputBox *fPwdInputBox = nullptr;
TfMemoBox *fMemoBox = nullptr;

namespace {

TVoButton *keyboardButton(TVoEditPanel *panel)
{
    auto *button = new TVoButton(panel, QString(QChar(kGlyphKeyboard)));
    button->setObjectName(QStringLiteral("btnKeyboard"));
    button->setFont(IconFont(GetFontSize(20, 20, 22)));
    button->SetBorderType(btNone);
    // The background is white in all three states, so only the glyph's colour marks hovering.
    for (auto set : {&TVoButton::SetUpColor, &TVoButton::SetDownColor, &TVoButton::SetHoverColor})
        (button->*set)(clWhite);
    button->SetUpFontColor(0xFFAE48);
    button->SetDownFontColor(0xFFAE48);
    button->SetHoverFontColor(0x0080FF);
    return button;
}

void styleEditPanel(TVoEditPanel *panel)
{
    panel->SetNormalBorderColor(0xC9C9C9);
    panel->SetFocusBorderColor(0x5A5AFF);
    panel->SetNormalBorderWidth(1);
    panel->SetFocusBorderWidth(1);
    panel->SetBorderType(btRgn);
    panel->SetRadius(2);
}

} // namespace

TfInputBox::TfInputBox()
    : TfInputBox(QStringLiteral("fInputBox"), QStringLiteral("톨비아"), QStringLiteral("적용"), false)
{
    SetImeMode(edInputText, imSHanguel);
    FormRealign(pClient->Padding().top());
}

// Creates the controls without placing them. The constructors that delegate here call FormRealign
// themselves, because the top of the edit field depends on what they put above it.
TfInputBox::TfInputBox(const QString &formName, const QString &title, const QString &okCaption, bool password)
    : TVoDialog(formName, QStringLiteral("입력")), m_password(password)
{
    pTitle->SetCaption(title);
    pEdit = new TVoEditPanel(pClient);
    edInputText = new QLineEdit(pEdit);
    edInputText->setObjectName(QStringLiteral("edInputText"));
    edInputText->setFrame(false);
    if (password)
        edInputText->setEchoMode(QLineEdit::Password);
    // Lets eventFilter see Enter before the line edit does.
    edInputText->installEventFilter(this);
    btnKeyboard = keyboardButton(pEdit);
    pEdit->OnEditButtonClick = [this](TVoEditPanel *, QObject *) { openKeyboard(); };
    btnOk = new TVoButton(pBottom, okCaption);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    btnClose = new TVoButton(pBottom, QStringLiteral("취소"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    // Has to be set by the end of this constructor: the delegating ones read the top padding to
    // place their first row.
    pClient->SetPadding(QMargins(20, 20, 20, 20));
}

TfInputBox::~TfInputBox()
{
    if (fInputBox == this)
        fInputBox = nullptr;
}

int TfInputBox::mrOkValue()
{
    return mrOk;
}

void TfInputBox::SetData(const QString &ATitle, const QString &AText, TImeMode imeMode)
{
    pTitle->SetCaption(ATitle);
    edInputText->setText(AText);
    SetImeMode(edInputText, imeMode);
}

void TfInputBox::FirstShow()
{
    // Cancel stands as the result until a button or Enter sets another.
    setResult(mrCancel);
    activateWindow();
    edInputText->setFocus();
    // With the whole text selected, the first key typed replaces the text offered.
    edInputText->selectAll();
}

bool TfInputBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edInputText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CloseWith(mrOk); // Enter accepts at once, in the password box too
            // Consumed here, so neither the line edit nor the dialog's own Enter handling acts on
            // the key again.
            return true;
        }
    }
    return TVoDialog::eventFilter(watched, event);
}

void TfInputBox::openKeyboard()
{
    // The mode is read at each opening, so one given by a later SetData takes effect.
    EditFieldOnKeyboard(edInputText, ImeMode(edInputText), m_password);
}

// Lays the box out from the top of the edit field, editTop, which is measured inside pClient and
// already includes its top padding.
void TfInputBox::FormRealign(int editTop)
{
    const int font = GetFontSize(13, 13, 15);
    setFont(TextFont(QStringLiteral("맑은 고딕"), font));
    StyleTitleBand(pTitle, btnSysClose, 0x68574F, ScaleHeight(35));
    pClient->SetBorderColor(0x464646);
    pBottom->SetPadding(QMargins());
    pBottom->SetBorderColor(0x464646);
    pBottom->setFixedHeight(ScaleHeight(40));
    // The two buttons of the bar in one font: the accept beside the close, never smaller.
    StyleDialogButton(btnOk, 0x5B5FEE, GetFontSize(15, 18, 20), true);
    StyleDialogButton(btnClose, 0x958E8A, GetFontSize(15, 18, 20), true);
    styleEditPanel(pEdit);
    edInputText->setFont(TextFont(QStringLiteral("맑은 고딕"), font));
    const int w = ScaleWidth(320);
    const QMargins cp = pClient->Padding();
    const int editHeight = ScaleHeight(39);
    pEdit->setGeometry(cp.left(), editTop, w - cp.left() - cp.right(), editHeight);
    // The button is a square at the right end of the panel and the text stops just short of it. In
    // a panel 280 wide and 39 high the button starts at 241 with sides of 35, and the text runs
    // from 6 to 239.
    btnKeyboard->setGeometry(pEdit->width() - editHeight, 2, editHeight - 4, editHeight - 4);
    edInputText->setGeometry(6, 2, pEdit->width() - editHeight - 8, editHeight - 4);
    // cp.top() is added and taken off again, since editTop already holds it. With editTop 20, a
    // field of 39, bottom padding 20, a title of 35 and a bar of 40 the box is 154 high.
    setFixedSize(w, editTop + editHeight + cp.top() + cp.bottom() + pTitle->height() + pBottom->height() - cp.top());
    LayoutFrame(pTitle->height(), pBottom->height());
    const int okRightMargin = 5;
    // The odd pixel of the division goes into the gap: at a width of 320 each button takes 157 and
    // the close button starts at 163, leaving 6 between them, and it still ends at the right edge.
    const int buttonWidth = (w - okRightMargin) / 2;
    btnOk->setGeometry(0, 0, buttonWidth, pBottom->height());
    btnClose->setGeometry(w - buttonWidth, 0, buttonWidth, pBottom->height());
}

TfPwdInputBox::TfPwdInputBox()
    : TfInputBox(QStringLiteral("fPwdInputBox"), QStringLiteral("암호입력"), QStringLiteral("확인"), true)
{
    SetImeMode(edInputText, imSAlpha);
    lblComment01 = new TVoStaticText(pClient, QStringLiteral("설정을 저장하기 위해서는 암호가 필요합니다."));
    lblComment02 = new TVoStaticText(pClient, QStringLiteral("암호를 입력해 주시기 바랍니다."));
    int top = pClient->Padding().top();
    for (TVoStaticText *label : {lblComment01, lblComment02}) {
        label->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15)));
        label->SetColor(0xFFFFFF);
        label->move(pClient->Padding().left(), top);
        top += label->height() + 2;
    }
    // The loop left top 2 pixels under the last label, so the field starts 8 below it. Labels 18
    // high under a padding of 20 move top to 40 and then 60, and the field to 66.
    FormRealign(top + 6);
}

TfPwdInputBox::~TfPwdInputBox()
{
    if (fPwdInputBox == this)
        fPwdInputBox = nullptr;
}

void TfPwdInputBox::btnOkClick()
{
    // Only a blank entry is refused, and the box then stays open with the field focused. Trimming
    // serves this test alone: the field keeps its spaces, and the password itself is not compared
    // with anything here.
    if (edInputText->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("암호를 입력해 주시기 바랍니다."), 1, 0);
        edInputText->setFocus();
        return;
    }
    CloseWith(mrOk);
}

TfMemoBox::TfMemoBox()
    : TVoDialog(QStringLiteral("fMemoBox"), QStringLiteral("입력"))
{
    pTitle->SetCaption(QStringLiteral("톨비아"));
    pEdit = new TVoEditPanel(pClient);
    edMemo = new QPlainTextEdit(pEdit);
    edMemo->setObjectName(QStringLiteral("edMemo"));
    edMemo->setFrameShape(QFrame::NoFrame);
    btnKeyboard = keyboardButton(pEdit);
    pEdit->OnEditButtonClick = [this](TVoEditPanel *, QObject *) {
        // The keyboard works on a copy, so the memo keeps its text, cursor and undo history unless
        // the call returns true; setPlainText then resets the latter two.
        QString text = edMemo->toPlainText();
        if (EditOnKeyboard(text, ImeMode(edMemo), false))
            edMemo->setPlainText(text);
    };
    btnOk = new TVoButton(pBottom, QStringLiteral("적용"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->OnClick = [this](TVoButton *) { CloseWith(mrOk); };
    btnClose = new TVoButton(pBottom, QStringLiteral("취소"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    FormRealign();
}

TfMemoBox::~TfMemoBox()
{
    if (fMemoBox == this)
        fMemoBox = nullptr;
}

void TfMemoBox::SetData(const QString &ATitle, const QString &AText, TImeMode imeMode, int AColumnSize)
{
    pTitle->SetCaption(ATitle);
    edMemo->setPlainText(AText);
    SetImeMode(edMemo, imeMode);
    AMaxColumnSize = AColumnSize;
    // The width of the box follows the number of columns, so a new number needs a new layout.
    FormRealign();
}

void TfMemoBox::FormRealign()
{
    const int font = GetFontSize(13, 13, 15);
    setFont(TextFont(QStringLiteral("맑은 고딕"), font));
    StyleTitleBand(pTitle, btnSysClose, 0x68574F, ScaleHeight(35));
    pClient->SetPadding(QMargins(ScaleHeight(10), ScaleHeight(5), ScaleHeight(10), ScaleHeight(5)));
    pClient->SetBorderColor(0x464646);
    pBottom->SetPadding(QMargins(ScaleHeight(10), 0, ScaleHeight(10), ScaleHeight(10)));
    pBottom->SetBorderColor(0x464646);
    // The buttons stand at the top of the bar; the added height is the bottom padding beneath
    // them.
    pBottom->setFixedHeight(ScaleHeight(40) + ScaleHeight(10));
    // The two buttons of the bar in one font: the accept beside the close, never smaller.
    StyleDialogButton(btnOk, 0x5B5FEE, GetFontSize(15, 18, 20), true);
    StyleDialogButton(btnClose, 0x958E8A, GetFontSize(15, 18, 20), true);
    styleEditPanel(pEdit);
    // A fixed-pitch font, so a line of the receipt is as wide as its number of characters.
    QFont memoFont = TextFont(QStringLiteral("굴림체"), font);
    // Tried in this order, so a later family serves where an earlier one is not installed; the
    // Monospace hint guides the choice when none is.
    memoFont.setFamilies({QStringLiteral("굴림체"), QStringLiteral("GulimChe"), QStringLiteral("NanumGothicCoding")});
    memoFont.setStyleHint(QFont::Monospace);
    edMemo->setFont(memoFont);
    pEdit->setFont(memoFont);
    // The panel's caption serves as a ruler for one character. It needs the memo's font set first
    // and is cleared afterwards, or the letter would remain as the panel's caption.
    pEdit->SetCaption(QStringLiteral("a"));
    const int charWidth = pEdit->TextWidth();
    pEdit->SetCaption(QString());
    const QMargins cp = pClient->Padding();
    const int keyboardWidth = 36;
    // What the memo's frame and scroll bar take from its text area at its present size.
    const int memoFrame = edMemo->width() - edMemo->viewport()->width();
    // Adds up what surrounds AMaxColumnSize characters. With 40 columns of 8 pixels, padding of 10
    // on both sides, no memo frame and a document margin of 4, this gives 10 + 0 + 320 + 8 + 8 +
    // 36 + 10 + 6 = 398. The memo below then gets 398 - 20 - 36 - 6 = 336, which leaves 328 inside
    // its margins: the 320 of the text and 8 to spare.
    const int w = cp.left() + std::max(0, memoFrame) + charWidth * AMaxColumnSize + 8 + 2 * int(edMemo->document()->documentMargin())
                  + keyboardWidth + cp.right() + 6;
    const int h = 564;
    setFixedSize(w, h);
    LayoutFrame(pTitle->height(), pBottom->height());
    // Reads pClient's height, so it has to follow LayoutFrame.
    pEdit->setGeometry(cp.left(), cp.top(), w - cp.left() - cp.right(), pClient->height() - cp.top() - cp.bottom());
    btnKeyboard->setGeometry(pEdit->width() - keyboardWidth, 2, keyboardWidth - 4, keyboardWidth - 4);
    edMemo->setGeometry(4, 4, pEdit->width() - keyboardWidth - 6, pEdit->height() - 8);
    const QMargins bp = pBottom->Padding();
    const int bw = ScaleWidth(125), bh = ScaleHeight(40);
    btnClose->setGeometry(w - bp.right() - bw, bp.top(), bw, bh);
    // Placed leftwards from the close button, whose position must therefore be set first.
    btnOk->setGeometry(btnClose->x() - 5 - bw, bp.top(), bw, bh);
}
