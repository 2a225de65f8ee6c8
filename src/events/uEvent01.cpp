/*
 * Joins the event list and the event editor on two pages and keeps the editor's content in step
 * with the page shown. A list row's request loads the event into the editor and turns to page 1; a
 * successful save reloads the list and turns back to page 0. Arriving at page 0 empties the
 * editor, so opening its tab by hand starts a new event.
 */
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

TfEvent01 *fEvent01 = nullptr;
CHILD_FORM_CLASS(TfEvent01);

using namespace ScreenLook;

TfEvent01::TfEvent01() : TTabbedScreen(QStringLiteral("fEvent01"), QStringLiteral("이벤트관리"))
{
    fEvent01 = this;
    frmEventList = new TfrmEventList(nullptr);
    frmEventRegister = new TfrmEventRegister(nullptr);
    AddPage(frmEventList, QStringLiteral("이벤트조회"), 0);
    AddPage(frmEventRegister, QStringLiteral("이벤트등록"), 0);
    frmEventList->OnShowEventDetail = [this](qint64 key) { frmEventListShowEventDetail(key); };
    frmEventList->OnClose = [this] { close(); };
    frmEventRegister->OnEventRegisterSuccess = [this] { frmEventRegisterEventRegisterSuccess(); };
    connect(cxPageControl1, &QTabWidget::currentChanged, this, &TfEvent01::cxPageControl1Change);
}

TfEvent01::~TfEvent01()
{
    if (fEvent01 == this)
        fEvent01 = nullptr;
}

void TfEvent01::FirstShow()
{
    {
        // The page handler would realign and clear the frames here; both are emptied explicitly
        // below, so its signal is held back.
        const QSignalBlocker quiet(cxPageControl1);
        cxPageControl1->setCurrentIndex(0);
    }
    frmEventList->FieldsClear();
    frmEventRegister->FieldsClear();
    frmEventRegister->TreeListClear();
    frmEventRegister->Table01Clear();
}

void TfEvent01::FirstLoad()
{
    frmEventList->EventSelect();
    frmEventRegister->GoodTreeSelect();
    ClearArgs(gArgs);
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
    // A second request that arrives while an event is still loading is dropped.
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
        // The handler's only work for page 1 is FormRealign, which is called once below, after the
        // page has become current.
        const QSignalBlocker quiet(cxPageControl1);
        cxPageControl1->setCurrentIndex(1);
    }
    frmEventRegister->FormRealign();
    CloseIngBox();
}

void TfEvent01::frmEventRegisterEventRegisterSuccess()
{
    frmEventList->EventSelect();
    // QTabWidget emits currentChanged only when the index really changes. If the list is already
    // in front, the handler is called directly so that the editor is still emptied.
    if (cxPageControl1->currentIndex() == 0)
        cxPageControl1Change(0);
    else
        cxPageControl1->setCurrentIndex(0);
}
