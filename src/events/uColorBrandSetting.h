#pragma once

#include "uEventsLook.h"

class TfrmBrandSettingFrame;
class TfrmColorSettingFrame;

// "fColorBrandSetting", "색상&무늬&브랜드 설정": the colour tiles and the pattern, brand and remark
// lists on two tabs of one screen, the same frames as the colour screen and the pattern, brand
// and remark screen. Both are loaded when the screen first shows; each tab saves on its own and
// the screen stays open; closing drops unsaved changes without asking. Opened with the
// arguments' Apply set, Etc1 names the tab shown first (0 colours, 1 the lists).
class TfColorBrandSetting : public TTabbedScreen
{
    Q_OBJECT
public:
    TfColorBrandSetting();
    ~TfColorBrandSetting() override;

    TfrmColorSettingFrame *frmColorSettingFrame;
    TfrmBrandSettingFrame *frmBrandSettingFrame;

protected:
    void FirstShow() override;
    void FirstLoad() override;

private:
    void cxPageControl1Change(int index);
};

extern TfColorBrandSetting *fColorBrandSetting;
