/*
 * Creates and sizes the tabbed page control, and builds on it a screen base that derived classes
 * fill with frames. The constructor makes the control empty, AddPage wraps each frame in a sheet
 * of its own, and FormRealign styles and places the control from the current scaled sizes.
 */
#include "uEventsLook.h"

#include "foundation/uWindowMessage.h"
#include "uikit/uChildForms.h"
#include "uikit/uCss.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace EventsLook {

QTabWidget *PageControl(QWidget *parent)
{
    auto *pages = new QTabWidget(parent);
    pages->setObjectName(QStringLiteral("cxPageControl1"));
    pages->setDocumentMode(true);
    pages->setFocusPolicy(Qt::NoFocus);
    // The tab bar is a widget with its own focus policy, so both need this for a click on a tab to
    // leave the keyboard focus where it was.
    pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    return pages;
}

void PageControlRealign(QTabWidget *pages)
{
    pages->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15)));
    // The pane moves up one pixel under the tabs, so the selected tab's white bottom border hides
    // the line between them.
    pages->setStyleSheet(QStringLiteral("QTabWidget::pane { border: 1px solid #C9C9C9; top: -1px; }"
                                        "QTabBar::tab { height: %1px; min-width: %2px; padding: 0 8px; background: #F5F5F5;"
                                        " border: 1px solid #C9C9C9; color: black; }"
                                        "QTabBar::tab:selected { background: white; border-bottom-color: white;"
                                        " font-weight: bold; }")
                             .arg(TGrid::GetTabHeight())
                             .arg(TGrid::GetTabWidth() + ScaleWidth(20)));
}

} // namespace EventsLook

TTabbedScreen::TTabbedScreen(const QString &name, const QString &caption) : TWhiteScreen(name, caption, caption)
{
    cxPageControl1 = EventsLook::PageControl(this);
}

// Ownership of frame passes to the sheet through its layout, and the sheet's to the page control.
void TTabbedScreen::AddPage(QWidget *frame, const QString &caption, int margin)
{
    auto *sheet = new QWidget;
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(frame);
    cxPageControl1->addTab(sheet, caption);
}

void TTabbedScreen::FormRealign()
{
    TWhiteScreen::FormRealign();
    const int w = width(), h = height();
    const int titleHeight = TitleHeight();
    EventsLook::PageControlRealign(cxPageControl1);
    // With unscaled margins, a 1000 x 700 screen and a title of 50 give a control at (10, 55)
    // sized 980 x 635.
    cxPageControl1->setGeometry(ScaleWidth(10), titleHeight + ScaleHeight(5), w - 2 * ScaleWidth(10),
                                h - titleHeight - ScaleHeight(5) - ScaleHeight(10));
}

bool TTabbedScreen::event(QEvent *event)
{
    // The type is tested first because the cast is valid only for a TWindowMessageEvent.
    if (event->type() == TWindowMessageEvent::eventType()
        && static_cast<TWindowMessageEvent *>(event)->Message == WM_EXITSIZEMOVE) {
        FormRealign();
        return true;
    }
    return QWidget::event(event);
}
