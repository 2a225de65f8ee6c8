/*
 * Hosts six tab frames that show one customer, in a window that is hidden instead of destroyed
 * when it is closed. showEvent and ReLoad queue FormActivate, which resets the frames, creates
 * those still absent, loads the customer through SelectCustomer and starts Timer1 for the focus
 * and the amounts alert. After that a tab change runs pageChanging and then pageChanged, which
 * refreshes the new tab, while window messages arrive in event. ARun is held during a load and
 * turns away a reload, a customer change or a tab refresh in the meantime. On leaving a customer,
 * SaveTmpTable and SaveTabJobLog have to run before the reception table is cleared.
 */
#include "uLaundry01.h"

#include "uCustomerFrame01.h"
#include "uCustomerSummary.h"
#include "uLaundry01Look.h"
#include "uLaundryRegisterFrame.h"
#include "uReceptionLook.h"
#include "uReceptionGrid.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "routines/uFunctionCharge.h"
#include "routines/uFunctionCustomer.h"
#include "uikit/uAmtAlert.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace LaundryLook;

// One pointer for each design, set in the constructor, so a normal and a wide screen can exist
// side by side.
TfLaundry01 *fLaundry01 = nullptr;
TfLaundry01 *fLaundry01_Wide = nullptr;
CHILD_FORM_CLASS(TfLaundry01);
CHILD_FORM_CLASS(TfLaundry01_Wide);

namespace {

// The job kind the host logs for the tab in use: 4 reception, 5 release, 9 search,
// 6 outstanding payment, 8 modification, 7 completion.
constexpr int kTabJobDiv[kLaundryTabCount] = {4, 5, 9, 6, 8, 7};
// In the order of the tab constants, as kTabJobDiv is. The doubled ampersand shows as one, since
// Qt reads a single one as a shortcut mark.
const char *const kTabCaptions[kLaundryTabCount] = {"접수", "출고", "조회", "미수금결제", "수정&&취소", "세탁물완성"};

} // namespace

// Only the reception frame is created here and is then used without a null check; the other five
// stay null until the first FormActivate.
TfLaundry01::TfLaundry01(bool wide) : m_wide(wide)
{
    (wide ? fLaundry01_Wide : fLaundry01) = this;
    setObjectName(wide ? QStringLiteral("fLaundry01_Wide") : QStringLiteral("fLaundry01"));
    setWindowTitle(QStringLiteral("고객 통합 관리"));
    SetFormStyle(this);

    pTitle = new TVoShapePanel(this);
    pTitle->setObjectName(QStringLiteral("pTitle"));
    btnSysClose = new TVoButton(pTitle, QString(QChar(kGlyphClose)));
    btnSysClose->setObjectName(QStringLiteral("btnSysClose"));
    // close() leads to closeEvent, so this button hides the screen like the delete button of a
    // customer panel does.
    btnSysClose->OnClick = [this](TVoButton *) { close(); };

    pClient = new TVoShapePanel(this);
    pClient->setObjectName(QStringLiteral("pClient"));
    pClient->SetColor(gStyleConfig.FormColor);
    pClient->SetBorderColor(kBorderColor);
    cxPageControl1 = new QTabWidget(pClient);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->setDocumentMode(true);
    for (int tab = 0; tab < kLaundryTabCount; ++tab) {
        // Needs no parent, as addTab makes the tab widget its owner.
        auto *sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("cxTabSheet%1").arg(tab + 1));
        auto *fill = new QVBoxLayout(sheet);
        fill->setContentsMargins(0, 0, 0, 0);
        cxTabSheet[size_t(tab)] = sheet;
        cxPageControl1->addTab(sheet, QString::fromUtf8(kTabCaptions[tab]));
    }
    frmLaundryRegisterFrame = wide ? new TfrmLaundryRegisterFrame_Wide : new TfrmLaundryRegisterFrame;
    cxTabSheet[0]->layout()->addWidget(frmLaundryRegisterFrame);
    frmLaundryRegisterFrame->frmCustomer01->btnDelete->OnClick = [this](TVoButton *) { close(); };
    // Qt reports only the new tab, so m_currentTab supplies the old one and is updated between the
    // two calls. Code that moves the tab with signals blocked has to set m_currentTab itself.
    // Connecting after the tabs are added keeps the first addTab from running this.
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this](int tab) {
        pageChanging(m_currentTab, tab);
        m_currentTab = tab;
        pageChanged(tab);
    });

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    FormRealign();
}

TfLaundry01::~TfLaundry01()
{
    // Each pointer is compared first, so that one already taken over by another instance is left
    // alone.
    if (fLaundry01 == this)
        fLaundry01 = nullptr;
    if (fLaundry01_Wide == this)
        fLaundry01_Wide = nullptr;
}

// Gives null for an index outside the tabs and for a frame that has not been created yet.
TLaundryTabFrame *TfLaundry01::Frame(int tab) const
{
    switch (tab) {
    case ltReception: return frmLaundryRegisterFrame;
    case ltRelease: return frmLaundryReleaseFrame;
    case ltSearch: return frmLaundrySearchFrame;
    case ltPayment: return frmLaundryPaymentFrame;
    case ltModify: return frmLaundryModifyFrame;
    case ltComplete: return frmLaundryCompleteFrame;
    default: return nullptr;
    }
}

int TfLaundry01::ActiveTab() const
{
    return cxPageControl1->currentIndex();
}

QList<TLaundryTabFrame *> TfLaundry01::panelFrames() const
{
    // The order in which the customer reaches the panels.
    QList<TLaundryTabFrame *> frames;
    // The cast gives the braced list a single element type, as the reception frame's pointer is of
    // a derived class.
    for (TLaundryTabFrame *frame : {static_cast<TLaundryTabFrame *>(frmLaundryRegisterFrame), frmLaundryModifyFrame,
                                    frmLaundryCompleteFrame, frmLaundryPaymentFrame, frmLaundrySearchFrame,
                                    frmLaundryReleaseFrame})
        if (frame)
            frames << frame;
    return frames;
}

// Returns to reception without running the tab handlers. Because the signal is blocked,
// m_currentTab is set by hand, or the next change would report the wrong tab as the one left.
void TfLaundry01::FieldsClear()
{
    const QSignalBlocker block(cxPageControl1);
    cxPageControl1->setCurrentIndex(ltReception);
    m_currentTab = ltReception;
}

// ---- opening ------------------------------------------------------------------------------

void TfLaundry01::showEvent(QShowEvent *event)
{
    TLaundryHostForm::showEvent(event);
    // Deferred to the event loop so that the show is finished first. With this form as the timer's
    // context, the call is dropped if the form is destroyed before it runs.
    if (AFirst)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
}

// Starts the screen afresh while keeping its widgets. Nothing happens while a load is running.
void TfLaundry01::ReLoad()
{
    if (ARun)
        return;
    // A focus and alert still pending belong to the previous load.
    Timer1->stop();
    frmLaundryRegisterFrame->SaveTmpTable();
    SaveTabJobLog();
    frmLaundryRegisterFrame->Table01Clear();
    // In the normal design the next resizeEvent will lay out all frames again.
    AFirstResize = !m_wide;
    AReLoad = m_wide;
    AFirst = true;
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

// Runs once for each time AFirst is set. A call on a hidden screen returns with AFirst still set,
// so the next showEvent queues it again.
void TfLaundry01::FormActivate()
{
    // Closed (hidden) before its start-up ran: a hidden screen takes no focus, or the MDI area
    // would make it the active screen again behind the one the clerk sees.
    if (!isVisible())
        return;
    if (!AFirst)
        return;
    // Cleared before the work starts, as showEvent and ReLoad may both have queued a call; the
    // second then finds nothing to do.
    AFirst = false;
    const bool loaded = RunWithIngBox(ARun, [this] {
        try {
            FieldsClear();
            TfrmLaundryRegisterFrame *reception = frmLaundryRegisterFrame;
            reception->FieldsClear();
            reception->TotalClear();
            reception->GoodGroupButtonClear();
            reception->Table01Clear();
            reception->SetParentForm(this);
            reception->FormRealign();
            reception->SetBasicData();
            reception->cxGrid01->setFocus();

            bool created = false;
            // Addresses of the members, so the loop can fill them. The order follows the tab
            // constants from ltRelease on, hence the index tab - 1.
            TLaundryTabFrame **frames[] = {&frmLaundryReleaseFrame, &frmLaundrySearchFrame, &frmLaundryPaymentFrame,
                                           &frmLaundryModifyFrame, &frmLaundryCompleteFrame};
            for (int tab = ltRelease; tab <= ltComplete; ++tab) {
                TLaundryTabFrame *&frame = *frames[tab - 1];
                // Later runs find the frames in place and create nothing.
                if (frame)
                    continue;
                frame = CreateLaundryTabFrame(tab, m_wide);
                cxTabSheet[size_t(tab)]->layout()->addWidget(frame);
                if (frame->frmCustomer01)
                    frame->frmCustomer01->btnDelete->OnClick = [this](TVoButton *) { close(); };
                created = true;
            }
            if (created)
                realignFrames();

            // Covers kept frames as well as new ones, so that nothing of the previous customer
            // remains when SelectCustomer fills the panels.
            for (TLaundryTabFrame *frame : {frmLaundryModifyFrame, frmLaundryCompleteFrame, frmLaundryPaymentFrame,
                                            frmLaundrySearchFrame, frmLaundryReleaseFrame}) {
                frame->FieldsClear();
                frame->TotalClear();
                frame->SummaryClear();
                frame->Table01Clear();
                frame->SetParentForm(this);
            }
            frmLaundryModifyFrame->SetBasicData();

            // A pending request in gArgs replaces the customer remembered from before and may also
            // name a tab in Etc1. ClearArgs below keeps the next start-up from using it again.
            if (gArgs.Apply)
                ACustomerId = gArgs.Customer_Id;
            SelectCustomer(ACustomerId);
            if (gArgs.Apply) {
                const int tab = gArgs.Etc1;
                // Tab 0 is left out because FieldsClear has already selected reception; values
                // outside the tabs are ignored.
                if (tab >= 1 && tab < kLaundryTabCount) {
                    const QSignalBlocker block(cxPageControl1);
                    cxPageControl1->setCurrentIndex(tab);
                    m_currentTab = tab;
                    // Called directly, since the signal is blocked and pageChanged would return
                    // anyway while ARun is held.
                    refreshTab(tab);
                }
                ClearArgs(gArgs);
            }
        } catch (const std::exception &e) {
            ShowErrorCode(ErrorCode::Failed, QStringLiteral("TfLaundry01"), QStringLiteral("FormActivate"), 0, e);
        }
    });
    if (loaded)
        Timer1->start();
}

// Reads the rows once and gives the same data to every frame that exists. A failure is shown here
// and not passed on, so callers carry on after it.
void TfLaundry01::SelectCustomer(qint64 customerId)
{
    try {
        TDBHashMapList customer, rank;
        SelectCustomerRows(customerId, customer, rank);
        for (TLaundryTabFrame *frame : panelFrames())
            frame->frmCustomer01->SetCustomerData(customer);
        for (TLaundryTabFrame *frame : panelFrames())
            frame->frmCustomer01->SetCustomerRankData(rank);
        // The id and the discount rate are read back from the panel, so this has to follow the
        // loops that fill it.
        frmLaundryRegisterFrame->Rows().SetCustomer(frmLaundryRegisterFrame->frmCustomer01->CustomerId(),
                                                    frmLaundryRegisterFrame->frmCustomer01->DiscountRate());
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, metaObject()->className(), QStringLiteral("SelectCustomer"), 0, e);
    }
}

void TfLaundry01::Timer1Timer()
{
    Timer1->stop();
    if (!isVisible())
        return;
    try {
        // The wide design leaves the focus where FormActivate put it.
        if (!m_wide)
            if (TLaundryTabFrame *frame = Frame(ActiveTab()))
                if (QWidget *focus = frame->FocusWidget())
                    focus->setFocus();
        ShowOutstandingAlert();
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), metaObject()->className(), QStringLiteral("Timer1Timer"));
    }
}

// Each setting switches on the check of one amount, and one enabled amount above zero is enough.
// With PayAlert01 at 1 an outstanding "12,000" opens the alert, while "0" or "-5" does not.
void TfLaundry01::ShowOutstandingAlert()
{
    TfrmCustomer01 *panel = frmLaundryRegisterFrame->frmCustomer01;
    const QString outText = panel->lblOutAmt->Caption();
    const QString inText = panel->lblInAmt->Caption();
    // The amounts as numbers: a shown "#,##0" text compared as text would sort "-5" after "0".
    const bool warn = (gSystemConfig.PayAlert01 == 1 && AmountToInt(outText, 0) > 0)
                      || (gSystemConfig.PayAlert02 == 1 && AmountToInt(inText, 0) > 0);
    if (warn) {
        TfAmtAlert *alert = fAmtAlert ? fAmtAlert : new TfAmtAlert;
        alert->SetAmt(outText, inText);
        int viewType = 0; // read as it closes: the alert frees itself when its modal call returns
        const int result = ReceptionLook::ExecDialog(alert, [&](int) { viewType = alert->GetViewType(); });
        if (result == mrOk && (viewType == 1 || viewType == 2) && frmLaundryPaymentFrame) {
            // If this changes the tab, refreshTab clears the payment frame first, so the condition
            // and the search have to come after it.
            cxPageControl1->setCurrentIndex(ltPayment);
            frmLaundryPaymentFrame->SetSearchCondition(viewType);
            frmLaundryPaymentFrame->btnSearchClick();
        }
    }
    // Runs with or without an alert, and after the alert has been closed.
    frmLaundryRegisterFrame->SelectTmp();
}

// ---- tabs ---------------------------------------------------------------------------------

void TfLaundry01::pageChanging(int from, int to)
{
    // The job log is due again after a tab change, because SaveTabJobLog writes nothing while this
    // flag is set.
    ALogInsert = false;
    if (from == ltModify && to == ltReception) {
        // The wide design sets the tag panel on each return from modification, the normal one only
        // while pTagNextTagNo is visible.
        if (m_wide || frmLaundryRegisterFrame->pTagNextTagNo->isVisible())
            frmLaundryRegisterFrame->SetTagPanel();
    }
}

void TfLaundry01::pageChanged(int tab)
{
    if (ARun)
        return;
    refreshTab(tab);
}

// Release, payment and completion are emptied and get their basic data but no search; search and
// modification run their search at once. Reception falls to the default, so its entries survive a
// visit to another tab.
void TfLaundry01::refreshTab(int tab)
{
    TLaundryTabFrame *frame = Frame(tab);
    if (!frame)
        return;
    try {
        switch (tab) {
        case ltRelease:
        case ltPayment:
        case ltComplete:
            frame->TotalClear();
            frame->Table01Clear();
            frame->SetBasicData();
            break;
        case ltSearch:
            frame->SummaryClear();
            frame->Table01Clear();
            frame->btnSearchClick();
            break;
        case ltModify:
            frame->TotalClear();
            frame->Table01Clear();
            frame->btnSearchClick();
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, metaObject()->className(), QStringLiteral("cxPageControl1Change"), 0, e);
    }
}

// Logs the shown customer with the job kind of the tab in use: on the search tab, index 2, the
// kind is 9.
void TfLaundry01::SaveTabJobLog()
{
    if (ALogInsert)
        return;
    const qint64 customerId = frmLaundryRegisterFrame->frmCustomer01->CustomerId();
    if (customerId <= 0)
        return; // nobody was shown
    // currentIndex() is -1 when no tab is selected, which would read outside kTabJobDiv.
    const int tab = std::clamp(ActiveTab(), 0, kLaundryTabCount - 1);
    SaveCustomerJobLog(customerId, ClockToday().toString(QStringLiteral("yyyy-MM-dd")), kTabJobDiv[tab]);
}

// ---- messages and closing -------------------------------------------------------------------

bool TfLaundry01::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()) {
        auto *message = static_cast<TWindowMessageEvent *>(event);
        switch (message->Message) {
        case UM_CUSTOMER_CHANGED:
            if (!ARun) {
                // Holds ARun to the end of this block, so a further customer message or a ReLoad
                // arriving meanwhile is dropped.
                RunGuard guard(ARun);
                ShowIngBox(QString());
                SelectCustomer(ACustomerId);
                // From here SaveTabJobLog writes nothing until pageChanging resets the flag.
                ALogInsert = true;
                CloseIngBox();
            }
            return true;
        case UM_USER_CHANGED:
            frmLaundryRegisterFrame->SetTagPanel();
            return true;
        case UM_EVENTS_CHANGED:
            PostWindowMessage(frmLaundryRegisterFrame, UM_EVENTS_CHANGED);
            return true;
        case WM_EXITSIZEMOVE:
            // With updates off, the many geometry changes are painted once. During the drag itself
            // resizeEvent normally moves only the outer widgets, so the frames are laid out here,
            // when it ends.
            setUpdatesEnabled(false);
            FormRealign();
            realignFrames();
            setUpdatesEnabled(true);
            return true;
        default:
            break;
        }
    }
    return TLaundryHostForm::event(event);
}

void TfLaundry01::closeEvent(QCloseEvent *event)
{
    // The screen is kept, hidden, for the next customer; a hidden one has nothing left to keep.
    event->ignore();
    // When the form sits inside a parent, the parent's visibility counts. A second close of a
    // hidden screen therefore stops here and saves or logs nothing twice.
    QWidget *frame = parentWidget() ? parentWidget() : this;
    if (!frame->isVisible())
        return;
    // What was still to come of its opening (the focus, the outstanding alert) is not for a
    // closed screen.
    Timer1->stop();
    frmLaundryRegisterFrame->SaveTmpTable();
    SaveTabJobLog();
    frmLaundryRegisterFrame->Table01Clear();
    // The wide design goes back to the reception tab; the normal one clears the reception fields
    // and keeps its tab.
    if (m_wide)
        FieldsClear();
    else
        frmLaundryRegisterFrame->FieldsClear();
    HideChildForm(this);
    PostWindowMessage(MainForm(), UM_CHILD_CLOSED);
}

// ---- layout -------------------------------------------------------------------------------

void TfLaundry01::resizeEvent(QResizeEvent *event)
{
    TLaundryHostForm::resizeEvent(event);
    layout();
    if (AFirstResize) {
        // Reset before the frames are laid out, so a resize caused by that does not start it
        // again.
        AFirstResize = false;
        realignFrames();
    }
}

void TfLaundry01::realignFrames()
{
    for (TLaundryTabFrame *frame : {static_cast<TLaundryTabFrame *>(frmLaundryRegisterFrame), frmLaundryModifyFrame,
                                    frmLaundryCompleteFrame, frmLaundryPaymentFrame, frmLaundrySearchFrame,
                                    frmLaundryReleaseFrame})
        if (frame)
            frame->FormRealign();
}

// Sets fonts, colours and tab sizes of the outer window only; where the frames have to follow,
// realignFrames is called separately.
void TfLaundry01::FormRealign()
{
    setFont(TextFont(GetFontSize(13, 13, 15)));
    StyleTitleBand(pTitle, btnSysClose, kTitleColor, ScaleHeight(35));
    pTitle->SetBorderColor(kBorderColor);
    pTitle->SetCaption(QStringLiteral("고객 통합 관리"));
    pTitle->setFont(TextFont(GetFontSize(15, 15, 16)));
    btnSysClose->setFont(IconFont(GetFontSize(19, 19, 21)));
    for (auto set : {&TVoButton::SetUpBorderColor, &TVoButton::SetDownBorderColor, &TVoButton::SetHoverBorderColor})
        (btnSysClose->*set)(kBorderColor);
    btnSysClose->SetHoverFontColor(kHoverFontColor);
    cxPageControl1->setFont(TextFont(GetFontSize(13, 13, 15)));
    // The padding of 6 on both sides makes up the 12 taken from the width: a tab width of 120
    // gives 108 + 12.
    cxPageControl1->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { min-width: %1px; height: %2px; padding: 0 6px; }"
                       "QTabBar::tab:selected { background: white; font-weight: bold; }")
            .arg(TGrid::GetTabWidth() - 12)
            .arg(TGrid::GetTabHeight() - 2));
    layout();
    AFirstRealign = false;
}

void TfLaundry01::layout()
{
    // Has to equal the height given to StyleTitleBand in FormRealign.
    const int titleHeight = ScaleHeight(35);
    pTitle->setGeometry(0, 0, width(), titleHeight);
    // The button is taken as square, so its height also serves as its width. In a window 1000
    // wide, with a margin of 10, a title of 35 and a side of 25, it lands at x 965, y 5.
    const int side = btnSysClose->height();
    btnSysClose->move(width() - ScaleWidth(10) - side, (titleHeight - side) / 2);
    // The floor of 0 avoids a negative height when the window is lower than its title.
    pClient->setGeometry(0, titleHeight, width(), std::max(height() - titleHeight, 0));
    cxPageControl1->setGeometry(ScaleWidth(10), ScaleHeight(5), std::max(pClient->width() - 2 * ScaleWidth(10), 0),
                                std::max(pClient->height() - ScaleHeight(5) - ScaleHeight(10), 0));
}
