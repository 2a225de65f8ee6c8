#include "uBrandSetting.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uShellMessages.h"
#include "uikit/uChildForms.h"
#include "uikit/uFormStyle.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

TfBrandSetting *fBrandSetting = nullptr;
CHILD_FORM_CLASS(TfBrandSetting);

using namespace ScreenLook;

TfBrandSetting::TfBrandSetting()
{
    fBrandSetting = this;
    pTitle = WhiteScreen(this, QStringLiteral("fBrandSetting"), QStringLiteral("무늬&브랜드&특이사항 설정"), QStringLiteral("무늬 / 브랜드 / 특이사항 설정"), btnSysClose);
    frmBrandSettingFrame = new TfrmBrandSettingFrame(this);
    lists = frmBrandSettingFrame->lists;
    btnOk = frmBrandSettingFrame->btnOk;
    btnClose = frmBrandSettingFrame->btnClose;
    frmBrandSettingFrame->OnSaved = [this] {
        ShowCodeMessage(ErrorCode::Success, 0);
        close();
    };
    frmBrandSettingFrame->OnClose = [this] { close(); };
}

TfBrandSetting::~TfBrandSetting()
{
    if (fBrandSetting == this)
        fBrandSetting = nullptr;
    PostWindowMessage(DefaultMessageTarget(this), UM_CHILD_CLOSED);
}

void TfBrandSetting::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!AFirst)
        return;
    AFirst = false;
    FormRealign();
    if (ARun)
        return;
    RunGuard guard(ARun);
    ShowIngBox(QString());
    frmBrandSettingFrame->SelectLists();
    CloseIngBox();
}

void TfBrandSetting::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

void TfBrandSetting::FormRealign()
{
    const int w = width(), h = height();
    const int titleHeight = ScaleHeight(35), margin = 10;
    pTitle->setGeometry(0, 0, w, titleHeight);
    btnSysClose->setGeometry(w - titleHeight, 0, titleHeight, titleHeight);
    frmBrandSettingFrame->setGeometry(margin, titleHeight + margin, w - 2 * margin, h - titleHeight - 2 * margin);
}
