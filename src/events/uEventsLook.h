#pragma once

#include "uikit/uWhiteScreen.h"

class QTabWidget;

// What the event screens and the colour, pattern and brand screen share of their look beyond
// ScreenLook: the page control of their two pages, and the screen that holds it.
namespace EventsLook {

// A page control named cxPageControl1 in the screens' tab style; the pages are added by the
// caller.
QTabWidget *PageControl(QWidget *parent);
// Sets the tab sizes and fonts for the current screen size.
void PageControlRealign(QTabWidget *pages);

} // namespace EventsLook

// A white screen with its title band and close glyph over a page control that fills the rest
// inside a margin, each page one frame; it lays itself out again on every resize and when a move
// or resize of the main window ends (WM_EXITSIZEMOVE).
class TTabbedScreen : public TWhiteScreen
{
    Q_OBJECT
public:
    QTabWidget *cxPageControl1;

protected:
    // The screen's name and its caption, both in the title band and as the window's title.
    TTabbedScreen(const QString &name, const QString &caption);
    // Adds a page with the tab's caption on which frame fills the page inside margin.
    void AddPage(QWidget *frame, const QString &caption, int margin);
    void FormRealign() override;

    bool event(QEvent *event) override;
};
