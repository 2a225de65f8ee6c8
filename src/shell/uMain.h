#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QComboBox;
class QMdiArea;
class QTimer;
class TCallerIdSources;
class TCustomerSearchBox;
class TfrmMainMenu;
class TfrmMsgMenu;
class TfrmSalesStatisticMenu;
class TfrmSettingMenu;
class TfrmSubMenu;
class TMenuTile;
class TScheduler;
class TVoButton;
class TVoEditPanel;
class TVoShapePanel;

// The main window "fMain": a borderless MDI parent over the application area with its own title
// bar (home, menu, customer search, today's pick-up and delivery counters, the staff member at
// the counter, window buttons), the conversion toolbar, the drop-down menus, the caller-ID
// sources and the background jobs. Screens talk to it with window messages (uShellMessages.h).
class TfMain : public QWidget
{
    Q_OBJECT
public:
    TfMain();
    ~TfMain() override;

    void FormRealign();
    // Places the title bar, the toolbar and the client area in the window's current size.
    void LayoutContents();
    void SelectUser();
    void SearchDelivery();
    void SelectEventCount();
    void SelectOutScheduleCount();
    // The staff member chosen in the user combo (a User_Id).
    QString CurrentUserId() const;
    void ToggleMainMenu();
    void HideMenus();

    // Counters as they stand (the captions show them).
    int CollectCount() const { return m_collectCount; }
    int DeliveryCount() const { return m_deliveryCount; }
    bool CloseIng() const { return ACloseIng; }
    TScheduler *DBBackupScheduler() const { return ADBBackupScheduler.get(); }
    TCallerIdSources *CallerIdSources() const { return ACallerIdSources; }

    TVoShapePanel *pTitlebar;
    TVoButton *btnHome;
    TVoButton *btnMenu;
    TCustomerSearchBox *SearchBox;
    TVoButton *btnClose;
    TVoButton *btnRestore;
    TVoButton *btnMinimize;
    TVoEditPanel *pUserList;
    QComboBox *cbUserList;
    TVoButton *btnDelivery;
    TVoButton *btnCollection;
    TVoShapePanel *pToolbarConv;
    TVoButton *btnConvMenu01;
    TVoButton *btnConvMenu02;
    TVoButton *btnConvMenu03;
    TVoShapePanel *VoShapePanel1;
    QMdiArea *MdiArea;
    TfrmMainMenu *frmMainMenu;
    TfrmSettingMenu *frmSettingMenu;
    TfrmSalesStatisticMenu *frmSalesStatisticMenu;
    TfrmMsgMenu *frmMsgMenu;
    QTimer *Timer1;

    // Whether the monthly customer ranking this start began is still at work.
    bool CustomerRankRunning() const { return !ACustomerRankScheduler.isNull(); }
    // Whether the jobs of the start (begun a second after the first show) have been begun and
    // the ranking among them has written its rows or given up: from then on only the upload,
    // when there is one, still works in the background.
    bool StartJobsSettled() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormShow();
    void Timer1Timer();
    void HandleWindowMessage(int message, qintptr wParam, qintptr lParam);
    void ForwardToHome(int message, qintptr wParam, qintptr lParam);
    void cbUserListChange();
    void MainMenuTileEnter(TMenuTile *tile);
    void MainMenuTileLeave(TMenuTile *tile);
    void ShowSubMenu(TfrmSubMenu *menu, TMenuTile *tile);
    void ApplicationMessage(QObject *watched, QEvent *event);
    void ToggleConvToolbar();
    void ToggleMaximized();
    // Maximised: by the window manager, or (on a display without one) by the window's own
    // geometry over the screen's available area.
    bool IsMaximizedWindow() const;
    void SetMaximizedState(bool maximized);
    void FocusSearchBox();
    bool HomeIsActive() const;
    // The monthly customer ranking of the previous month, once a start.
    void StartCustomerRank();

    bool ARun = false;
    bool AFirst = true;
    bool AFirstRealign = true;
    bool ACloseIng = false;
    bool AStartJobsBegun = false;
    bool AMaximized = false;
    // The geometry to go back to from a maximise by the window's own geometry.
    QRect m_restoreGeometry;
    int m_collectCount = 0;
    int m_deliveryCount = 0;
    std::unique_ptr<TScheduler> ADBBackupScheduler;
    QPointer<TScheduler> ACustomerRankScheduler; // frees itself when its job ends
    TCallerIdSources *ACallerIdSources;
    // The key press last handled, so that one press travelling up the widget chain opens the
    // drawer once.
    const QEvent *m_lastKeyEvent = nullptr;
    QPointer<QObject> m_lastKeyTarget;
};

extern TfMain *fMain;
