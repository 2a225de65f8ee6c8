#pragma once

#include "uikit/uVoDialog.h"

class TVoButton;

// "이미지 첨부 선택": where an MMS picture comes from, a file of this PC (0) or the camera (1).
class TfImageAttachDiv : public TVoDialog
{
    Q_OBJECT
public:
    TfImageAttachDiv();
    ~TfImageAttachDiv() override;
    int GetChoice() const { return AChoice; }

    TVoButton *btnOk;    // "PC 파일 선택"
    TVoButton *btnClose; // "직접촬영"

protected:
    void FirstShow() override;

private:
    void FormRealign();
    int AChoice = 0;
};

extern TfImageAttachDiv *fImageAttachDiv;
