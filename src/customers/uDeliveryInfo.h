#pragma once

#include <QWidget>

class QTabWidget;
class TfrmCidLogSearchFame;
class TfrmDeliveryInfoFrame;
class TVoButton;
class TVoShapePanel;

// "fDeliveryInfo", "발신자표시/수거배달": the pick-up and delivery requests and the calls received,
// one tab each; both lists stay empty until "조회".
class TfDeliveryInfo : public QWidget
{
    Q_OBJECT
public:
    TfDeliveryInfo();
    ~TfDeliveryInfo() override;

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    QTabWidget *cxPageControl1;
    TfrmDeliveryInfoFrame *frmDeliveryInfoFrame;
    TfrmCidLogSearchFame *frmCidLogSearchFame;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void FormRealign();

    bool AFirst = true;
};

extern TfDeliveryInfo *fDeliveryInfo;
