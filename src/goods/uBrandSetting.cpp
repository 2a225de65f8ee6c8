/*
 * Wraps the three attribute lists in a white screen of their own: the constructor builds the frame
 * and hooks its save and close callbacks, FirstLoad fills the lists, and a full save reports
 * success before closing.
 */
#include "uBrandSetting.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "uikit/uChildForms.h"

TfBrandSetting *fBrandSetting = nullptr;
CHILD_FORM_CLASS(TfBrandSetting);

TfBrandSetting::TfBrandSetting()
    : TWhiteScreen(QStringLiteral("fBrandSetting"), QStringLiteral("무늬&브랜드&특이사항 설정"), QStringLiteral("무늬 / 브랜드 / 특이사항 설정"))
{
    fBrandSetting = this;
    frmBrandSettingFrame = new TfrmBrandSettingFrame(this);
    SetContent(frmBrandSettingFrame, 10);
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
    // Cleared only while it still points here, so the pointer to a newer instance survives.
    if (fBrandSetting == this)
        fBrandSetting = nullptr;
}

void TfBrandSetting::FirstLoad()
{
    frmBrandSettingFrame->SelectLists();
}
