#pragma once

class QTabWidget;
class QWidget;

// What the event screens and the colour, pattern and brand screen share of their look beyond
// ScreenLook: the page control of their two pages.
namespace EventsLook {

// A page control named cxPageControl1 in the screens' tab style; the pages are added by the
// caller.
QTabWidget *PageControl(QWidget *parent);
// Sets the tab sizes and fonts for the current screen size.
void PageControlRealign(QTabWidget *pages);

} // namespace EventsLook
