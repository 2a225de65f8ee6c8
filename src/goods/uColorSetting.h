#pragma once

#include "uColorSettingFrame.h"

#include "uikit/uWhiteScreen.h"

// "fColorSetting", "색상설정": the colour tiles on a white screen of their own. A committed save
// tells the laundry screens, says so and closes the screen; closing without saving drops the
// changes without asking.
class TfColorSetting : public TWhiteScreen
{
    Q_OBJECT
public:
    TfColorSetting();
    ~TfColorSetting() override;

    TfrmColorSettingFrame *frmColorSettingFrame;
    // The frame's buttons.
    TVoButton *btnColorAdd, *btnOK, *btnClose;

    QList<TfColorFrame *> Tiles() const { return frmColorSettingFrame->Tiles(); }

protected:
    void FirstLoad() override;
};

extern TfColorSetting *fColorSetting;
