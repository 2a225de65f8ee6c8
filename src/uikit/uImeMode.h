#pragma once

class QWidget;

// The input-method mode a field asks for: the on-screen keyboard opens on the Hangul pads for
// imSHanguel and on a letter pad for imSAlpha.
enum TImeMode { imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata, imChinese,
                imSHanguel, imHanguel };

// The length of a text box that sets none (QLineEdit's own): the keyboards take any text.
inline constexpr int kUnlimitedText = 32767;

void SetImeMode(QWidget *field, TImeMode mode);
// imDontCare for a field that never had one set.
TImeMode ImeMode(const QWidget *field);
// Caps Lock as the keyboard opens: 1 on, 0 off. This platform gives the program no reading of
// the lock, so it counts as off and the lower-case pad opens.
int CapsLockState();
