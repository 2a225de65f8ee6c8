#pragma once

// The steps of a screen test typing as a finger does: double taps through the window, the keys of
// the on-screen keyboard's pads and of the number keyboard tapped where they are drawn, and a grid
// cell's keyboard opened from its editor.
#include "MainWindowSession.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"

#include "uikit/uKeyPad.h"
#include "uikit/uKeyboard.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <memory>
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

    // Taps the box, then the row of its open list (scrolled to it first with the list's own
    // scroll bar, dragged as a finger drags it); the list is gone again afterwards.
    static void TapComboRow(QComboBox *box, int row)
    {
        Click(box);
        QAbstractItemView *list = box->view();
        ASSERT_TRUE(WaitFor([list] { return list->isVisible() && list->window()->windowHandle()
                                            && list->window()->windowHandle()->isExposed(); }, 3000))
            << box->objectName().toStdString() << " does not drop";
        QCoreApplication::processEvents();
        const QModelIndex index = list->model()->index(row, box->modelColumn());
        const auto inSight = [list, index] {
            const QRect at = list->visualRect(index);
            return at.top() >= 0 && at.bottom() < list->viewport()->height();
        };
        if (!inSight()) {
            QScrollBar *bar = list->verticalScrollBar();
            ASSERT_TRUE(bar->isVisible()) << box->objectName().toStdString() << ": row " << row
                                          << " is out of sight and no scroll bar shows (rows at "
                                          << list->visualRect(index).y() << ", " << list->viewport()->height() << " shown)";
            DragScrollBarTo(bar, row > box->currentIndex() ? bar->maximum() : bar->minimum());
        }
        ASSERT_TRUE(inSight()) << "row " << row << " is out of reach";
        Click(list->viewport(), list->visualRect(index).center());
        ASSERT_TRUE(WaitFor([list] { return !list->isVisible(); }, 3000));
    }
    // A drag of the scroll bar's handle by a finger, as far as it takes the bar to `value`.
    static void DragScrollBarTo(QScrollBar *bar, int value)
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        option.upsideDown = bar->invertedAppearance();
        const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        const QPoint from = handle.center();
        const QPoint to = bar->orientation() == Qt::Vertical
                              ? QPoint(from.x(), value >= bar->value() ? bar->height() - 1 : 0)
                              : QPoint(value >= bar->value() ? bar->width() - 1 : 0, from.y());
        // Through the window, as the X server delivers them.
        QWindow *window = bar->window()->windowHandle();
        Hover(bar, from);
        QTest::mousePress(window, Qt::LeftButton, {}, bar->mapTo(bar->window(), from));
        for (int step = 1; step <= 8; ++step) {
            QTest::mouseMove(window, bar->mapTo(bar->window(), from + (to - from) * step / 8));
            QCoreApplication::processEvents();
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, bar->mapTo(bar->window(), to));
        QCoreApplication::processEvents();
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

// A session whose alerts and questions a RecordingPresenter keeps from the login on (read them
// from `presenter`).
template <class Session>
class WithPresenter : public Session
{
protected:
    void SetUp() override
    {
        Session::SetUp();
        if (this->HasFatalFailure())
            return;
        presenter = std::make_unique<RecordingPresenter>();
    }
    void TearDown() override
    {
        presenter.reset();
        Session::TearDown();
    }

    std::unique_ptr<RecordingPresenter> presenter;
};
using PresenterTouchSession = WithPresenter<TouchSession>;
