#include "uEventsLook.h"

#include "uikit/uCss.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"

#include <QTabBar>
#include <QTabWidget>

namespace EventsLook {

QTabWidget *PageControl(QWidget *parent)
{
    auto *pages = new QTabWidget(parent);
    pages->setObjectName(QStringLiteral("cxPageControl1"));
    pages->setDocumentMode(true);
    pages->setFocusPolicy(Qt::NoFocus);
    pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    return pages;
}

void PageControlRealign(QTabWidget *pages)
{
    pages->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15)));
    pages->setStyleSheet(QStringLiteral("QTabWidget::pane { border: 1px solid #C9C9C9; top: -1px; }"
                                        "QTabBar::tab { height: %1px; min-width: %2px; padding: 0 8px; background: #F5F5F5;"
                                        " border: 1px solid #C9C9C9; color: black; }"
                                        "QTabBar::tab:selected { background: white; border-bottom-color: white;"
                                        " font-weight: bold; }")
                             .arg(TGrid::GetTabHeight())
                             .arg(TGrid::GetTabWidth() + ScaleWidth(20)));
}

} // namespace EventsLook
