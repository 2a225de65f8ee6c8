#include "uColorBrandSetting.h"

#include "uEventsLook.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "goods/uBrandSettingFrame.h"
#include "goods/uColorSettingFrame.h"
#include "uikit/uChildForms.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QTabWidget>
#include <QVBoxLayout>

TfColorBrandSetting *fColorBrandSetting = nullptr;
CHILD_FORM_CLASS(TfColorBrandSetting);

using namespace ScreenLook;

TfColorBrandSetting::TfColorBrandSetting()
{
    fColorBrandSetting = this;
    pTitle = WhiteScreen(this, QStringLiteral("fColorBrandSetting"), QStringLiteral("색상&무늬&브랜드 설정"),
                         QStringLiteral("색상&무늬&브랜드 설정"), btnSysClose);
    cxPageControl1 = EventsLook::PageControl(this);
    // Each frame fills its page inside a margin of 10.
    const auto page = [](QWidget *frame) {
        auto *sheet = new QWidget;
        auto *layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(10, 10, 10, 10);
        layout->addWidget(frame);
        return sheet;
    };
    frmColorSettingFrame = new TfrmColorSettingFrame(nullptr);
    frmBrandSettingFrame = new TfrmBrandSettingFrame(nullptr);
    cxPageControl1->addTab(page(frmColorSettingFrame), QStringLiteral("색상"));
    cxPageControl1->addTab(page(frmBrandSettingFrame), QStringLiteral("무늬/브랜드/특이사항"));
    frmColorSettingFrame->OnClose = [this] { close(); };
    frmBrandSettingFrame->OnClose = [this] { close(); };
    connect(cxPageControl1, &QTabWidget::currentChanged, this, &TfColorBrandSetting::cxPageControl1Change);
}

TfColorBrandSetting::~TfColorBrandSetting()
{
    if (fColorBrandSetting == this)
        fColorBrandSetting = nullptr;
    PostWindowMessage(DefaultMessageTarget(this), UM_CHILD_CLOSED);
}

void TfColorBrandSetting::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!AFirst)
        return;
    AFirst = false;
    cxPageControl1->setCurrentIndex(0);
    frmColorSettingFrame->ClearScrollbox();
    frmBrandSettingFrame->TableClear();
    if (gArgs.Apply && gArgs.Etc1 >= 0 && gArgs.Etc1 < cxPageControl1->count())
        cxPageControl1->setCurrentIndex(gArgs.Etc1);
    FormRealign();
    if (ARun)
        return;
    RunGuard guard(ARun);
    ShowIngBox(QString());
    frmColorSettingFrame->SelectColor();
    frmBrandSettingFrame->SelectLists();
    ClearArgs(gArgs);
    CloseIngBox();
}

void TfColorBrandSetting::cxPageControl1Change(int index)
{
    if (index == 0)
        frmColorSettingFrame->FormRealign();
    else
        frmBrandSettingFrame->FormRealign();
}

void TfColorBrandSetting::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

bool TfColorBrandSetting::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()
        && static_cast<TWindowMessageEvent *>(event)->Message == WM_EXITSIZEMOVE) {
        FormRealign();
        return true;
    }
    return QWidget::event(event);
}

void TfColorBrandSetting::FormRealign()
{
    const int w = width(), h = height();
    const int titleHeight = ScaleHeight(35);
    pTitle->setGeometry(0, 0, w, titleHeight);
    btnSysClose->setGeometry(w - titleHeight, 0, titleHeight, titleHeight);
    EventsLook::PageControlRealign(cxPageControl1);
    cxPageControl1->setGeometry(ScaleWidth(10), titleHeight + ScaleHeight(5), w - 2 * ScaleWidth(10),
                                h - titleHeight - ScaleHeight(5) - ScaleHeight(10));
}
