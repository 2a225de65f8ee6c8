#pragma once

#include "uColorSettingFrame.h"

class TVoShapePanel;

// "fColorSetting", "색상설정": the colour tiles on a white screen of their own. A committed save
// tells the laundry screens, says so and closes the screen; closing without saving drops the
// changes without asking.
class TfColorSetting : public QWidget
{
    Q_OBJECT
public:
    TfColorSetting();
    ~TfColorSetting() override;

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    TfrmColorSettingFrame *frmColorSettingFrame;
    // The frame's buttons.
    TVoButton *btnColorAdd, *btnOK, *btnClose;

    QList<TfColorFrame *> Tiles() const { return frmColorSettingFrame->Tiles(); }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormRealign();

    bool ARun = false;
    bool AFirst = true;
};

extern TfColorSetting *fColorSetting;
