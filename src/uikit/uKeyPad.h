#pragma once

#include <QWidget>

#include <optional>

class QMouseEvent;
class TVoButton;
class THangulComposer;

// The pads of the on-screen keyboards. Each pad is a frame of TVoButton keys identified by
// their captions, laid out row by row; the keys never take the focus from the edit they type
// into.
enum class TKeyPadKind { HanC, HanV, AlphaU, AlphaL, Num, Special, HotKey };

class TfKeyPad : public QWidget
{
    Q_OBJECT
public:
    TfKeyPad(TKeyPadKind kind, QWidget *parent);

    TKeyPadKind Kind() const { return m_kind; }
    int KeysPerRow() const;
    const QList<TVoButton *> &Keys() const { return m_keys; }
    TVoButton *Key(const QString &caption) const;
    // The key under a point of the pad; nullptr between keys.
    TVoButton *KeyAt(const QPoint &onPad) const;
    // Places the keys left to right, `gap` apart, a new row after KeysPerRow keys, and sizes the
    // pad to them.
    void Realign(int keyWidth, int keyHeight, int gap);

    // Types the key into the target edit (nullptr does nothing); Hangul jamo go through the
    // composer. A failure types nothing.
    void KeyClick(TVoButton *btn, QWidget *target, THangulComposer *composer = nullptr);

private:
    TKeyPadKind m_kind;
    QList<TVoButton *> m_keys;
};

// Lets the keys of a number pad type into an edit while the edit keeps the focus: presses over
// the shown pad are taken before any widget sees them, and the release types the key under the
// pointer. With `needPress` only a release after a press made while the dialog was active
// counts (a press elsewhere in the dialog followed by a release over a key types that key).
// Lives as long as its dialog.
class TNumPadEntry : public QObject
{
public:
    TNumPadEntry(QWidget *dialog, TfKeyPad *pad, QWidget *target, bool needPress);
    ~TNumPadEntry() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_dialog;
    TfKeyPad *m_pad;
    QWidget *m_target;
    bool m_needPress;
    bool m_mouseDown = false;
};

// Where a mouse event delivered to `receiver` lies on the visible `pad`, in the pad's coordinates;
// nullopt off the pad or in another window. Worked out from the event's position within the
// receiver, which the X server gives relative to the window itself: the window's place on the
// screen plays no part, as a window manager may let the toolkit know it late (a window it has
// placed is then believed to be where it was made, and every tap would miss the keys).
std::optional<QPoint> PointOnPad(const QWidget *pad, const QWidget *receiver, const QMouseEvent *mouse);

// A key press with its text, as a hardware key would send it to the edit.
void TypeKey(QWidget *target, int key, const QString &text);
void TypeText(QWidget *target, const QString &text);
