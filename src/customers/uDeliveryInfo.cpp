/*
 * Puts two list frames on the tabs of one window and leaves searching, printing and saving to
 * them. The first show resets both frames and attaches them to the window; later shows leave their
 * state alone. Sizes flow downwards: the window places the page control, then each frame lays out
 * its own bars. fDeliveryInfo is set by the constructor and reset by the destructor.
 */
#include "uDeliveryInfo.h"

#include "uCidLogSearchFame.h"
#include "uCustomersLook.h"
#include "uDeliveryInfoFrame.h"

#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "uikit/uChildForms.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QTabBar>
#include <QTabWidget>

TfDeliveryInfo *fDeliveryInfo = nullptr;
CHILD_FORM_CLASS(TfDeliveryInfo);

using namespace ScreenLook;

TfDeliveryInfo::TfDeliveryInfo()
{
    fDeliveryInfo = this;
    setObjectName(QStringLiteral("fDeliveryInfo"));
    setWindowTitle(QStringLiteral("발신자표시/수거배달"));
    SetFormStyle(this);
    pTitle = TitleBand(this, QStringLiteral("발신자표시/수거배달"), CustomersLook::kTitle, btnSysClose);
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->setFont(TextFont(FontPoints()));
    // Both frames are created without a parent; addTab puts them under the tab widget, so they are
    // deleted together with the window.
    frmDeliveryInfoFrame = new TfrmDeliveryInfoFrame;
    frmCidLogSearchFame = new TfrmCidLogSearchFame;
    cxPageControl1->addTab(frmDeliveryInfoFrame, QStringLiteral("수거/배달"));
    cxPageControl1->addTab(frmCidLogSearchFame, QStringLiteral("전화온목록"));
    cxPageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; min-height: %2px; }")
                                                .arg(TGrid::GetTabWidth())
                                                .arg(TGrid::GetTabHeight()));
    btnSysClose->OnClick = [this](TVoButton *) { close(); };
}

TfDeliveryInfo::~TfDeliveryInfo()
{
    PostWindowMessage(DefaultMessageTarget(this), UM_CHILD_CLOSED);
    // Reset only while it still points here, so closing an older window does not lose the pointer
    // to a newer one.
    if (fDeliveryInfo == this)
        fDeliveryInfo = nullptr;
}

void TfDeliveryInfo::FormRealign()
{
    const int margin = ScaleWidth(10);
    pTitle->setGeometry(0, 0, width(), ScaleHeight(35));
    btnSysClose->setGeometry(width() - pTitle->height(), 0, pTitle->height(), pTitle->height());
    // At scale 1 a 1000 by 700 window gives pages that start at 10, 45 and measure 980 by 645.
    cxPageControl1->setGeometry(margin, pTitle->height() + margin, width() - 2 * margin, height() - pTitle->height() - 2 * margin);
}

void TfDeliveryInfo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

void TfDeliveryInfo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again when a hidden window reappears; the flag keeps the rows and
    // conditions already there.
    if (!AFirst)
        return;
    AFirst = false;
    cxPageControl1->setCurrentIndex(0);
    for (TListFrame *frame : {static_cast<TListFrame *>(frmDeliveryInfoFrame), static_cast<TListFrame *>(frmCidLogSearchFame)}) {
        frame->FieldsClear();
        frame->Table01Clear();
        frame->SetParentForm(this);
        frame->SetBasicData();
    }
    if (gArgs.Apply)
        ClearArgs(gArgs);
}

bool TfDeliveryInfo::event(QEvent *event)
{
    // The window goes first, because the frames take their width and height from the page control.
    const auto realign = [this] {
        FormRealign();
        frmDeliveryInfoFrame->FormRealign();
        frmCidLogSearchFame->FormRealign();
    };
    return CustomersLook::ScreenMessage(this, event, realign) || QWidget::event(event);
}
