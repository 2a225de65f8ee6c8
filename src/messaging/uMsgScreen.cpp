/*
 * Common base of the messaging screens: title band, layout, first show, posting and closing. A
 * show event runs FormShow while AFirst is set, a resize or the main window's WM_EXITSIZEMOVE runs
 * Realign, and the destructor reports to the main window. ARun is shared with the derived screens,
 * which raise it for a request and lower it with the answer.
 */
#include "uMsgScreen.h"

#include "uMsgLook.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "routines/uFunctionMessage.h"
#include "uikit/uChildForms.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

TMsgScreen::TMsgScreen(QWidget *parent, const QString &formName, const QString &caption) : QWidget(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    SetFormStyle(this);
    // TitleBand sets btnSysClose, so the click handler can be attached after it and not before.
    pTitle = MsgLook::TitleBand(this, caption, MsgLook::kTitleColor, btnSysClose);
    btnSysClose->OnClick = [this](TVoButton *) { close(); };
}

int TMsgScreen::PlaceTitle()
{
    pTitle->setGeometry(0, 0, width(), ScaleHeight(35));
    // The button is a square as high as the band, at its right end.
    btnSysClose->setGeometry(width() - pTitle->height(), 0, pTitle->height(), pTitle->height());
    return pTitle->height();
}

void TMsgScreen::Realign()
{
    setUpdatesEnabled(false);
    PlaceTitle();
    FormRealign();
    setUpdatesEnabled(true);
}

bool TMsgScreen::PostMsgObjects(const QString &path, int answer, const QStringList &objects, const QString &nothing)
{
    if (objects.isEmpty()) {
        ShowMessage(nothing, 1);
        return false;
    }
    // On true the answer arrives later as an event, so the caller keeps ARun and the busy box
    // until then.
    PostMsgService(path, TMethod::POST, answer, this, {SendMsgHistBody(objects)});
    return true;
}

TMsgScreen::~TMsgScreen()
{
    PostWindowMessage(MainForm(), UM_CHILD_CLOSED);
}

void TMsgScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Without FormShow clearing AFirst, the set-up would run again at a later show.
    if (AFirst)
        FormShow();
}

void TMsgScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Realign();
}

void TMsgScreen::closeEvent(QCloseEvent *event)
{
    // Closed while a request is out: its answer will find no window, so the busy box goes now.
    if (ARun) {
        CloseIngBox();
        ARun = false;
    }
    QWidget::closeEvent(event);
}

bool TMsgScreen::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()
        && static_cast<TWindowMessageEvent *>(event)->Message == WM_EXITSIZEMOVE) {
        Realign();
        return true;
    }
    return QWidget::event(event);
}
