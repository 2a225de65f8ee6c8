#pragma once

#include <QString>

class QLineEdit;

// Makes a text box a number box as a clerk expects one to behave on the counter:
// - a digit typed into a box that shows only "0" replaces the 0 (no "04912");
// - the box selects its whole text when it takes the focus and on Ctrl+A, so the next digit
//   typed replaces it; what was typed into it from the moment it took the focus is never selected
//   away (the key that opened a grid cell's editor is the first digit of the value);
// - only digits and the control keys (backspace, tab, enter, escape, the shortcuts with Ctrl)
//   reach it; a letter changes nothing, whatever the modifiers held with it (Alt, Meta, AltGr);
//   a key's text of several characters (a compose result, a character beyond the BMP), an input
//   method's commit and a paste go in only when all of it is digits; input methods are off for
//   the box, and neither a menu, a drop nor the middle button's selection brings text in;
// - a digit that would make the text longer than the box's maximum length is refused, with
//   `refusal` shown as an error alert when one is given, instead of the text being cut.
// The box keeps its own maximum length; `refusal` may name the box's own entry error.
// With `decimals` one decimal point is taken too (rates such as 1.5 %).
void MakeNumberBox(QLineEdit *edit, const QString &refusal = QString(), bool decimals = false);

// Whether the text is what a number box takes: digits only, with at most one decimal point where
// it takes `decimals`.
bool IsNumberText(const QString &text, bool decimals);

// Whether MakeNumberBox made the edit a number box.
bool IsNumberBox(const QLineEdit *edit);

// What a number box does with a text offered to it whole (a number keyboard's answer): false,
// and the refusal shown, when it is not digits only (with the one decimal point of a box taking
// decimals) or longer than the box takes; else the text is set. A box without a refusal of its
// own says so with a message naming what it takes.
bool OfferNumberText(QLineEdit *edit, const QString &digits);

// The entry error of a number that is not digits only or too long, where the box or cell has none
// of its own: "숫자 입력 오류입니다." and what it takes (`maxDigits` 0: no length named).
QString NumberEntryError(int maxDigits, bool decimals);
