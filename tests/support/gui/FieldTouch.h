#pragma once

// The steps of a screen test that types into a field by touch: the field's keyboard glyph tapped,
// the on-screen keyboard or the number keyboard that opens answered from inside its loop by
// tapping its own keys, and the keyboard gone again before the test goes on.
#include "TouchSession.h"

#include <QApplication>
#include <QLineEdit>

#include <functional>
#include <optional>

class FieldTouchSession : public TouchSession
{
protected:
    static inline const QString kKeyboard = QStringLiteral("fKeyboard");
    static inline const QString kNumberKeyboard = QStringLiteral("fNumberKeyboard");

    // Taps `glyph`, lets `answer` tap the keyboard of that form name once it shows and waits
    // until it has gone; fails when no such keyboard came.
    static void TapFieldKeyboard(QWidget *glyph, const QString &keyboardName, std::function<void(QWidget *keyboard)> answer)
    {
        ASSERT_NE(glyph, nullptr);
        ASSERT_TRUE(glyph->isVisible()) << glyph->objectName().toStdString() << " is not shown";
        bool shown = false;
        WhenModalShows(keyboardName, [&shown, answer](QWidget *modal) {
            shown = true;
            answer(modal);
        });
        Click(glyph);
        const auto gone = [&] {
            QWidget *modal = QApplication::activeModalWidget();
            return shown && (!modal || modal->objectName() != keyboardName);
        };
        ASSERT_TRUE(WaitFor(gone, 5000)) << "no " << keyboardName.toStdString() << " from " << glyph->objectName().toStdString();
    }

    // The keyboard emptied with its own key, then `keys` tapped: Hangul jamo on the Hangul pads,
    // digits on the number pad, small letters, "." and "-" on the letter pad, a blank on the
    // space bar; "입력" at the end. `expectedStart` is the text it must open with.
    static void TypeOnKeyboard(QWidget *modal, const QString &keys, const std::optional<QString> &expectedStart = std::nullopt)
    {
        auto *keyboard = qobject_cast<TfKeyboard *>(modal);
        ASSERT_NE(keyboard, nullptr) << "not the on-screen keyboard: " << modal->objectName().toStdString();
        if (expectedStart) {
            EXPECT_EQ(keyboard->edInputText->text(), *expectedStart) << "the keyboard opens with the field's text";
        }
        Click(keyboard->btnClear);
        EXPECT_TRUE(keyboard->edInputText->text().isEmpty());
        enum { none, hangul, letters } mode = none;
        for (const QChar key : keys) {
            if (key.isDigit()) {
                Tap(keyboard->fNumPad, QString(key));
            } else if (key == u' ') {
                Click(keyboard->btnSpace);
            } else if (key.unicode() >= 0x3131 && key.unicode() <= 0x318E) {
                if (mode != hangul)
                    Click(keyboard->btnHan);
                mode = hangul;
                Tap(keyboard->fHanCPad->Key(QString(key)) ? keyboard->fHanCPad : keyboard->fHanVPad, QString(key));
            } else {
                if (mode != letters)
                    Click(keyboard->btnAlphaL);
                mode = letters;
                Tap(keyboard->fAlphaLPad, QString(key));
            }
        }
        Click(keyboard->btnOk);
    }

    // The keyboard glyph of an edit panel: its first button.
    static QWidget *GlyphOf(QWidget *panel)
    {
        return panel ? panel->findChild<TVoButton *>() : nullptr;
    }
};

// The same session whose alerts and questions a RecordingPresenter keeps.
using FieldTouchPresenterSession = WithPresenter<FieldTouchSession>;
