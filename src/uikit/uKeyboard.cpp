/*
 * Shows a modal keyboard dialog with one edit line and hands back the text typed there.
 * EditOnKeyboard is the entry: it fills the dialog through SetData, runs it, and takes the text
 * when the dialog is accepted. Mouse events over the letter, Hangul and number pads are caught by
 * an application-wide filter and typed by padEvent, while special characters and hot keys use
 * their buttons' OnClick; both ways end in TfKeyPad::KeyClick with the shared composer. The mode
 * keys choose the visible pads, and each such change runs FormRealign again, because the size of
 * the dialog depends on them.
 */
#include "uKeyboard.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "uColorConverter.h"
#include "uChildForms.h"
#include "uCss.h"
#include "uFormStyle.h"
#include "uHangulComposer.h"
#include "uKeyPad.h"
#include "uScreenMetrics.h"
#include "uShadow.h"
#include "uUiFonts.h"
#include "uVoButton.h"
#include "uVoEditPanel.h"
#include "uVoShapePanel.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

TfKeyboard *fKeyboard = nullptr;

namespace {

TVoButton *makeKey(QWidget *parent, const QString &name, const QString &caption)
{
    auto *key = new TVoButton(parent, caption);
    key->setObjectName(name);
    // Both settings keep the focus in the edit when a key is tapped.
    key->setFocusPolicy(Qt::NoFocus);
    key->SetFocusEnable(false);
    return key;
}

} // namespace

TfKeyboard::TfKeyboard()
    : TVoDialog(QStringLiteral("fKeyboard"), QStringLiteral("키보드"))
{
    fKeyboard = this;
    pTitle->SetCaption(QStringLiteral("키보드 입력"));
    btnSysClose->setObjectName(QStringLiteral("btnSystemClose"));
    m_composer = new THangulComposer(this);

    pTop = new TVoShapePanel(this);
    pTop->setObjectName(QStringLiteral("pTop"));
    pTop->SetColor(clWhite);
    pTop->SetBorderView(bvLeft | bvRight);
    pInputText = new TVoEditPanel(pTop);
    pInputText->setObjectName(QStringLiteral("pInputText"));
    edInputText = new QLineEdit(pInputText);
    edInputText->setObjectName(QStringLiteral("edInputText"));
    edInputText->setFrame(false);
    SetImeMode(edInputText, imSAlpha);
    cbSearchDiv = new QComboBox(pInputText);
    cbSearchDiv->setObjectName(QStringLiteral("cbSearchDiv"));
    const char *kinds[] = {"통합검색", "고객명", "고객번호", "전화번호", "택번호", "주소검색", "접수번호검색"};
    // Each entry carries its own index as data, which SearchDiv returns.
    for (int i = 0; i < 7; ++i)
        cbSearchDiv->addItem(QString::fromUtf8(kinds[i]), i);
    cbSearchDiv->hide();
    // Choosing an entry gives the focus back to the edit with the cursor at the end. This also
    // matters for typing, as padEvent ignores the pads while the combo box has the focus.
    connect(cbSearchDiv, &QComboBox::currentIndexChanged, this, [this] {
        edInputText->setFocus();
        edInputText->end(false);
    });
    m_composer->SetTarget(edInputText);

    btnClear = makeKey(pTop, QStringLiteral("btnClear"), QStringLiteral("전체삭제"));
    btnClear->OnClick = [this](TVoButton *) {
        // Flushing comes first, so that anything it leaves in the edit is cleared as well.
        m_composer->Flush();
        edInputText->clear();
    };
    btnHan = makeKey(pTop, QStringLiteral("btnHan"), QStringLiteral("한"));
    btnAlphaU = makeKey(pTop, QStringLiteral("btnAlphaU"), QStringLiteral("A"));
    btnAlphaL = makeKey(pTop, QStringLiteral("btnAlphaL"), QStringLiteral("a"));
    btnSpecial = makeKey(pTop, QStringLiteral("btnSpecial"), QStringLiteral("!"));
    for (TVoButton *mode : {btnHan, btnAlphaU, btnAlphaL, btnSpecial}) {
        // The mode keys and the hot-key tabs below use different group numbers, so a choice in one
        // set is separate from the other.
        mode->SetGroupIndex(2);
        mode->OnChange = [this](TVoButton *) { ShowKeyPad(); };
    }
    btnTab1 = makeKey(pTop, QStringLiteral("btnTab1"), QStringLiteral("1"));
    btnTab2 = makeKey(pTop, QStringLiteral("btnTab2"), QStringLiteral("2"));
    btnTab3 = makeKey(pTop, QStringLiteral("btnTab3"), QStringLiteral("3"));
    btnTab4 = makeKey(pTop, QStringLiteral("btnTab4"), QStringLiteral("4"));
    for (TVoButton *tab : {btnTab1, btnTab2, btnTab3, btnTab4}) {
        tab->SetGroupIndex(1);
        tab->OnChange = [this](TVoButton *) { HotKeyChange(); };
    }

    fHotKeyPad = new TfKeyPad(TKeyPadKind::HotKey, pClient);
    fNumPad = new TfKeyPad(TKeyPadKind::Num, pClient);
    fAlphaLPad = new TfKeyPad(TKeyPadKind::AlphaL, pClient);
    fAlphaUPad = new TfKeyPad(TKeyPadKind::AlphaU, pClient);
    fHanCPad = new TfKeyPad(TKeyPadKind::HanC, pClient);
    fHanVPad = new TfKeyPad(TKeyPadKind::HanV, pClient);
    fSpecialPad = new TfKeyPad(TKeyPadKind::Special, pClient);
    fHotKeyPad->setObjectName(QStringLiteral("fHotKeyPad"));
    fNumPad->setObjectName(QStringLiteral("fNumPad"));
    fAlphaLPad->setObjectName(QStringLiteral("fAlphaLPad"));
    fAlphaUPad->setObjectName(QStringLiteral("fAlphaUPad"));
    fHanCPad->setObjectName(QStringLiteral("fHanCPad"));
    fHanVPad->setObjectName(QStringLiteral("fHanVPad"));
    fSpecialPad->setObjectName(QStringLiteral("fSpecialPad"));
    fAlphaLPad->hide();
    fAlphaUPad->hide();
    fSpecialPad->hide();
    // The special-character and hot-key keys are ordinary taps.
    for (TfKeyPad *pad : {fSpecialPad, fHotKeyPad})
        for (TVoButton *key : pad->Keys())
            key->OnClick = [this, pad](TVoButton *sender) { pad->KeyClick(sender, edInputText, m_composer); };

    btnSpace = makeKey(pBottom, QStringLiteral("btnSpace"), QStringLiteral("띄어쓰기"));
    btnSpace->OnClick = [this](TVoButton *) { TypeText(edInputText, QStringLiteral(" ")); };
    btnOk = makeKey(pBottom, QStringLiteral("btnOk"), QStringLiteral("입력"));
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    btnCancel = makeKey(pBottom, QStringLiteral("btnCancel"), QStringLiteral("닫기"));
    btnCancel->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    btnSysClose->SetFocusEnable(false);

    edInputText->installEventFilter(this);
    // Needed on the application because a tap on a pad is addressed to the key under it, not to
    // this dialog.
    qApp->installEventFilter(this);
    // Has to follow the creation of the pads and bottom keys, since the mode key's OnChange leads
    // to ShowKeyPad and FormRealign, which use them.
    btnHan->SetDown(true);
    FormRealign();
}

TfKeyboard::~TfKeyboard()
{
    qApp->removeEventFilter(this);
    // The global is cleared only if it still points here, so destroying an older keyboard leaves a
    // newer one registered. EditOnKeyboard makes a new keyboard when it finds nullptr.
    if (fKeyboard == this)
        fKeyboard = nullptr;
}

void TfKeyboard::SetData(const QString &AText, TImeMode imeMode, bool ACustomerSearch)
{
    // Ends any composing left from before, while the old text is still in place.
    m_composer->Flush();
    // The limit is lifted before setText, because QLineEdit cuts text to its current maximum and
    // an earlier EditOnKeyboard call may have set a short one. A caller that wants a limit must
    // set it after SetData.
    edInputText->setMaxLength(kUnlimitedText);
    edInputText->setText(AText);
    // Hangul opens the Hangul pads; for imSAlpha the Caps Lock state picks upper or lower case.
    // With another mode, or a Caps Lock state other than 0 or 1, the mode key already down stays.
    if (imeMode == imSHanguel) {
        btnHan->SetDown(true);
        SetImeMode(edInputText, imSHanguel);
    } else if (imeMode == imSAlpha && CapsLockState() == 1) {
        btnAlphaU->SetDown(true);
        SetImeMode(edInputText, imSAlpha);
    } else if (imeMode == imSAlpha && CapsLockState() == 0) {
        btnAlphaL->SetDown(true);
        SetImeMode(edInputText, imSAlpha);
    }
    cbSearchDiv->setVisible(ACustomerSearch);
    // Runs after the combo box is shown or hidden, since the edit starts further right when it is
    // visible.
    FormRealign();
}

int TfKeyboard::SearchDiv() const
{
    return cbSearchDiv->currentData().toInt();
}

void TfKeyboard::FirstShow()
{
    setResult(mrCancel);
    btnTab1->SetDown(true);
    // A stored value out of range is moved to the nearest entry: with seven entries, 9 becomes 6
    // and -1 becomes 0.
    cbSearchDiv->setCurrentIndex(std::clamp(gSystemConfig.SearchDiv, 0, cbSearchDiv->count() - 1));
    activateWindow();
    edInputText->setFocus();
    // Selecting comes last because the combo box handler moves the cursor to the end, which would
    // drop the selection. With everything selected, the first key typed replaces the old text.
    edInputText->selectAll();
}

void TfKeyboard::btnOkClick()
{
    // The composer is flushed before closing, as EditOnKeyboard reads the edit as soon as the
    // dialog is accepted.
    m_composer->Flush();
    CloseWith(mrOk);
}

void TfKeyboard::ShowKeyPad()
{
    if (btnHan->Down()) {
        fHanCPad->show();
        fHanVPad->show();
        fAlphaUPad->hide();
        fAlphaLPad->hide();
        fSpecialPad->hide();
    } else {
        // If no mode key is down, the pads stay as they are and only the layout is redone.
        TfKeyPad *shown = btnAlphaU->Down() ? fAlphaUPad : btnAlphaL->Down() ? fAlphaLPad : btnSpecial->Down() ? fSpecialPad : nullptr;
        if (shown) {
            for (TfKeyPad *pad : {fAlphaUPad, fAlphaLPad, fSpecialPad, fHanCPad, fHanVPad})
                pad->setVisible(pad == shown);
        }
    }
    FormRealign();
}

void TfKeyboard::HotKeyChange()
{
    int tab = 0;
    const TVoButton *tabs[] = {btnTab1, btnTab2, btnTab3, btnTab4};
    // Finds the first tab that is down, counted from 1; 0 means none, and the captions are then
    // left alone.
    for (int t = 0; t < 4 && !tab; ++t)
        if (tabs[t] && tabs[t]->Down())
            tab = t + 1;
    if (!tab)
        return;
    for (int n = 1; n <= 8; ++n) {
        auto *key = fHotKeyPad->findChild<TVoButton *>(QStringLiteral("btnHotKey%1").arg(n, 2, 10, QLatin1Char('0')));
        if (!key)
            continue;
        // Each tab covers eight entries of the list. Key 3 on tab 2 gives (2 - 1) * 8 + 3 - 1 =
        // 10, the eleventh entry.
        const int slot = (tab - 1) * 8 + n - 1;
        // Past the end of the list the key is made blank, so no text from the previous tab remains
        // on it.
        const QString text = slot < gHotKeyList.size() ? gHotKeyList.at(slot) : QString();
        // This caption is the text that KeyClick types; the other two keep the same text showing
        // while the key is hovered or pressed.
        key->SetUpCaption(text);
        key->SetHoverCaption(text);
        key->SetDownCaption(text);
    }
}

void TfKeyboard::FormRealign()
{
    // Nothing can be laid out until the pads exist.
    if (!fHanVPad)
        return;
    // k is the side of a square key, g the gap between keys and G the wider space between blocks.
    // The examples below assume that scaling leaves numbers unchanged, so k = 50, g = 5 and G =
    // 25.
    const int k = ScaleWidth(50), g = 5, G = k / 2;
    const int keyFont = GetFontSize(20, 20, 22);
    setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15)));
    StyleTitleBand(pTitle, btnSysClose, 0x68574F, ScaleHeight(gStyleConfig.TitleHeight));
    for (TVoShapePanel *band : {pTop, pClient, pBottom})
        band->SetBorderColor(0x464646);
    pTop->SetPadding(QMargins(ScaleWidth(10), ScaleWidth(5), ScaleWidth(10), 0));
    pClient->SetPadding(QMargins(ScaleWidth(10), ScaleHeight(5), ScaleWidth(10), ScaleHeight(5)));
    pBottom->SetPadding(QMargins(ScaleWidth(10), 20, ScaleWidth(10), ScaleHeight(10)));

    for (TfKeyPad *pad : {fHanCPad, fHanVPad, fAlphaUPad, fAlphaLPad, fNumPad, fSpecialPad}) {
        for (TVoButton *key : pad->Keys()) {
            StyleKey(key, keyFont, true);
            key->SetDownCaption(key->UpCaption());
        }
        pad->Realign(k, k, g);
    }
    // The last number key shows the back glyph and needs the icon font, set after the loop that
    // styles the whole pad alike.
    if (TVoButton *back = fNumPad->Keys().last())
        back->setFont(IconFont(keyFont));
    for (TVoButton *key : fHotKeyPad->Keys()) {
        StyleKey(key, GetFontSize(13, 13, 15), false);
        key->SetHoverFontColor(gFontConfig.KeyboardFontColor);
    }
    // A hot key is as wide as two square keys and the gap between them: 100 + 5 = 105.
    fHotKeyPad->Realign(ScaleWidth(100) + g, k, g);

    const QMargins cp = pClient->Padding();
    // These pads share one corner, as they take turns being shown; the vowel pad stands beside the
    // consonants.
    for (TfKeyPad *pad : {fHanCPad, fAlphaUPad, fAlphaLPad, fSpecialPad})
        pad->move(cp.left(), cp.top());
    fHanVPad->move(fHanCPad->x() + fHanCPad->width() + G, cp.top());
    // The special pad is wider than the two Hangul pads together: ten keys take 10 * 50 + 9 * 5 =
    // 545, against 270 + 25 + 215 = 510. The number pad therefore starts after whichever applies,
    // at x = 580 or 545 with a left padding of 10. The alphabet pads, 435 wide, fit in the Hangul
    // space. isVisibleTo gives the right answer even before the dialog itself is on the screen.
    const QWidget *numLeft = fSpecialPad->isVisibleTo(this) ? static_cast<QWidget *>(fSpecialPad) : fHanVPad;
    fNumPad->move(numLeft->x() + numLeft->width() + G, cp.top());
    fHotKeyPad->move(fNumPad->x() + fNumPad->width() + G, cp.top());
    // The hot keys are the rightmost block, so their right edge plus the padding sets the width of
    // the dialog.
    const int formWidth = fHotKeyPad->x() + fHotKeyPad->width() + cp.right();

    const QMargins tp = pTop->Padding();
    StyleKey(btnClear, keyFont, false);
    // The right edge lines up with the number pad, and the input panel then takes the room left
    // over, less one gap.
    btnClear->setGeometry(fNumPad->x() + fNumPad->width() - (ScaleWidth(150) + g), tp.top(), ScaleWidth(150) + g, k);
    pInputText->setGeometry(tp.left(), tp.top(), btnClear->x() - g - tp.left(), k);
    pInputText->SetNormalBorderColor(0xC9C9C9);
    pInputText->SetFocusBorderColor(0x5A5AFF);
    pInputText->SetRadius(2);
    pInputText->SetBorderType(btRgn);
    edInputText->setFont(TextFont(QStringLiteral("맑은 고딕"), keyFont, true));
    cbSearchDiv->setFont(TextFont(QStringLiteral("맑은 고딕"), keyFont));
    int editLeft = 4;
    if (cbSearchDiv->isVisibleTo(this)) {
        cbSearchDiv->setGeometry(4, 4, ScaleWidth(150), k - 8);
        // Leaves 4 pixels before the combo box and 4 after it: with a width of 150 the edit starts
        // at 158.
        editLeft = cbSearchDiv->width() + 8;
    }
    edInputText->setGeometry(editLeft, 4, pInputText->width() - editLeft - 4, k - 8);

    const int modeTop = pInputText->y() + k + g;
    int x = tp.left();
    for (TVoButton *mode : {btnHan, btnAlphaU, btnAlphaL, btnSpecial}) {
        StyleKey(mode, keyFont, false);
        mode->SetDownColor(0x68574F);
        mode->SetDownFontColor(clWhite);
        mode->setGeometry(x, modeTop, k, k);
        x += k + g;
    }
    // The tabs are placed from the right edge inwards, starting with tab 4, so that they read 1 to
    // 4 from left to right.
    x = formWidth - cp.right() - k;
    for (TVoButton *tab : {btnTab4, btnTab3, btnTab2, btnTab1}) {
        StyleKey(tab, keyFont, false);
        tab->SetDownColor(0x68574F);
        tab->SetDownFontColor(clWhite);
        tab->setGeometry(x, modeTop, k, k);
        x -= k + g;
    }
    // Two rows of keys, the input line and the mode keys, with one gap between them and the
    // padding around.
    const int topHeight = k + k + g + tp.top() + tp.bottom();

    const QMargins bp = pBottom->Padding();
    const struct { TVoButton *button; TColor face; } bottomKeys[] = {{btnSpace, 0x9A9999}, {btnOk, 0x5C5CE6}, {btnCancel, 0xD69030}};
    for (const auto &b : bottomKeys)
        StyleDialogButton(b.button, b.face, keyFont, true);
    // Matches the consonant pad above: five keys and four gaps, 250 + 20 = 270.
    btnSpace->setGeometry(bp.left(), bp.top(), ScaleWidth(250) + 4 * g, k);
    // Spans the vowel and number pads with the space between them: 350 + 25 + 25 = 400, the same
    // as 215 + 25 + 160.
    btnOk->setGeometry(btnSpace->x() + btnSpace->width() + G, bp.top(), ScaleWidth(350) + 5 * g + G, k);
    btnCancel->setGeometry(fHotKeyPad->x(), bp.top(), fHotKeyPad->width(), k);
    const int bottomHeight = k + bp.top() + bp.bottom();

    // The special pad has 53 keys in six rows, while the other pads have four rows, so the hot
    // keys can stand for the height of those.
    const int padsHeight = fSpecialPad->isVisibleTo(this) ? fSpecialPad->height() : fHotKeyPad->height();
    const int clientHeight = padsHeight + cp.top() + cp.bottom();
    pTop->setFixedHeight(topHeight);
    pClient->setFixedHeight(clientHeight);
    pBottom->setFixedHeight(bottomHeight);
    // The band heights are fixed before this point because PlaceFrame reads them back to stack the
    // bands.
    setFixedSize(formWidth, pTitle->height() + topHeight + clientHeight + bottomHeight);
    PlaceFrame();
    // Centres the dialog over the main form on every layout, so it stays centred when a change of
    // mode alters its size. Without a visible main form the position is left alone.
    if (QWidget *main = MainForm(); main && main->isVisible()) {
        const QRect r = main->frameGeometry();
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
}

void TfKeyboard::PlaceFrame()
{
    const int title = pTitle->height();
    pTitle->setGeometry(0, 0, width(), title);
    btnSysClose->move(width() - pTitle->Padding().right() - btnSysClose->width(), pTitle->Padding().top());
    pTop->setGeometry(0, title, width(), pTop->height());
    pClient->setGeometry(0, title + pTop->height(), width(), pClient->height());
    // The bottom band is measured from the lower edge, the other bands from the title down.
    pBottom->setGeometry(0, height() - pBottom->height(), width(), pBottom->height());
}

bool TfKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edInputText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnOkClick();
            // Enter is used up here, so the edit and the dialog do not act on it a second time.
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
        || event->type() == QEvent::MouseButtonDblClick) {
        // The application filter also sees mouse events sent to objects that are not widgets;
        // those have no widget position to map and go on to the base class.
        if (auto *receiver = qobject_cast<QWidget *>(watched); receiver && padEvent(receiver, event))
            return true;
    }
    return TVoDialog::eventFilter(watched, event);
}

// Presses over the letter, Hangul and number pads never reach a widget: the release types the
// key under the finger, once per press, and the edit keeps the focus.
bool TfKeyboard::padEvent(QWidget *receiver, QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    // Taps are ignored while another window has the input, for example a message box opened over
    // the keyboard.
    if (QApplication::activeModalWidget() != this && !isActiveWindow())
        return false;
    if (cbSearchDiv->hasFocus())
        return false;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // A double click counts as a press too, so two quick taps on a key type it twice.
    if (!release)
        bMouseDown = true;
    // PointOnPad rejects hidden pads, so the pads lying on the same corner cannot both claim a
    // tap. The special and hot-key pads are left out because their buttons handle their own
    // clicks.
    for (TfKeyPad *pad : {fHanVPad, fHanCPad, fNumPad, fAlphaUPad, fAlphaLPad}) {
        const std::optional<QPoint> onPad = PointOnPad(pad, receiver, mouse);
        if (!onPad)
            continue;
        // Clearing the flag makes each press type at most one key.
        if (release && bMouseDown) {
            bMouseDown = false;
            pad->KeyClick(pad->KeyAt(*onPad), edInputText, m_composer);
        }
        // Presses, and taps between two keys, are swallowed as well, so no widget under the pad
        // reacts to them.
        return true;
    }
    return false;
}

bool EditOnKeyboard(QString &text, TImeMode mode, bool masked, int maxLength)
{
    if (!fKeyboard)
        fKeyboard = new TfKeyboard;
    TfKeyboard *keyboard = fKeyboard;
    keyboard->SetData(text, mode, false);
    // Set after SetData, which lifts the limit. Text already longer than the limit is kept whole:
    // with maxLength 10 and 14 characters given, the limit becomes 14.
    keyboard->edInputText->setMaxLength(std::max(maxLength, int(text.size())));
    if (masked)
        keyboard->edInputText->setEchoMode(QLineEdit::Password);
    QString typed;
    // The text is copied at the moment of acceptance, so the keyboard is not read again after exec
    // returns.
    QObject::connect(keyboard, &QDialog::accepted, [&typed, keyboard] { typed = keyboard->edInputText->text(); });
    // On any result but mrOk the caller's text stays as it was.
    if (keyboard->exec() != mrOk)
        return false;
    text = typed;
    return true;
}
