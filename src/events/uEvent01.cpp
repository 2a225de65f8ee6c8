#include "uEvent01.h"

#include "uEventListFrame.h"
#include "uEventRegisterFrame.h"
#include "uEventsLook.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "uikit/uChildForms.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

TfEvent01 *fEvent01 = nullptr;
CHILD_FORM_CLASS(TfEvent01);

using namespace ScreenLook;

TfEvent01::TfEvent01()
{
    fEvent01 = this;
    pTitle = WhiteScreen(this, QStringLiteral("fEvent01"), QStringLiteral("이벤트관리"), QStringLiteral("이벤트관리"), btnSysClose);
    cxPageControl1 = EventsLook::PageControl(this);
    const auto page = [](QWidget *frame) {
        auto *sheet = new QWidget;
        auto *layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(frame);
        return sheet;
    };
    frmEventList = new TfrmEventList(nullptr);
    frmEventRegister = new TfrmEventRegister(nullptr);
    cxPageControl1->addTab(page(frmEventList), QStringLiteral("이벤트조회"));
    cxPageControl1->addTab(page(frmEventRegister), QStringLiteral("이벤트등록"));
    frmEventList->OnShowEventDetail = [this](qint64 key) { frmEventListShowEventDetail(key); };
    frmEventList->OnClose = [this] { close(); };
    frmEventRegister->OnEventRegisterSuccess = [this] { frmEventRegisterEventRegisterSuccess(); };
    connect(cxPageControl1, &QTabWidget::currentChanged, this, &TfEvent01::cxPageControl1Change);
}

TfEvent01::~TfEvent01()
{
    if (fEvent01 == this)
        fEvent01 = nullptr;
    PostWindowMessage(DefaultMessageTarget(this), UM_CHILD_CLOSED);
}

void TfEvent01::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!AFirst)
        return;
    AFirst = false;
    {
        const QSignalBlocker quiet(cxPageControl1);
        cxPageControl1->setCurrentIndex(0);
    }
    frmEventList->FieldsClear();
    frmEventRegister->FieldsClear();
    frmEventRegister->TreeListClear();
    frmEventRegister->Table01Clear();
    FormRealign();
    if (ARun)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    frmEventList->EventSelect();
    frmEventRegister->GoodTreeSelect();
    ClearArgs(gArgs);
    CloseIngBox();
}

void TfEvent01::cxPageControl1Change(int index)
{
    if (index == 0) {
        cxPageControl1->setTabText(1, QStringLiteral("이벤트등록"));
        frmEventList->FormRealign();
        frmEventRegister->FieldsClear();
        frmEventRegister->Table01Clear();
        frmEventRegister->TreeListUnCheck();
    } else {
        frmEventRegister->FormRealign();
    }
}

void TfEvent01::frmEventListShowEventDetail(qint64 eventIdx)
{
    if (ARun)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    cxPageControl1->setTabText(1, QStringLiteral("이벤트수정"));
    frmEventRegister->FieldsClear();
    frmEventRegister->Table01Clear();
    frmEventRegister->TreeListUnCheck();
    frmEventRegister->edEventIdx->setText(QString::number(eventIdx));
    frmEventRegister->SelectEvent(eventIdx);
    {
        const QSignalBlocker quiet(cxPageControl1);
        cxPageControl1->setCurrentIndex(1);
    }
    frmEventRegister->FormRealign();
    CloseIngBox();
}

void TfEvent01::frmEventRegisterEventRegisterSuccess()
{
    frmEventList->EventSelect();
    if (cxPageControl1->currentIndex() == 0)
        cxPageControl1Change(0);
    else
        cxPageControl1->setCurrentIndex(0);
}

void TfEvent01::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

bool TfEvent01::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()
        && static_cast<TWindowMessageEvent *>(event)->Message == WM_EXITSIZEMOVE) {
        FormRealign();
        return true;
    }
    return QWidget::event(event);
}

void TfEvent01::FormRealign()
{
    const int w = width(), h = height();
    const int titleHeight = ScaleHeight(35);
    pTitle->setGeometry(0, 0, w, titleHeight);
    btnSysClose->setGeometry(w - titleHeight, 0, titleHeight, titleHeight);
    EventsLook::PageControlRealign(cxPageControl1);
    cxPageControl1->setGeometry(ScaleWidth(10), titleHeight + ScaleHeight(5), w - 2 * ScaleWidth(10),
                                h - titleHeight - ScaleHeight(5) - ScaleHeight(10));
}
