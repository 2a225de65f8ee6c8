#pragma once

#include <QWidget>

class QTabWidget;
class TfrmLaundryIntrCompleteFrame;
class TfrmLaundryIntrWadrobeFrame;
class TVoButton;
class TVoShapePanel;

// "세탁물 완성 & 옷장(컨베어)관리": the shop-wide screen for finishing garments and keeping the
// wardrobe, with its three tabs "출고예정일", "체류세탁물" and "옷장조회/이동". The wide design
// ("fLaundryIntrComplete_Wide") differs only in the layout of its tabs.
class TfLaundryIntrComplete : public QWidget
{
    Q_OBJECT
public:
    explicit TfLaundryIntrComplete(QWidget *parent = nullptr, bool wide = false);
    ~TfLaundryIntrComplete() override;

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    TVoShapePanel *pClient;
    QTabWidget *cxPageControl1;
    TfrmLaundryIntrCompleteFrame *frmLaundryIntrCompleteFrame01;
    TfrmLaundryIntrCompleteFrame *frmLaundryIntrCompleteFrame02;
    TfrmLaundryIntrWadrobeFrame *frmLaundryIntrWadrobeFrame;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void cxPageControl1Change(int page);
    void HostRealign();
    void RealignAll();

    bool AFirst = true;
    bool ARun = false;
    bool AFirstResize = true;
};

class TfLaundryIntrComplete_Wide : public TfLaundryIntrComplete
{
    Q_OBJECT
public:
    explicit TfLaundryIntrComplete_Wide(QWidget *parent = nullptr) : TfLaundryIntrComplete(parent, true) {}
};
