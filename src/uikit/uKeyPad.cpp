/*
 * Builds the key pads of the on-screen keyboards and turns a click on a key into input for an
 * edit. TfKeyPad makes its keys from the caption list of its kind, and KeyClick reads the caption
 * back to decide what to type, so a caption is both label and meaning. Jamo are turned into
 * two-set key letters for the Hangul composer, while the other characters go out through TypeText
 * and TypeKey as key events. TNumPadEntry finds the key under the mouse with PointOnPad and KeyAt,
 * then passes it to KeyClick.
 */
#include "uKeyPad.h"

#include "uHangulComposer.h"
#include "uUiFonts.h"
#include "uVoButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

QStringList captionsOf(TKeyPadKind kind)
{
    auto split = [](const char *list) { return QString::fromUtf8(list).split(QLatin1Char(' ')); };
    switch (kind) {
    case TKeyPadKind::HanC:
        // The "_" stands for a blank fifteenth key. With five keys to a row, the fourteen plain
        // consonants and the blank fill three rows, so the doubled consonants start the fourth.
        // KeyClick finds no letter for the blank and types nothing.
        return split("ㄱ ㄴ ㄷ ㄹ ㅁ ㅂ ㅅ ㅇ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ _ ㄲ ㄸ ㅃ ㅆ ㅉ").replaceInStrings(QStringLiteral("_"), QString());
    case TKeyPadKind::HanV:
        return split("ㅏ ㅑ ㅓ ㅕ ㅗ ㅛ ㅜ ㅠ ㅡ ㅣ ㅐ ㅔ ㅒ ㅖ . -");
    case TKeyPadKind::AlphaU:
    case TKeyPadKind::AlphaL: {
        QStringList keys;
        for (char c = 'A'; c <= 'Z'; ++c)
            keys << QString(QLatin1Char(kind == TKeyPadKind::AlphaU ? c : char(c - 'A' + 'a')));
        return keys << QStringLiteral(".") << QStringLiteral("-");
    }
    case TKeyPadKind::Num:
        return split("1 2 3 4 5 6 7 8 9 00 0") << QString(QChar(kGlyphBack));
    case TKeyPadKind::Special:
        return split("! @ # $ % ^ & * , ㉿ ▤ ▥ ▨ ▧ ▣ ) ( [ ] { } < > ~ ※ / ☎ ㈜ ◈ ★ ◐ ◑ ○ ㎜ ♬ ㎝ ㎎ ㎏ ∞ ℃ "
                     "Å ￠ ￡ ￥ ♂ ♀ ∮ ℉ ♠ ♥ ♣ - .");
    case TKeyPadKind::HotKey:
        // Eight blank keys, whose captions are filled in later by the owner of the pad.
        return QStringList(8, QString());
    }
    return {};
}

// The two-set layout: the key of each jamo, upper case where Shift is held.
char twoSetKey(const QString &jamo)
{
    // Built once, on the first call, and shared by later calls.
    static const QHash<QString, char> keys = [] {
        QHash<QString, char> map;
        const char *pairs[][2] = {
            {"ㄱ", "r"}, {"ㄴ", "s"}, {"ㄷ", "e"}, {"ㄹ", "f"}, {"ㅁ", "a"}, {"ㅂ", "q"}, {"ㅅ", "t"}, {"ㅇ", "d"},
            {"ㅈ", "w"}, {"ㅊ", "c"}, {"ㅋ", "z"}, {"ㅌ", "x"}, {"ㅍ", "v"}, {"ㅎ", "g"}, {"ㄲ", "R"}, {"ㄸ", "E"},
            {"ㅃ", "Q"}, {"ㅆ", "T"}, {"ㅉ", "W"}, {"ㅏ", "k"}, {"ㅑ", "i"}, {"ㅓ", "j"}, {"ㅕ", "u"}, {"ㅗ", "h"},
            {"ㅛ", "y"}, {"ㅜ", "n"}, {"ㅠ", "b"}, {"ㅡ", "m"}, {"ㅣ", "l"}, {"ㅐ", "o"}, {"ㅔ", "p"}, {"ㅒ", "O"},
            {"ㅖ", "P"}};
        for (const auto &pair : pairs)
            map.insert(QString::fromUtf8(pair[0]), pair[1][0]);
        return map;
    }();
    // 0 means the caption is not a jamo; KeyClick relies on this to tell jamo from "." and "-".
    return keys.value(jamo, 0);
}

} // namespace

void TypeKey(QWidget *target, int key, const QString &text)
{
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent returns only after the target has handled the event, so events on the stack are
    // enough.
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

void TypeText(QWidget *target, const QString &text)
{
    // The character travels in the event's text; only a space gets a key code of its own. Each
    // UTF-16 unit is sent as a separate press and release.
    for (const QChar c : text)
        TypeKey(target, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown, QString(c));
}

TfKeyPad::TfKeyPad(TKeyPadKind kind, QWidget *parent)
    : QWidget(parent), m_kind(kind)
{
    const QStringList captions = captionsOf(kind);
    for (int i = 0; i < captions.size(); ++i) {
        auto *key = new TVoButton(this, captions.at(i));
        // Hot keys are numbered with two digits, as in btnHotKey01, and TfKeyboard::HotKeyChange
        // looks them up by exactly these names.
        key->setObjectName(kind == TKeyPadKind::HotKey ? QStringLiteral("btnHotKey%1").arg(i + 1, 2, 10, QLatin1Char('0'))
                                                       : QStringLiteral("VoButton%1").arg(i + 1));
        key->setFocusPolicy(Qt::NoFocus);
        key->SetFocusEnable(false);
        m_keys << key;
    }
}

int TfKeyPad::KeysPerRow() const
{
    switch (m_kind) {
    case TKeyPadKind::HanC: return 5;
    case TKeyPadKind::HanV: return 4;
    case TKeyPadKind::AlphaU:
    case TKeyPadKind::AlphaL: return 8;
    case TKeyPadKind::Num: return 3;
    case TKeyPadKind::Special: return 10;
    case TKeyPadKind::HotKey: return 2;
    }
    return 1;
}

TVoButton *TfKeyPad::Key(const QString &caption) const
{
    for (TVoButton *key : m_keys)
        if (key->UpCaption() == caption)
            return key;
    return nullptr;
}

TVoButton *TfKeyPad::KeyAt(const QPoint &onPad) const
{
    // childAt gives the deepest child, which may lie inside a key, so the search climbs until it
    // meets a button or reaches the pad.
    for (QWidget *w = childAt(onPad); w && w != this; w = w->parentWidget())
        if (auto *key = qobject_cast<TVoButton *>(w))
            return key;
    return nullptr;
}

void TfKeyPad::Realign(int keyWidth, int keyHeight, int gap)
{
    const int perRow = KeysPerRow();
    int right = 0, bottom = 0;
    for (int i = 0; i < m_keys.size(); ++i) {
        // With keys of 50 by 50, a gap of 5 and five to a row, the key at index 7 is third in the
        // second row: x = 2 * 55 = 110, y = 1 * 55 = 55.
        const int x = (i % perRow) * (keyWidth + gap);
        const int y = (i / perRow) * (keyHeight + gap);
        m_keys.at(i)->setGeometry(x, y, keyWidth, keyHeight);
        right = std::max(right, x + keyWidth);
        bottom = std::max(bottom, y + keyHeight);
    }
    // The size ends at the outermost key edges, with no gap after them, so a caller can add its
    // own spacing to width().
    resize(right, bottom);
}

void TfKeyPad::KeyClick(TVoButton *btn, QWidget *target, THangulComposer *composer)
{
    if (!btn || !target)
        return;
    try {
        const QString caption = btn->UpCaption();
        switch (m_kind) {
        case TKeyPadKind::HanC:
        case TKeyPadKind::HanV:
            // Without a composer a jamo types nothing, since it fails the "." and "-" test as
            // well.
            if (const char key = twoSetKey(caption); key && composer) {
                composer->SetTarget(target);
                composer->Process(key);
            } else if (caption == QLatin1String(".") || caption == QLatin1String("-")) {
                TypeText(target, caption);
            }
            break;
        case TKeyPadKind::AlphaU:
        case TKeyPadKind::AlphaL:
            TypeText(target, caption.left(1));
            break;
        case TKeyPadKind::Num:
            if (caption == QString(QChar(kGlyphBack))) {
                // The composer gets the first chance to take Backspace, but only if it is working
                // on this same edit. If it reports false, the edit receives an ordinary Backspace.
                if (!(composer && composer->Target() == target && composer->Backspace()))
                    TypeKey(target, Qt::Key_Backspace, QStringLiteral("\b"));
            } else if (caption == QLatin1String("00")) {
                TypeKey(target, Qt::Key_0, QStringLiteral("0"));
                TypeKey(target, Qt::Key_0, QStringLiteral("0"));
            } else if (caption.size() == 1 && caption.at(0).isDigit()) {
                // The digit key codes are consecutive, so "7" becomes Qt::Key_0 + 7, which is
                // Qt::Key_7.
                TypeKey(target, Qt::Key_0 + caption.at(0).digitValue(), caption);
            }
            break;
        case TKeyPadKind::Special:
            TypeText(target, caption.left(1));
            break;
        case TKeyPadKind::HotKey:
            // A hot key types its whole caption, unlike the letter and special keys, which type
            // one character.
            TypeText(target, caption);
            break;
        }
    } catch (...) {
        // A key that cannot be typed types nothing; the keyboard stays open.
    }
}

TNumPadEntry::TNumPadEntry(QWidget *dialog, TfKeyPad *pad, QWidget *target, bool needPress)
    : QObject(dialog), m_dialog(dialog), m_pad(pad), m_target(target), m_needPress(needPress)
{
    // Filtering on the application rather than on the dialog shows the mouse events before the
    // widget under the pointer gets them.
    qApp->installEventFilter(this);
}

TNumPadEntry::~TNumPadEntry()
{
    qApp->removeEventFilter(this);
}

bool TNumPadEntry::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A quick second tap arrives as a double click instead of a press, so it has to count as one.
    // Receivers that are not widgets, such as the native window object, are passed over.
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        || !qobject_cast<QWidget *>(watched))
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (m_needPress && QApplication::activeModalWidget() != m_dialog && !m_dialog->isActiveWindow())
        return false;
    const bool release = type == QEvent::MouseButtonRelease;
    if (!release)
        m_mouseDown = true;
    const std::optional<QPoint> onPad = PointOnPad(m_pad, static_cast<QWidget *>(watched), mouse);
    if (!onPad)
        return false;
    if (release && (m_mouseDown || !m_needPress)) {
        m_mouseDown = false;
        // Between two keys KeyAt gives nullptr and KeyClick does nothing, yet the event is still
        // swallowed below.
        m_pad->KeyClick(m_pad->KeyAt(*onPad), m_target);
    }
    return true;
}

std::optional<QPoint> PointOnPad(const QWidget *pad, const QWidget *receiver, const QMouseEvent *mouse)
{
    if (!pad->isVisible() || !receiver || receiver->window() != pad->window())
        return std::nullopt;
    // Both steps go through the shared window. A point (5, 5) in a receiver at (10, 60) is (15,
    // 65) in the window, which is (5, 25) on a pad at (10, 40).
    const QPoint inWindow = receiver->mapTo(receiver->window(), mouse->position().toPoint());
    const QPoint onPad = pad->mapFrom(pad->window(), inWindow);
    if (!pad->rect().contains(onPad))
        return std::nullopt;
    return onPad;
}
