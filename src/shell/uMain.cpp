/*
 * Runs the main window: title bar, conversion toolbar, menus and the MDI area with the screens.
 * The first show fills the user list and the counters and starts a one-second timer, whose tick
 * begins the customer ranking and the journal upload. Later work comes in through button
 * callbacks, through messages sorted out by HandleWindowMessage, and through an application-wide
 * event filter that closes menus and watches for hot keys. LayoutContents places the controls,
 * while FormRealign first puts an unmaximised window back to its configured geometry. Closing
 * stops the background jobs before the database is copied, and that order must stay.
 */
#include "uMain.h"

#include "uCallerIdSources.h"
#include "uCidPopup.h"
#include "uCustomerSearchBox.h"
#include "uLoginCheck.h"
#include "uMainCounters.h"
#include "uMainMenu.h"
#include "uMenuTile.h"
#include "uMsgMenu.h"
#include "uSalesStatisticMenu.h"
#include "sync/uScheduler.h"
#include "uSettingMenu.h"
#include "uShellLook.h"
#include "foundation/uShellMessages.h"
#include "uikit/uGridStyles.h"

#include "devices/uSafeBoxHotKey.h"
#include "foundation/uDataModule.h"
#include "foundation/uErrorCode.h"
#include "routines/uFunctionBackup.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>

TfMain *fMain = nullptr;

namespace {

const QString kUnit = QStringLiteral("TfMain");
constexpr int kTitleHeight = 45;
constexpr int kToolbarHeight = 52;
constexpr TColor kTitleButtonFace = Hex(0x1D7ABD);

TVoButton *counterButton(QWidget *parent, const QString &name, const QString &caption, TColor face)
{
    auto *button = ShellButton(parent, name, caption, face, 10, true);
    // Without focus a tap on a counter does not take the keyboard away from the search box.
    button->SetFocusEnable(false);
    return button;
}

} // namespace

TfMain::TfMain()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fMain"));
    setWindowTitle(kApplicationTitle);
    SetMainWindowTarget(this); // the core's routines post their messages here
    SetFormStyle(this);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(Hex(0xE9ECF1)));
    setPalette(palette);

    pTitlebar = ShellPanel(this, QStringLiteral("pTitlebar"), Hex(0x015FA9));
    btnHome = GlyphButton(pTitlebar, QStringLiteral("btnHome"), QString(QChar(0xF015)), kTitleButtonFace, 14);
    btnMenu = GlyphButton(pTitlebar, QStringLiteral("btnMenu"), QString(QChar(0xF00A)) + QStringLiteral(" MENU"),
                          kTitleButtonFace, 12);
    SearchBox = new TCustomerSearchBox(pTitlebar, this);
    btnClose = GlyphButton(pTitlebar, QStringLiteral("btnClose"), QString(QChar(0xF00D)), kTitleButtonFace, 14);
    btnRestore = GlyphButton(pTitlebar, QStringLiteral("btnRestore"), QString(QChar(0xF2D0)), kTitleButtonFace, 12);
    btnMinimize = GlyphButton(pTitlebar, QStringLiteral("btnMinimize"), QString(QChar(0xF2D1)), kTitleButtonFace, 12);
    pUserList = new TVoEditPanel(pTitlebar);
    pUserList->setObjectName(QStringLiteral("pUserList"));
    pUserList->SetColor(kTitleButtonFace);
    pUserList->SetNormalBorderColor(Hex(0xC9C9C9));
    pUserList->SetFocusBorderColor(Hex(0xFF5A5A));
    pUserList->SetRadius(2);
    cbUserList = new QComboBox(pUserList);
    cbUserList->setObjectName(QStringLiteral("cbUserList"));
    cbUserList->setFont(TextFont(11, true));
    cbUserList->setFrame(false);
    // The closed box white on the band's blue; its list black on white, the row under the finger
    // blue. A plain item delegate lets the list's own style apply: the combo box's would draw the
    // names in the box's white.
    cbUserList->setItemDelegate(new QStyledItemDelegate(cbUserList));
    // The blue is written here as text and repeats kTitleButtonFace, so a change of that constant
    // has to be made in these strings too. The one placeholder is the row height.
    cbUserList->setStyleSheet(QStringLiteral("QComboBox { color: white; background: #1D7ABD; border: none; padding-left: 4px; }"
                                             "QComboBox QAbstractItemView { color: black; background: white;"
                                             " selection-color: white; selection-background-color: #1D7ABD; outline: none; }"
                                             "QComboBox QAbstractItemView::item { color: black; background: white; min-height: %1px; padding-left: 4px; }"
                                             "QComboBox QAbstractItemView::item:selected, QComboBox QAbstractItemView::item:hover"
                                             " { color: white; background: #1D7ABD; }")
                                  .arg(ScreenLook::kFingerSize));
    btnDelivery = counterButton(pTitlebar, QStringLiteral("btnDelivery"), QStringLiteral("배달 0"), Hex(0xC64647));
    btnCollection = counterButton(pTitlebar, QStringLiteral("btnCollection"), QStringLiteral("수거 0"), Hex(0x568C29));

    pToolbarConv = ShellPanel(this, QStringLiteral("pToolbarConv"), Hex(0xE9ECF1));
    btnConvMenu01 = ShellButton(pToolbarConv, QStringLiteral("btnConvMenu01"), QStringLiteral("비모라데이터이관01"), Hex(0x016BC2), 10);
    btnConvMenu02 = ShellButton(pToolbarConv, QStringLiteral("btnConvMenu02"), QStringLiteral("비모라데이터이관02"), Hex(0x016BC2), 10);
    btnConvMenu03 = ShellButton(pToolbarConv, QStringLiteral("btnConvMenu03"), QStringLiteral("톨비아데이터이관"), Hex(0x016BC2), 10);
    // Stays hidden until FormShow finds conversion mode switched on; LayoutContents gives the bar
    // room only while it is visible.
    pToolbarConv->hide();
    VoShapePanel1 = ShellPanel(this, QStringLiteral("VoShapePanel1"), Hex(0xC9C9C9));

    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    // The client area never scrolls.
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MdiArea->setFrameShape(QFrame::NoFrame);
    MdiArea->setBackground(ToQColor(Hex(0xE9ECF1)));
    // A screen that goes hands the counter back to the screen that was active before it (the
    // register or laundry screen that opened a customer card), not to the first screen made.
    MdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // Registers the area for code outside this class. The destructor withdraws it, so that no
    // pointer to a deleted area stays behind.
    SetMainMdiArea(MdiArea);

    frmMainMenu = new TfrmMainMenu(this);
    frmSettingMenu = new TfrmSettingMenu(this);
    frmSalesStatisticMenu = new TfrmSalesStatisticMenu(this);
    frmMsgMenu = new TfrmMsgMenu(this);
    for (TMenuTile *tile : frmMainMenu->Tiles()) {
        tile->OnEnter = [this](TMenuTile *t) { MainMenuTileEnter(t); };
        tile->OnLeave = [this](TMenuTile *t) { MainMenuTileLeave(t); };
        // A touch screen has no pointer resting on a tile: a tap on a tile with a sub-menu
        // unfolds it as the pointer would.
        // These tiles open no screen of their own.
        if (tile->Tag() == 7 || tile->Tag() == 10 || tile->Tag() == 11)
            tile->OnRelease = [this](TMenuTile *t) { MainMenuTileEnter(t); };
    }
    // The casts give the list one common element type. A screen chosen in a sub-menu closes the
    // main menu along with the sub-menus.
    for (TfrmSubMenu *menu : {static_cast<TfrmSubMenu *>(frmSettingMenu), static_cast<TfrmSubMenu *>(frmSalesStatisticMenu),
                              static_cast<TfrmSubMenu *>(frmMsgMenu)})
        menu->OnScreenChosen = [this] { HideMenus(); };

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    // One tick is enough: FormShow starts the timer, and the start jobs begin a second later, when
    // the window is already up.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    ACallerIdSources = new TCallerIdSources(this);
    // A call with a result other than "201", or one that comes while there is no popup, is dropped
    // here. With this window as context object the connection ends when the window does.
    connect(ACallerIdSources, &TCallerIdSources::CallerFound, this,
            [](const QString &caller, const QString &callee, const QString &result, const QString &clSeqno,
               const QString &miSeqno) {
                if (fCidPopup && result == QLatin1String("201"))
                    fCidPopup->ShowCustomerInfo(caller, callee, result, clSeqno, miSeqno);
            });

    btnHome->OnClick = [](TVoButton *) { CloseChildFormsExcept(QString()); };
    btnMenu->OnClick = [this](TVoButton *) { ToggleMainMenu(); };
    btnClose->OnClick = [this](TVoButton *) { close(); };
    btnRestore->OnClick = [this](TVoButton *) { ToggleMaximized(); };
    btnMinimize->OnClick = [this](TVoButton *) { showMinimized(); };
    btnCollection->OnClick = [](TVoButton *) { CreateChildForm(QStringLiteral("fDeliveryInfo"), false); };
    btnDelivery->OnClick = [](TVoButton *) { CreateChildForm(QStringLiteral("fDeliveryInfo"), false); };
    // The toolbar goes once the conversion menu is open, and FormRealign hands its 52 pixels of
    // height back to the client area.
    btnConvMenu03->OnClick = [this](TVoButton *) {
        CreateChildForm(QStringLiteral("fTolviaConvMenu"), false);
        pToolbarConv->hide();
        FormRealign();
    };
    connect(cbUserList, &QComboBox::currentIndexChanged, this, [this] { cbUserListChange(); });
    MakeDragHandle(pTitlebar);
    // The strips right and below the client area resize the window.
    MakeResizeHandle(this);
    pTitlebar->installEventFilter(this);
    // The filter on the application sees the events of every widget, which is how a press on any
    // screen can close the menus.
    qApp->installEventFilter(this);

    setGeometry(gStyleConfig.AppLeft, gStyleConfig.AppTop, gStyleConfig.AppWidth, gStyleConfig.AppHeight);
    FormRealign();
}

TfMain::~TfMain()
{
    // A ranking still under way finishes before the window (and the program) goes.
    if (ACustomerRankScheduler)
        ACustomerRankScheduler->wait();
    qApp->removeEventFilter(this);
    // The registration is withdrawn only if it still names this window's area.
    if (MainMdiArea() == MdiArea)
        SetMainMdiArea(nullptr);
    if (fMain == this)
        fMain = nullptr;
}

// An unmaximised window that was moved or resized by hand returns to the configured geometry here.
// Code that only needs the controls placed anew must call LayoutContents instead, as resizeEvent
// does.
void TfMain::FormRealign()
{
    if (!IsMaximizedWindow())
        setGeometry(gStyleConfig.AppLeft, gStyleConfig.AppTop, gStyleConfig.AppWidth, gStyleConfig.AppHeight);
    // Dragged by its edges the window may grow, never below the computed application size.
    setMinimumSize(qMin(gStyleConfig.AppWidth, screen()->availableGeometry().width()),
                   qMin(gStyleConfig.AppHeight, screen()->availableGeometry().height()));
    LayoutContents();
}

// Fills the title bar from both ends, with x growing from the left and right shrinking from the
// other edge, then stacks the rest below it with top. The inner height is 45 - 14 = 31, so the
// home button takes 7 to 44 and the menu button starts at 49.
void TfMain::LayoutContents()
{
    const int w = width(), h = height();
    const int pad = 7, inner = kTitleHeight - 2 * pad;
    pTitlebar->setGeometry(0, 0, w, kTitleHeight);
    int x = pad;
    btnHome->setGeometry(x, pad, inner + 6, inner);
    x += inner + 6 + 5;
    btnMenu->setGeometry(x, pad, ScaleWidth(90), inner);
    x += ScaleWidth(90) + 5;
    SearchBox->pSearchText->setGeometry(x, pad, ScaleWidth(300), inner);
    SearchBox->Realign(12);
    int right = w - pad;
    for (TVoButton *button : {btnClose, btnRestore, btnMinimize}) {
        right -= inner;
        button->setGeometry(right, pad, inner, inner);
        right -= 3;
    }
    // The loop leaves 3 pixels after each button and these 2 make it 5. In a window 1024 wide the
    // minimise button starts at 918 and the user list ends at 913.
    right -= 2;
    const int userWidth = ScaleWidth(120);
    right -= userWidth;
    pUserList->setGeometry(right, pad, userWidth, inner);
    cbUserList->setGeometry(2, 2, userWidth - 4, inner - 4);
    for (TVoButton *button : {btnDelivery, btnCollection}) {
        right -= 5 + ScaleWidth(80);
        button->setGeometry(right, pad, ScaleWidth(80), inner);
    }
    int top = kTitleHeight;
    // isVisible() is true only when the window itself is visible too, so the layout made in the
    // constructor leaves the toolbar out.
    if (pToolbarConv->isVisible()) {
        pToolbarConv->setGeometry(0, top, w, kToolbarHeight);
        int bx = 10;
        for (TVoButton *button : {btnConvMenu01, btnConvMenu02, btnConvMenu03}) {
            button->setGeometry(bx, 8, 150, kToolbarHeight - 16);
            bx += 155;
        }
        top += kToolbarHeight;
    }
    VoShapePanel1->setGeometry(0, top, w, 3);
    top += 3;
    // Leaves free strips of 3 pixels on the right and at the bottom for resizing. A window of 1024
    // by 768 without the toolbar has top 48 and an area of 1020 by 717. The lower bound of 0 keeps
    // a very small window from giving a negative size.
    MdiArea->setGeometry(1, top, qMax(w - 4, 0), qMax(h - top - 3, 0));
    // An open main menu is shown again with the new size so that it follows the window.
    // ToggleMainMenu uses the same formula, and the two must stay alike.
    if (frmMainMenu->isVisible())
        frmMainMenu->Show(1, kTitleHeight, w - 2, h - kTitleHeight - 1);
    // From here on resizeEvent may place the controls; resize events before the first full layout
    // are ignored.
    AFirstRealign = false;
}

void TfMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The size a resize gave stays: only the controls follow it.
    if (!AFirstRealign)
        LayoutContents();
}

void TfMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag is cleared before the call, so a window shown again, for instance after being
    // minimised, does not repeat the start work.
    if (AFirst) {
        AFirst = false;
        FormShow();
    }
}

void TfMain::FormShow()
{
    SearchBox->edSearchText->clear();
    // The captions start from zero because SearchDelivery leaves them alone when its query fails.
    SetButtonCaption(btnCollection, QStringLiteral("수거 0"));
    SetButtonCaption(btnDelivery, QStringLiteral("배달 0"));
    FocusSearchBox();
    SelectUser();
    SearchDelivery();
    SelectEventCount();
    SelectOutScheduleCount();
    ACallerIdSources->SelectCidInfo();
    if (gSystemConfig.DataConv) {
        // The toolbar must be visible before FormRealign runs, since the layout reserves its
        // height by that state.
        pToolbarConv->show();
        FormRealign();
    }
    Timer1->start();
}

void TfMain::Timer1Timer()
{
    Timer1->stop();
    // Set before the early returns, so that StartJobsSettled can become true in conversion mode or
    // without an upload as well.
    AStartJobsBegun = true;
    if (gSystemConfig.DataConv)
        return;
    // The ranking needs no backup address and therefore starts ahead of that test.
    StartCustomerRank();
    // Without the backup service's address the journal has nowhere to go: it stays in the
    // database until an address is configured.
    if (gInstallConfig.BackupServiceUrl.trimmed().isEmpty()) {
        WriteLog(QStringLiteral("백업 서버 주소가 설정되지 않아 변경 내역을 전송하지 않습니다."), kUnit,
                 QStringLiteral("Timer1Timer"), TLogLevel::Info);
        return;
    }
    // On the early returns above this pointer stays null, which closeEvent tests before it stops
    // the upload.
    ADBBackupScheduler = std::make_unique<TScheduler>();
    ADBBackupScheduler->ExecuteDBBackup();
}

// False until the timer has ticked, then true once the ranking has finished or if none was
// started. The journal upload is not part of the answer.
bool TfMain::StartJobsSettled() const
{
    return AStartJobsBegun && (!ACustomerRankScheduler || ACustomerRankScheduler->isFinished());
}

void TfMain::StartCustomerRank()
{
    // The pointer is kept after the job has ended, so the ranking starts once in the life of the
    // window and later calls do nothing.
    if (ACustomerRankScheduler)
        return;
    ACustomerRankScheduler = new TScheduler;
    ACustomerRankScheduler->ExecuteCustomerRank();
}

void TfMain::SelectUser()
{
    // Clearing and filling change the current entry, and without the block each such change would
    // send UM_USER_CHANGED to the open screens.
    cbUserList->blockSignals(true);
    cbUserList->clear();
    try {
        for (const TDBHashMap &user : TLoginCheck::SelectAllUsers())
            cbUserList->addItem(user.GetStringDef(QStringLiteral("User_Name"), QString()),
                                user.GetStringDef(QStringLiteral("User_Id"), QString()));
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::UserSelect, kUnit, QStringLiteral("SelectUser"), 0, e);
    }
    // Filling has selected the first entry. Going back to -1 while the signals are blocked makes
    // the selection below a real change, even for entry 0, so cbUserListChange runs once for it.
    cbUserList->setCurrentIndex(-1);
    cbUserList->blockSignals(false);
    // A reload returns to the logged-in user, even if another name was selected before. If that
    // user is not in the list, nothing is selected and CurrentUserId gives an empty string.
    const int index = cbUserList->findData(gLoginInfo.User_Id);
    if (index >= 0)
        cbUserList->setCurrentIndex(index);
}

QString TfMain::CurrentUserId() const
{
    return cbUserList->currentData().toString();
}

void TfMain::cbUserListChange()
{
    FocusSearchBox();
    if (!MdiArea)
        return;
    // The message is posted to the widget inside each sub-window, not to its frame, and a
    // sub-window without a widget is passed over.
    for (QMdiSubWindow *sub : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget())
            PostWindowMessage(sub->widget(), UM_USER_CHANGED);
}

void TfMain::SearchDelivery()
{
    try {
        // Both counts come from one call, and a failure there leaves before anything is assigned,
        // so counts, captions and badge stay in step. With 3 collections and 2 deliveries the tile
        // with tag 9 shows 5.
        const TDeliveryCounts counts = TMainCounters::SearchDelivery();
        m_collectCount = counts.Collect_Count;
        m_deliveryCount = counts.Delivery_Count;
        SetButtonCaption(btnCollection, QStringLiteral("수거 %1").arg(m_collectCount));
        SetButtonCaption(btnDelivery, QStringLiteral("배달 %1").arg(m_deliveryCount));
        if (TMenuTile *tile = frmMainMenu->GetMainPanel(9))
            tile->SetBadgeCount(m_collectCount + m_deliveryCount);
    } catch (...) {
        // Logged by the counter; the captions stay as they were.
    }
}

void TfMain::SelectEventCount()
{
    // A failed count keeps the old badge and does not stop FormShow or the message that asked for
    // it.
    try {
        frmMainMenu->GetMainPanel(8)->SetBadgeCount(TMainCounters::SelectEventCount());
    } catch (...) {
    }
}

void TfMain::SelectOutScheduleCount()
{
    try {
        frmMainMenu->GetMainPanel(1)->SetBadgeCount(TMainCounters::SelectOutScheduleCount());
    } catch (...) {
    }
}

bool TfMain::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()) {
        const auto *message = static_cast<TWindowMessageEvent *>(event);
        // An exception must not leave a Qt event handler, so it ends in the log here. The message
        // counts as handled even then.
        try {
            HandleWindowMessage(message->Message, message->WParam, message->LParam);
        } catch (const std::exception &e) {
            WriteLog(exceptionMessage(e), kUnit, QStringLiteral("WndProc"));
        }
        return true;
    }
    return QWidget::event(event);
}

void TfMain::HandleWindowMessage(int message, qintptr wParam, qintptr lParam)
{
    switch (message) {
    case UM_CONFIG_CHANGED:
        // The style is recalculated first and the screens are closed before the window changes
        // size. The maximised state has to be off before FormRealign, which would otherwise skip
        // the configured geometry. With updates disabled, the steps in between are not painted.
        CalStyle();
        setUpdatesEnabled(false);
        CloseChildFormsExcept(QStringLiteral("fSystemConfig"));
        activateWindow();
        showNormal();
        SetMaximizedState(false);
        CalcApplicationSize();
        FormRealign();
        setUpdatesEnabled(true);
        if (QWidget *home = FindChildForm(QStringLiteral("fHome")))
            PostWindowMessage(home, WM_EXITSIZEMOVE);
        break;
    case UM_CHILD_CLOSED:
        // The next screen comes to the front first, because HomeIsActive asks for the active one:
        // the search box gets the focus only when the home screen is what remains.
        ShowTopChildForm();
        if (HomeIsActive())
            FocusSearchBox();
        break;
    case UM_CUSTOMER_CHANGED:
        TCustomerSearchBox::OpenLaundryForm(int(wParam), QString());
        break;
    case UM_CUSTOMER_SEARCH:
        SearchBox->KeyboardSearch();
        break;
    case UM_DELIVERY_COUNT_REFRESH:
        SearchDelivery();
        break;
    case UM_EVENT_COUNT_REFRESH:
        SelectEventCount();
        break;
    case UM_RELEASE_COUNT_REFRESH:
        SelectOutScheduleCount();
        break;
    case UM_CALLER_ID_RESTART:
        ACallerIdSources->SelectCidInfo();
        break;
    // Both messages concern the home screen alone and are passed on unchanged; without an open
    // home screen they are dropped.
    case UM_PRINT_FORM_CHANGED:
    case UM_JOB_LOG_CHANGED:
        ForwardToHome(message, wParam, lParam);
        break;
    case UM_USER_LIST_CHANGED:
        SelectUser();
        break;
    case WM_EXITSIZEMOVE:
        NotifyActiveChildResized();
        break;
    default:
        break;
    }
}

void TfMain::ForwardToHome(int message, qintptr wParam, qintptr lParam)
{
    if (QWidget *home = FindChildForm(QStringLiteral("fHome")))
        PostWindowMessage(home, message, wParam, lParam);
}

bool TfMain::HomeIsActive() const
{
    // There may be no active sub-window, or one without a widget, so each step is tested before
    // the name is compared.
    const QMdiSubWindow *active = MdiArea->activeSubWindow();
    return active && active->widget() && active->widget()->objectName() == QLatin1String("fHome");
}

void TfMain::FocusSearchBox()
{
    SearchBox->edSearchText->setFocus();
}

void TfMain::ToggleMainMenu()
{
    // ApplicationMessage spares the main menu when the press is on btnMenu. Otherwise the press
    // would hide the menu, and the click that follows would find it hidden and open it again.
    if (frmMainMenu->isVisible()) {
        HideMenus();
        return;
    }
    frmMainMenu->Show(1, kTitleHeight, width() - 2, height() - kTitleHeight - 1);
}

void TfMain::HideMenus()
{
    frmSettingMenu->Hide();
    frmSalesStatisticMenu->Hide();
    frmMsgMenu->Hide();
    frmMainMenu->Hide();
}

void TfMain::MainMenuTileEnter(TMenuTile *tile)
{
    tile->SetColor(AdjustLuminance(clWhite, 95));
    TfrmSubMenu *shown = nullptr;
    switch (tile->Tag()) {
    case 7: shown = frmMsgMenu; break;
    case 10: shown = frmSalesStatisticMenu; break;
    case 11: shown = frmSettingMenu; break;
    default: break;
    }
    // Sub-menus of other tiles close before the right one opens, so at most one is open. For a
    // tile without a sub-menu shown stays null and all three close.
    for (TfrmSubMenu *menu : {static_cast<TfrmSubMenu *>(frmMsgMenu), static_cast<TfrmSubMenu *>(frmSalesStatisticMenu),
                              static_cast<TfrmSubMenu *>(frmSettingMenu)})
        if (menu != shown)
            menu->Hide();
    if (shown)
        ShowSubMenu(shown, tile);
}

void TfMain::MainMenuTileLeave(TMenuTile *tile)
{
    tile->SetColor(clWhite);
}

void TfMain::ShowSubMenu(TfrmSubMenu *menu, TMenuTile *tile)
{
    // The point lies 10 pixels in from the tile's right edge, at its lower edge, in coordinates of
    // this window. A tile at (20, 100) of 200 by 60 gives (210, 160). mapTo needs this window to
    // be an ancestor of the tile.
    const QPoint corner = tile->mapTo(this, QPoint(tile->width() - 10, tile->height()));
    menu->Show(corner.x(), corner.y());
}

bool TfMain::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // The event is only looked at here and still goes on to its widget afterwards.
        ApplicationMessage(watched, event);
        break;
    default:
        break;
    }
    // The application's filters run before those of a single object, and returning true ends the
    // delivery. The title bar's own filter therefore does not see the same double-click and toggle
    // a second time.
    if (watched == pTitlebar && event->type() == QEvent::MouseButtonDblClick) {
        ToggleMaximized();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfMain::ApplicationMessage(QObject *watched, QEvent *event)
{
    // An application filter also sees events on their way to objects that are no widgets, such as
    // the native window behind a widget. The event is judged when it reaches a widget.
    if (!watched->isWidgetType())
        return;
    auto *widget = static_cast<QWidget *>(watched);
    // One key press is offered to each widget up the parent chain; it counts once.
    if (event->type() == QEvent::KeyPress && event == m_lastKeyEvent) {
        // The address alone does not prove a repeat, since a later key event can lie at the same
        // place in memory. It is one only if this widget is an ancestor of the last target, as it
        // is when an unhandled key climbs to its parents.
        auto *last = qobject_cast<QWidget *>(m_lastKeyTarget.data());
        if (last && last != widget && widget->isAncestorOf(last))
            return;
    }
    // True for the area itself and for anything inside it, false for a missing area. A press on
    // the tile with tag 10, for example, closes the setting and message sub-menus and leaves the
    // sales sub-menu open.
    const auto within = [widget](QWidget *area) { return area && (widget == area || area->isAncestorOf(widget)); };
    const auto mainTile = [this](int tag) -> QWidget * { return frmMainMenu->GetMainPanel(tag); };
    if (!within(mainTile(11)) && !within(frmSettingMenu))
        frmSettingMenu->Hide();
    if (!within(mainTile(10)) && !within(frmSalesStatisticMenu))
        frmSalesStatisticMenu->Hide();
    if (!within(mainTile(7)) && !within(frmMsgMenu))
        frmMsgMenu->Hide();
    // Presses inside the menu's column and its sub-menus reach their tiles; any other press or
    // key closes the menu.
    if (!within(btnMenu) && !within(frmMainMenu->pMainMenu) && !within(frmSettingMenu)
        && !within(frmSalesStatisticMenu) && !within(frmMsgMenu))
        frmMainMenu->Hide();
    if (event->type() == QEvent::KeyPress) {
        m_lastKeyEvent = event;
        m_lastKeyTarget = watched;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys of the number pad carry an extra modifier. It is masked out so that Ctrl+Alt with a
        // pad key still equals Ctrl+Alt in the comparisons below.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::AltModifier && key->key() == Qt::Key_F4 && !QApplication::activeModalWidget()
            && isActiveWindow()) {
            // Without a window manager nobody else turns Alt+F4 into a close.
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        } else if (modifiers == (Qt::ControlModifier | Qt::AltModifier)) {
            // The 3 counts only from the number pad, which is why the unmasked modifiers are asked
            // again here.
            if (key->key() == Qt::Key_C || (key->key() == Qt::Key_3 && (key->modifiers() & Qt::KeypadModifier)))
                ToggleConvToolbar();
        } else {
            // Receives the keys that matched neither branch, with or without modifiers, as the
            // bare key code. Alt+F4 during a modal dialog ends up here too.
            CheckSafeBoxHotKey(key->key());
        }
    }
}

void TfMain::ToggleConvToolbar()
{
    // Outside conversion mode the shortcut has no effect, so the toolbar cannot be brought up by
    // accident.
    if (!gSystemConfig.DataConv)
        return;
    pToolbarConv->setVisible(!pToolbarConv->isVisible());
    FormRealign();
}

void TfMain::ToggleMaximized()
{
    activateWindow();
    // A state set by a window manager is undone through the window manager. changeEvent then
    // reports the new state, so nothing else is set here.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) {
        showNormal();
        return;
    }
    // The window is borderless and a counter PC often runs it alone on its display, with no
    // window manager to honour a maximise request: the window takes the screen's available area
    // itself and gives it back the same way, with or without a window manager.
    if (AMaximized) {
        setGeometry(m_restoreGeometry.isValid()
                        ? m_restoreGeometry
                        : QRect(gStyleConfig.AppLeft, gStyleConfig.AppTop, gStyleConfig.AppWidth, gStyleConfig.AppHeight));
        SetMaximizedState(false);
    } else {
        // Remembered before the window grows: one of 1024 by 700 at (50, 40) returns to exactly
        // that place and size on the next toggle.
        m_restoreGeometry = geometry();
        QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
        setGeometry(shown->availableGeometry());
        // The state is set after the geometry, so the active screen is told of the change when the
        // window already has its new size.
        SetMaximizedState(true);
    }
}

bool TfMain::IsMaximizedWindow() const
{
    // The window can be maximised in two ways: by ToggleMaximized, which leaves Qt's window state
    // alone, or by a window manager. Either one keeps FormRealign from resetting the geometry.
    return AMaximized || isMaximized();
}

void TfMain::SetMaximizedState(bool maximized)
{
    // The title bar's drag handle leaves a maximised window where it is.
    setProperty("tolviaMaximized", maximized);
    if (maximized) {
        SetButtonCaption(btnRestore, QString(QChar(0xF2D2)));
        NotifyActiveChildResized();
        AMaximized = true;
    } else {
        SetButtonCaption(btnRestore, QString(QChar(0xF2D0)));
        // Leaving the maximised state tells the active screen only if the window was in it. A
        // repeated false, as after a change of configuration, therefore causes no needless
        // message.
        if (AMaximized)
            NotifyActiveChildResized();
        AMaximized = false;
    }
}

void TfMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The old state is tested as well because isMaximized() is already false when the window has
    // just been restored. Minimising a normal window matches neither test and changes nothing.
    if (event->type() == QEvent::WindowStateChange) {
        // A window manager maximised or restored the window.
        if (isMaximized() || static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMaximized)
            SetMaximizedState(isMaximized());
    } else if (event->type() == QEvent::ActivationChange) {
        // The menus go when the program is left, so that it comes back without them. Hiding them
        // when the window is activated instead would take the menu away from the very click on
        // "MENU" that activated it (the first click after the login).
        if (isActiveWindow()) {
            if (HomeIsActive())
                FocusSearchBox();
        } else if (!QApplication::activeWindow()) {
            // Reached only when no window of the program is active. A dialog of its own that takes
            // the activation leaves the menus as they are.
            HideMenus();
        }
    }
}

void TfMain::closeEvent(QCloseEvent *event)
{
    // A close event that comes after the first is accepted at once, so the steps below run a
    // single time.
    if (ACloseIng) {
        event->accept();
        return;
    }
    ACloseIng = true;
    // The visibility is read once, before the steps begin. A window that was never shown closes
    // without the log lines and without a backup.
    const bool shown = isVisible();
    if (shown)
        WriteLog(QStringLiteral("톨비아를 종료합니다."), kUnit, QStringLiteral("FormClose"), TLogLevel::Info);
    // The upload finishes its pass and ends; the ranking job is waited for, so that neither
    // writes while the database is copied.
    try {
        // The steps are caught separately, so that a failure in one does not keep the later ones
        // from running.
        if (ADBBackupScheduler)
            ADBBackupScheduler->Stop();
    } catch (...) {
    }
    try {
        // Blocks until the job has ended, and returns at once if it already has. Moving this
        // behind the backup would let the ranking write during the copy.
        if (ACustomerRankScheduler)
            ACustomerRankScheduler->wait();
    } catch (...) {
    }
    try {
        ACallerIdSources->StopKTPBiz();
        ACallerIdSources->FreeTelecomControl();
        ACallerIdSources->StopDialvent();
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("FormClose"));
    }
    try {
        TfDataModule::CloseManager();
    } catch (...) {
    }
    // Conversion mode closes without a local backup. A failed or refused copy does not hold up the
    // close; the success line is written only when the copy reports true.
    if (shown && !gSystemConfig.DataConv) {
        try {
            if (LocalDatabaseBackup())
                WriteLog(QStringLiteral("로컬 백업을 만들었습니다."), kUnit, QStringLiteral("FormClose"), TLogLevel::Info);
        } catch (...) {
        }
    }
    CloseLaundryForms();
    if (fCidPopup)
        fCidPopup->close();
    if (shown)
        WriteLog(QStringLiteral("종료 절차를 마쳤습니다."), kUnit, QStringLiteral("FormClose"), TLogLevel::Info);
    // Accepted last, when the jobs have stopped and the forms are closed; no step above can refuse
    // the close.
    event->accept();
}
