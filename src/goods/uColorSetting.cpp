#include "uColorSetting.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uShellMessages.h"
#include "uikit/uChildForms.h"
#include "uikit/uFormStyle.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

TfColorSetting *fColorSetting = nullptr;
CHILD_FORM_CLASS(TfColorSetting);

using namespace ScreenLook;

TfColorSetting::TfColorSetting()
{
    fColorSetting = this;
    pTitle = WhiteScreen(this, QStringLiteral("fColorSetting"), QStringLiteral("색상설정"), QStringLiteral("색상설정"), btnSysClose);
    frmColorSettingFrame = new TfrmColorSettingFrame(this);
    btnColorAdd = frmColorSettingFrame->btnColorAdd;
    btnOK = frmColorSettingFrame->btnOK;
    btnClose = frmColorSettingFrame->btnClose;
    frmColorSettingFrame->OnSaved = [this] { close(); };
    frmColorSettingFrame->OnClose = [this] { close(); };
}

TfColorSetting::~TfColorSetting()
{
    if (fColorSetting == this)
        fColorSetting = nullptr;
    PostWindowMessage(DefaultMessageTarget(this), UM_CHILD_CLOSED);
}

void TfColorSetting::showEvent(QShowEvent *event)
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
    frmColorSettingFrame->SelectColor();
    CloseIngBox();
}

void TfColorSetting::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

void TfColorSetting::FormRealign()
{
    const int w = width(), h = height();
    const int titleHeight = ScaleHeight(35), margin = 10;
    pTitle->setGeometry(0, 0, w, titleHeight);
    btnSysClose->setGeometry(w - titleHeight, 0, titleHeight, titleHeight);
    frmColorSettingFrame->setGeometry(margin, titleHeight + margin, w - 2 * margin, h - titleHeight - 2 * margin);
}
