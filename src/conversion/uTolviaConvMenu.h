#pragma once

#include <QList>
#include <QWidget>

class TVoButton;
class TVoShapePanel;
class TVoStaticText;

// "톨비아 데이터 이관": a button per conversion step that opens the step's screen, the batch run
// of every step, and the two verifications of the customers' counters.
class TfTolviaConvMenu : public QWidget
{
    Q_OBJECT
public:
    explicit TfTolviaConvMenu(QWidget *parent = nullptr);
    ~TfTolviaConvMenu() override;

    TVoShapePanel *pTitle, *pClient, *pBottom;
    TVoShapePanel *pTolviaConv_SubMenu01, *pTolviaConv_SubMenu02, *VoShapePanel1, *VoShapePanel2;
    TVoButton *btnSysClose, *btnOk, *btnClose;
    TVoButton *VoButton1, *VoButton2, *VoButton3;
    TVoStaticText *VoStaticText1;
    QList<TVoButton *> StepButtons; // named after the screen each opens

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormRealign();
    void ConvClick(TVoButton *button);
    void VoButton1Click();
    void VoButton2Click();
    void VoButton3Click();
    void runVerification(bool (*routine)());

    bool AFirst = true;
    bool ARun = false;
};

extern TfTolviaConvMenu *fTolviaConvMenu;
