#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class THangulContext;

// Composes Hangul syllables from the keys of the two-set layout (ㄱ = r, ㅏ = k, ...) into a
// text field, as an input method would: the syllable being composed is the field's preedit
// text, finished syllables are committed. Any other key, a click into the field or the end of
// the keyboard commits what is being composed first. The input library is loaded on the first
// key composed.
class THangulComposer : public QObject
{
    Q_OBJECT
public:
    explicit THangulComposer(QObject *parent = nullptr);
    ~THangulComposer() override;

    void SetTarget(QWidget *target);
    QWidget *Target() const { return m_target; }
    // A key of the two-set layout; upper case for the shifted jamo (ㄲ = R).
    void Process(char key);
    // Takes back the last jamo of the syllable being composed; false when nothing is composed.
    bool Backspace();
    void Flush();
    QString Preedit() const { return m_preedit; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void send(const QString &commit, const QString &preedit);
    // The composition, made on the first key; null when the input library is not installed.
    THangulContext *context();

    std::unique_ptr<THangulContext> m_context;
    QPointer<QWidget> m_target;
    QString m_preedit;
};
