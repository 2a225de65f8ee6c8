/*
 * Hosts the colour tile frame on a screen of its own: the constructor places the frame and closes
 * on either of its callbacks, and FirstLoad reads the stored colours.
 */
#include "uColorSetting.h"

#include "uikit/uChildForms.h"

TfColorSetting *fColorSetting = nullptr;
CHILD_FORM_CLASS(TfColorSetting);

TfColorSetting::TfColorSetting() : TWhiteScreen(QStringLiteral("fColorSetting"), QStringLiteral("색상설정"), QStringLiteral("색상설정"))
{
    fColorSetting = this;
    frmColorSettingFrame = new TfrmColorSettingFrame(this);
    SetContent(frmColorSettingFrame, 10);
    btnColorAdd = frmColorSettingFrame->btnColorAdd;
    btnOK = frmColorSettingFrame->btnOK;
    btnClose = frmColorSettingFrame->btnClose;
    // By now the frame has told the laundry screens and shown the success message.
    frmColorSettingFrame->OnSaved = [this] { close(); };
    frmColorSettingFrame->OnClose = [this] { close(); };
}

TfColorSetting::~TfColorSetting()
{
    if (fColorSetting == this)
        fColorSetting = nullptr;
}

void TfColorSetting::FirstLoad()
{
    frmColorSettingFrame->SelectColor();
}
