#pragma once

// The steps of a screen test typing as a finger does: double taps through the window, the keys of
// the on-screen keyboard's pads and of the number keyboard tapped where they are drawn, and a grid
// cell's keyboard opened from its editor.
#include "MainWindowSession.h"
#include "WaitFor.h"

#include "uikit/uKeyPad.h"
#include "uikit/uKeyboard.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QWindow>

#include <functional>

class TouchSession : public MainWindowSession
{
protected:
    // A double tap where a finger goes, through the window as the X server delivers it.
    static void DoubleTap(QWidget *widget, const QPoint &at)
    {
        Hover(widget, at);
        QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(widget->window(), at));
    }
    // A double tap on the cell opens its editor and one on the editor the cell's keyboard (or,
    // without `editorFirst`, the first double tap opens the keyboard), which `answer` then taps
    // from inside its loop.
    static void OpenCellKeyboard(QAbstractItemView *grid, int row, int column, const QString &keyboardName,
                                 std::function<void(QWidget *keyboard)> answer, bool editorFirst = true)
    {
        const QModelIndex cell = grid->model()->index(row, column);
        grid->scrollTo(cell);
        const QPoint at = grid->visualRect(cell).center();
        if (editorFirst) {
            DoubleTap(grid->viewport(), at);
            ASSERT_TRUE(WaitFor([&] { return grid->indexWidget(cell) != nullptr; }, 3000)) << "no editor on the cell";
        }
        bool shown = false;
        WhenModalShows(keyboardName, [&shown, answer](QWidget *modal) {
            shown = true;
            answer(modal);
        });
        DoubleTap(grid->viewport(), at);
        const auto keyboardGone = [&] {
            QWidget *modal = QApplication::activeModalWidget();
            return shown && (!modal || modal->objectName() != keyboardName);
        };
        ASSERT_TRUE(WaitFor(keyboardGone, 5000)) << "no " << keyboardName.toStdString() << " from the cell";
    }

    static void Tap(TfKeyPad *pad, const QString &caption)
    {
        TVoButton *key = pad->Key(caption);
        ASSERT_NE(key, nullptr) << caption.toStdString();
        Click(key);
    }
    // Hangul letter by letter on the keyboard's two Hangul pads.
    static void TapHangul(TfKeyboard *keyboard, const QString &jamos)
    {
        Click(keyboard->btnHan);
        for (const QChar jamo : jamos)
            Tap(keyboard->fHanCPad->Key(QString(jamo)) ? keyboard->fHanCPad : keyboard->fHanVPad, QString(jamo));
    }
    static void TapLetters(TfKeyboard *keyboard, const QString &letters)
    {
        Click(keyboard->btnAlphaL);
        for (const QChar letter : letters)
            Tap(letter.isDigit() ? keyboard->fNumPad : keyboard->fAlphaLPad, QString(letter));
    }
    // Clears the keyboard's text with its own key, types the name and taps "입력".
    static void TypeNameOnKeyboard(QWidget *modal, const QString &jamos)
    {
        auto *keyboard = qobject_cast<TfKeyboard *>(modal);
        ASSERT_NE(keyboard, nullptr);
        Click(keyboard->btnClear);
        TapHangul(keyboard, jamos);
        Click(keyboard->btnOk);
    }
    // Taps the number keyboard's backspace until its box is empty, then the digits and "입력".
    static void TypeOnNumberKeyboard(QWidget *modal, const QString &digits, const QString &expectedStart)
    {
        auto *keypad = qobject_cast<TfNumberKeyboard *>(modal);
        ASSERT_NE(keypad, nullptr);
        EXPECT_EQ(keypad->Text(), expectedStart) << "the keyboard opens with the field's text";
        for (int left = 0; left < 12 && !keypad->Text().isEmpty(); ++left)
            Tap(keypad->fNumPad, QString(QChar(kGlyphBack)));
        for (const QChar digit : digits)
            Tap(keypad->fNumPad, QString(digit));
        EXPECT_EQ(keypad->Text(), digits);
        Click(keypad->btnOk);
    }
};
