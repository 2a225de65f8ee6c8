/*
 * Gives screens a common life cycle: build the title band, lay out on each resize, load once on
 * the first show, and report the end from the destructor.
 */
#include "uWhiteScreen.h"

#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "uChildForms.h"
#include "uScreenLook.h"
#include "uScreenMetrics.h"
#include "uVoButton.h"
#include "uVoShapePanel.h"

TWhiteScreen::TWhiteScreen(const QString &name, const QString &windowTitle, const QString &caption)
{
    pTitle = ScreenLook::WhiteScreen(this, name, windowTitle, caption, btnSysClose);
}

TWhiteScreen::~TWhiteScreen()
{
    PostWindowMessage(ScreenLook::DefaultMessageTarget(this), UM_CHILD_CLOSED);
}

void TWhiteScreen::SetContent(QWidget *content, int margin)
{
    // Only stores the widget; the next FormRealign places it, in coordinates that suit a child of
    // this screen.
    m_content = content;
    m_margin = margin;
}

int TWhiteScreen::TitleHeight() const
{
    return ScaleHeight(35);
}

void TWhiteScreen::FormRealign()
{
    const int w = width(), h = height();
    const int titleHeight = TitleHeight();
    pTitle->setGeometry(0, 0, w, titleHeight);
    btnSysClose->setGeometry(w - titleHeight, 0, titleHeight, titleHeight);
    // An 800x600 screen with a title of 35 and a margin of 10 puts the content at (10, 45), sized
    // 780x545.
    if (m_content)
        m_content->setGeometry(m_margin, titleHeight + m_margin, w - 2 * m_margin, h - titleHeight - 2 * m_margin);
}

void TWhiteScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!AFirst)
        return;
    // Cleared before the hooks run, so a further show event during loading does not start them
    // again.
    AFirst = false;
    FirstShow();
    FormRealign();
    RunWithIngBox(ARun, [this] { FirstLoad(); });
}

void TWhiteScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}
