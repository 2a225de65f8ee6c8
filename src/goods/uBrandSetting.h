#pragma once

#include "uBrandSettingFrame.h"

class TVoShapePanel;

// "fBrandSetting", "무늬&브랜드&특이사항 설정": the three attribute lists on a white screen of their
// own; once all three are saved it says so and closes.
class TfBrandSetting : public QWidget
{
    Q_OBJECT
public:
    TfBrandSetting();
    ~TfBrandSetting() override;

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    TfrmBrandSettingFrame *frmBrandSettingFrame;
    // The frame's lists and buttons.
    std::array<TfAttributeListFrame *, 3> lists{};
    TVoButton *btnOk, *btnClose;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormRealign();

    bool ARun = false;
    bool AFirst = true;
};

extern TfBrandSetting *fBrandSetting;
