#pragma once

// Where tolviaM lays out what a walk through its windows presses, as its layout code does it.
// The main window is 80% of the screen (at least 1024x768), centred; lengths scale with that size.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <cmath>

struct ProgramLayout
{
    QSize app;
    int sw(int length) const { return int(std::trunc(length + length * 0.3 * (app.width() / 1024.0 - 1))); }
    int sh(int length) const { return int(std::trunc(length + length * 0.3 * (app.height() / 768.0 - 1))); }

    // Main window: the title bar with the home and menu buttons, then the search box whose right
    // square is "new customer"; the screens fill the area under the title bar and its line.
    static constexpr int kTitleHeight = 45, kTitlePad = 7, kScreenTop = 45 + 3, kScreenLeft = 1;
    QPoint newCustomer() const
    {
        const int inner = kTitleHeight - 2 * kTitlePad, square = inner - 4;
        const int box = kTitlePad + inner + 6 + 5 + sw(90) + 5;
        return {box + sw(300) - 2 - square / 2, kTitlePad + 2 + square / 2};
    }
    // The new-customer card: a title band, then rows of a caption and the fields, "저장" under
    // the rows beside "닫기" at the card's right end.
    static constexpr int kCardRows = 10, kRowHeight = 39, kCaptionWidth = 150;
    QPoint cardField(int row, int boxWidth) const
    {
        const int top = sh(35) + sw(10) + row * sh(kRowHeight) + sh(kRowHeight) / 2;
        return {kScreenLeft + sw(10) + sw(kCaptionWidth) + 4 + sw(boxWidth) / 3, kScreenTop + top};
    }
    QPoint cardSave(const QSize &window) const
    {
        const int margin = sw(10), button = sw(125);
        const int cardRight = margin + std::min(sw(1008) - 2 * sw(10), window.width() - 4 - 2 * margin);
        const int top = sh(35) + margin + kCardRows * sh(kRowHeight) + margin;
        return {kScreenLeft + cardRight - 5 - 2 * button + button / 2, kScreenTop + top + sh(40) / 2};
    }
    // The payment dialog's bottom bar: the print button and "미인쇄" side by side in the middle.
    QPoint paymentButton(const QSize &dialog, bool print) const
    {
        const int width = sw(170), gap = sw(5), left = (dialog.width() - 2 * width - gap) / 2;
        return {left + (print ? 0 : width + gap) + width / 2, dialog.height() - sh(10) - sh(40) / 2};
    }
    // The laundry host form fills the area under the title bar: its title band, then the page
    // control with its row of tabs, each the grid's tab width, and the tab's screen under them.
    int band(int small, int medium, int large) const
    {
        return app.width() <= 1024 ? small : app.width() < 1900 ? medium : large;
    }
    enum Tab { Reception, Release, Search, Outstanding, Modify, Completion };
    QRect laundryPage() const
    {
        const QRect form(kScreenLeft, kScreenTop, app.width() - 4, app.height() - kScreenTop - 3);
        const int top = sh(35) + sh(5);
        return {form.left() + sw(10), form.top() + top, form.width() - 2 * sw(10), form.height() - top - sh(10)};
    }
    QPoint laundryTab(Tab tab) const
    {
        const int width = band(93, 93, 110), height = band(30, 33, 40);
        return {laundryPage().left() + tab * width + width / 2, laundryPage().top() + height / 2};
    }
    // The completion tab's bottom strip: the counts at the left; "전체선택", "선택취소" and the red
    // "완성처리" at the right end (counted from there).
    QRect completionButton(int fromRight) const
    {
        const int row = band(30, 33, 38), pad = sh(5), width = sw(110), gap = sw(4);
        const QRect page = laundryPage();
        const int right = page.left() + page.width() - fromRight * (width + gap);
        return {right - width, page.top() + page.height() - (row + 2 * pad) + pad, width, row};
    }
    // The release tab's right column: the totals under the red "합계", the red "출고완료", then
    // "전체선택" and "선택취소" side by side under it.
    QPoint releaseChoiceAll(const QRect &ok) const
    {
        const int gap = sh(5), half = (ok.width() - gap) / 2;
        return {ok.left() + half / 2, ok.bottom() + 1 + gap + sh(39) / 2};
    }
    // The goods panel: eight tiles a row, each its name and its "▼" at the right; the walk
    // finds the tiles by their face and counts them from the first.
    static constexpr int kTilesPerRow = 8, kTileGap = 5;
    QPoint tile(const QRect &tiles, int slot) const
    {
        const int width = (tiles.width() - (kTilesPerRow - 1) * kTileGap) / kTilesPerRow, height = sh(42);
        return {tiles.left() + (slot % kTilesPerRow) * (width + kTileGap) + width / 3,
                tiles.top() + (slot / kTilesPerRow) * (height + kTileGap) + height / 2};
    }
};
