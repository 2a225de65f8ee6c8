#pragma once

#include "uLaundry01Tabs.h"

#include "uikit/uLaundryHostForm.h"

#include <array>

class QTabWidget;
class QTimer;
class TfrmLaundryRegisterFrame;
class TVoButton;
class TVoShapePanel;

// "고객 통합 관리": the customer's counter screen, one customer at a time on six tabs
// (reception, release, search, outstanding payment, modify and cancel, completion). The host
// owns the tab frames, loads the customer into every frame's summary panel, routes the tab
// changes, window messages and focus, logs the tab in use when the screen is left, and on entry
// warns about outstanding amounts and offers a held reception. Closing only hides it; opened by
// name again it reloads for the new gArgs. TfLaundry01_Wide is the same screen in the wide design.
class TfLaundry01 : public TLaundryHostForm
{
    Q_OBJECT
public:
    explicit TfLaundry01(bool wide = false);
    ~TfLaundry01() override;

    void ReLoad() override;
    void FormRealign();
    void FieldsClear();
    bool IsWide() const { return m_wide; }
    int ActiveTab() const;
    qint64 CustomerId() const { return ACustomerId; }
    TLaundryTabFrame *Frame(int tab) const;

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    TVoShapePanel *pClient;
    QTabWidget *cxPageControl1;
    std::array<QWidget *, kLaundryTabCount> cxTabSheet{};
    TfrmLaundryRegisterFrame *frmLaundryRegisterFrame;
    TLaundryTabFrame *frmLaundryReleaseFrame = nullptr;
    TLaundryTabFrame *frmLaundrySearchFrame = nullptr;
    TLaundryTabFrame *frmLaundryPaymentFrame = nullptr;
    TLaundryTabFrame *frmLaundryModifyFrame = nullptr;
    TLaundryTabFrame *frmLaundryCompleteFrame = nullptr;
    QTimer *Timer1;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormActivate();
    void Timer1Timer();
    void SelectCustomer(qint64 customerId);
    void SaveTabJobLog();
    void ShowOutstandingAlert();
    void pageChanging(int from, int to);
    void pageChanged(int tab);
    void refreshTab(int tab);
    void realignFrames();
    void layout();
    QList<TLaundryTabFrame *> panelFrames() const;

    bool m_wide;
    bool AFirst = true;
    bool ARun = false;
    bool AFirstResize = true;
    bool AFirstRealign = true;
    bool ALogInsert = false;
    bool AReLoad = false;
    qint64 ACustomerId = 0;
    int m_currentTab = 0;
};

class TfLaundry01_Wide : public TfLaundry01
{
    Q_OBJECT
public:
    TfLaundry01_Wide() : TfLaundry01(true) {}
};

extern TfLaundry01 *fLaundry01;
extern TfLaundry01 *fLaundry01_Wide;
