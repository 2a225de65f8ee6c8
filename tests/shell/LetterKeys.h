#pragma once

// The clerk's keyboard with a key of its own for each Korean letter the walk types, bound on the
// X server before the program starts, so that the program has them in its keyboard map from the
// start. (`xdotool type` rebinds one spare key for every letter that has no key; under load the
// program read a key after it had been rebound to the next letter, and the name came out wrong.)
#include <QChar>
#include <QHash>
#include <QString>

#include <xcb/xcb.h>

class LetterKeys
{
public:
    explicit LetterKeys(const QString &letters);
    ~LetterKeys();
    LetterKeys(const LetterKeys &) = delete;
    LetterKeys &operator=(const LetterKeys &) = delete;
    bool ready(const QString &letters) const;
    // Presses the keys of a text of bound letters, one after the other.
    void type(const QString &text) const;

private:
    void sync() const;

    xcb_connection_t *m_connection = nullptr;
    int m_perKey = 0;
    QHash<QChar, int> m_codes;
};
