#pragma once

#include "uBrandSettingFrame.h"

#include "uikit/uWhiteScreen.h"

// "fBrandSetting", "무늬&브랜드&특이사항 설정": the three attribute lists on a white screen of their
// own; once all three are saved it says so and closes.
class TfBrandSetting : public TWhiteScreen
{
    Q_OBJECT
public:
    TfBrandSetting();
    ~TfBrandSetting() override;

    TfrmBrandSettingFrame *frmBrandSettingFrame;
    // The frame's lists and buttons.
    std::array<TfAttributeListFrame *, 3> lists{};
    TVoButton *btnOk, *btnClose;

protected:
    void FirstLoad() override;
};

extern TfBrandSetting *fBrandSetting;
