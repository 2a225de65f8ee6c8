#pragma once

#include <QString>

// The Hangul input library (libhangul) lives in a module of its own (libtolvia_hangul.so),
// loaded the first time a key is composed on the on-screen keyboard, so that the program starts
// without it. Only this header is shared between the program and the module.

// One composition of the two-set layout, as the library keeps it.
class THangulContext
{
public:
    virtual ~THangulContext() = default;
    // False when the key is not one of the layout's (the caller commits what is composed).
    virtual bool Process(char key) = 0;
    virtual QString Commit() const = 0;
    virtual QString Preedit() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool Backspace() = 0;
    // Ends the syllable being composed and gives it back.
    virtual QString Flush() = 0;
};

// The one symbol the module exports: a new context of the two-set layout; the caller deletes it.
#define TOLVIA_HANGUL_ENTRY "TolviaCreateHangulContext"
using TCreateHangulContext = THangulContext *(*)();
