/*
 * Puts the colour frame and the brand frame on two tabs and forwards their close requests to the
 * screen. FirstShow empties both frames and picks the tab from gArgs; FirstLoad fills them and
 * then clears gArgs, so FirstShow has to run first.
 */
#include "uColorBrandSetting.h"

#include "uEventsLook.h"

#include "foundation/uParams.h"
#include "goods/uBrandSettingFrame.h"
#include "goods/uColorSettingFrame.h"
#include "uikit/uChildForms.h"

#include <QTabWidget>

TfColorBrandSetting *fColorBrandSetting = nullptr;
CHILD_FORM_CLASS(TfColorBrandSetting);

TfColorBrandSetting::TfColorBrandSetting()
    : TTabbedScreen(QStringLiteral("fColorBrandSetting"), QStringLiteral("색상&무늬&브랜드 설정"))
{
    fColorBrandSetting = this;
    frmColorSettingFrame = new TfrmColorSettingFrame(nullptr);
    frmBrandSettingFrame = new TfrmBrandSettingFrame(nullptr);
    frmBrandSettingFrame->UseSettingsTabLook();
    AddPage(frmColorSettingFrame, QStringLiteral("색상"), 10);
    AddPage(frmBrandSettingFrame, QStringLiteral("무늬/브랜드/특이사항"), 10);
    frmColorSettingFrame->OnClose = [this] { close(); };
    frmBrandSettingFrame->OnClose = [this] { close(); };
    connect(cxPageControl1, &QTabWidget::currentChanged, this, &TfColorBrandSetting::cxPageControl1Change);
}

TfColorBrandSetting::~TfColorBrandSetting()
{
    // Only the instance the global still points at resets it; a screen created later keeps its
    // pointer.
    if (fColorBrandSetting == this)
        fColorBrandSetting = nullptr;
}

void TfColorBrandSetting::FirstShow()
{
    cxPageControl1->setCurrentIndex(0);
    frmColorSettingFrame->ClearScrollbox();
    frmBrandSettingFrame->TableClear();
    // Etc1 is checked against the tab count: with two tabs 0 and 1 are taken, while -1 or 2 leaves
    // the first tab in front.
    if (gArgs.Apply && gArgs.Etc1 >= 0 && gArgs.Etc1 < cxPageControl1->count())
        cxPageControl1->setCurrentIndex(gArgs.Etc1);
}

void TfColorBrandSetting::FirstLoad()
{
    frmColorSettingFrame->SelectColor();
    frmBrandSettingFrame->SelectLists();
    ClearArgs(gArgs);
}

void TfColorBrandSetting::cxPageControl1Change(int index)
{
    if (index == 0)
        frmColorSettingFrame->FormRealign();
    else
        frmBrandSettingFrame->FormRealign();
}
