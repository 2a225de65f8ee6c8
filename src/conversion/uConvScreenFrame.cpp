/*
 * Builds the bottom bar of a conversion screen and places title, client, bar and buttons from the
 * screen's current size. ConvBottomBar has to run first, since it fills the two button pointers
 * that LayOutConvFrame dereferences. The layout keeps no state, so it can be repeated on every
 * resize.
 */
#include "uConvScreenFrame.h"

#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QWidget>

using namespace ScreenLook;

TVoShapePanel *ConvBottomBar(QWidget *screen, const QString &okCaption, TVoButton *&ok, TVoButton *&close,
                             TVoButton *sysClose)
{
    auto *bottom = new TVoShapePanel(screen);
    bottom->setObjectName(QStringLiteral("pBottom"));
    bottom->SetColor(0xFFFFFF);
    ok = ActionButton(bottom, QStringLiteral("btnOk"), okCaption, kSaveColor);
    close = ActionButton(bottom, QStringLiteral("btnClose"), QStringLiteral("닫기"), kCloseColor);
    // close() goes through the screen's closeEvent, so a screen that ignores the event while busy
    // stays open.
    close->OnClick = [screen](TVoButton *) { screen->close(); };
    sysClose->OnClick = [screen](TVoButton *) { screen->close(); };
    return bottom;
}

void LayOutConvFrame(QWidget *screen, int margin, TVoShapePanel *title, TVoButton *sysClose, TVoShapePanel *client,
                     TVoShapePanel *bottom, TVoButton *ok, TVoButton *close)
{
    const int width = screen->width();
    const int height = screen->height();
    const int titleHeight = ScaleHeight(41);
    const int buttonHeight = ScaleHeight(40);
    const int buttonWidth = ScaleWidth(124);
    // With a button height of 40 and a margin of 10 the bar is 60 high.
    const int barHeight = buttonHeight + 2 * margin;
    title->setGeometry(0, 0, width, titleHeight);
    sysClose->setGeometry(width - titleHeight, 0, titleHeight, titleHeight);
    bottom->setGeometry(0, height - barHeight, width, barHeight);
    client->setGeometry(0, titleHeight, width, height - titleHeight - barHeight);
    close->setGeometry(width - margin - buttonWidth, margin, buttonWidth, buttonHeight);
    // Placed from the close button's x, so that button's geometry must be set first.
    ok->setGeometry(close->x() - margin - buttonWidth, margin, buttonWidth, buttonHeight);
    ok->setFont(TextFont(FontPoints(), true));
    close->setFont(TextFont(FontPoints(), true));
}
