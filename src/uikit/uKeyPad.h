#pragma once

#include <QWidget>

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

// A key press with its text, as a hardware key would send it to the edit.
void TypeKey(QWidget *target, int key, const QString &text);
void TypeText(QWidget *target, const QString &text);
