/*
 * Builds the window around the three tabs and decides when each tab is cleared, loaded and laid
 * out. The first show prepares all three frames and starts only the first; afterwards each handled
 * page change clears the chosen frame and loads it afresh through its SetBasicData. ARun marks
 * such work in progress and makes cxPageControl1Change ignore changes that arrive meanwhile.
 * Layout runs in full on the first resize and on the main window's size messages, while other
 * resizes only move the panels.
 */
#include "uLaundryIntrComplete.h"

#include "uLaundryIntrCompleteFrame.h"
#include "uLaundryIntrWadrobeFrame.h"

#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWindowMessage.h"
#include "shell/uShellLook.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QTabBar>
#include <QTabWidget>

CHILD_FORM_CLASS(TfLaundryIntrComplete);
CHILD_FORM_CLASS(TfLaundryIntrComplete_Wide);

namespace {

// TColor holds red in its lowest byte, so 0x382B1B reads from the right: 0x1B red, 0x2B green,
// 0x38 blue.
constexpr TColor kTitleColor = 0x382B1B; // (27, 43, 56)
constexpr TColor kBorderColor = 0xC9C9C9;

} // namespace

TfLaundryIntrComplete::TfLaundryIntrComplete(QWidget *parent, bool wide) : QWidget(parent)
{
    setObjectName(wide ? QStringLiteral("fLaundryIntrComplete_Wide") : QStringLiteral("fLaundryIntrComplete"));
    setWindowTitle(QStringLiteral("세탁물 완성 & 옷장(컨베어)관리"));
    SetFormStyle(this);

    ShellScreenFrame(this, QStringLiteral("세탁물 완성 & 옷장(컨베어)관리"), kTitleColor, kBorderColor, pTitle, btnSysClose,
                     pClient);

    cxPageControl1 = new QTabWidget(pClient);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->setDocumentMode(true);
    // The last argument picks the tab the shared frame class plays: true for the due-date tab,
    // false for the staying tab. The frames start without a parent and get one from addTab.
    frmLaundryIntrCompleteFrame01 = new TfrmLaundryIntrCompleteFrame(nullptr, wide, true);
    frmLaundryIntrCompleteFrame02 = new TfrmLaundryIntrCompleteFrame(nullptr, wide, false);
    frmLaundryIntrWadrobeFrame = new TfrmLaundryIntrWadrobeFrame(nullptr, wide);
    cxPageControl1->addTab(frmLaundryIntrCompleteFrame01, QStringLiteral("출고예정일"));
    cxPageControl1->addTab(frmLaundryIntrCompleteFrame02, QStringLiteral("체류세탁물"));
    cxPageControl1->addTab(frmLaundryIntrWadrobeFrame, QStringLiteral("옷장조회/이동"));
    // Connected only after the pages are added: the first addTab already makes its page current
    // and emits currentChanged, which would start a load during construction.
    connect(cxPageControl1, &QTabWidget::currentChanged, this, &TfLaundryIntrComplete::cxPageControl1Change);
}

TfLaundryIntrComplete::~TfLaundryIntrComplete()
{
    // Posted from the destructor, so the notice goes out however the form comes to be destroyed.
    PostWindowMessage(ScreenLook::DefaultMessageTarget(this), UM_CHILD_CLOSED);
}

void TfLaundryIntrComplete::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show event comes again each time the window is hidden and shown; the lists and fields must
    // survive that, so the preparation runs once.
    if (!AFirst)
        return;
    AFirst = false;
    {
        // The first page shown without loading it through the page change.
        RunGuard run(ARun);
        cxPageControl1->setCurrentIndex(0);
    }
    int page = 0;
    // The casts give the list one element type, since the frames are of two different classes. For
    // the first frame, the due-date tab, SetBasicData returns without a query, so opening the
    // screen reads no list until a search is made.
    for (TfrmLaundryIntrGridFrame *frame :
         {static_cast<TfrmLaundryIntrGridFrame *>(frmLaundryIntrCompleteFrame01),
          static_cast<TfrmLaundryIntrGridFrame *>(frmLaundryIntrCompleteFrame02),
          static_cast<TfrmLaundryIntrGridFrame *>(frmLaundryIntrWadrobeFrame)}) {
        frame->FieldsClear();
        frame->SummaryClear();
        frame->TotalClear();
        frame->Table01Clear();
        frame->SetParentForm(this);
        // The other tabs load their lists only when their page is first chosen.
        if (page++ == 0)
            frame->SetBasicData();
    }
}

void TfLaundryIntrComplete::cxPageControl1Change(int page)
{
    if (ARun)
        return;
    RunGuard run(ARun);
    ShowIngBox(QString());
    // An exception is logged here, so it neither leaves the slot into Qt's event handling nor
    // skips CloseIngBox below.
    try {
        // The cast gives null when there is no page, as for index -1, and nothing is loaded then.
        auto *frame = qobject_cast<TfrmLaundryIntrGridFrame *>(cxPageControl1->widget(page));
        if (frame) {
            frame->FieldsClear();
            frame->SummaryClear();
            frame->TotalClear();
            frame->Table01Clear();
            frame->SetBasicData();
        }
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("TfLaundryIntrComplete"), QStringLiteral("cxPageControl1Change"));
    }
    CloseIngBox();
}

void TfLaundryIntrComplete::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The first resize sets fonts, padding and the frames' layout as well. Later ones repeat only
    // the geometry of HostRealign, so a change to the positions there must be made here too.
    if (AFirstResize) {
        AFirstResize = false;
        RealignAll();
        return;
    }
    // The frames follow the form; the fonts and metrics change with the main window's message.
    pTitle->setGeometry(0, 0, width(), ScaleHeight(35));
    pClient->setGeometry(0, pTitle->height(), width(), height() - pTitle->height());
    const QMargins p = pClient->Padding();
    cxPageControl1->setGeometry(p.left(), p.top(), pClient->width() - p.left() - p.right(),
                                pClient->height() - p.top() - p.bottom());
    btnSysClose->setGeometry(pTitle->width() - pTitle->height(), 0, pTitle->height(), pTitle->height());
}

bool TfLaundryIntrComplete::event(QEvent *event)
{
    // When RealignOnSizeMove reports the event as handled, QWidget::event is not called for it.
    return RealignOnSizeMove(this, event, [this] { RealignAll(); }, QStringLiteral("TfLaundryIntrComplete"))
           || QWidget::event(event);
}

void TfLaundryIntrComplete::RealignAll()
{
    // The host goes first, so the frames are laid out after the tab widget has its new size and
    // font.
    HostRealign();
    frmLaundryIntrCompleteFrame01->FormRealign();
    frmLaundryIntrCompleteFrame02->FormRealign();
    frmLaundryIntrWadrobeFrame->FormRealign();
}

// The order matters: the height of pTitle is set before the close button and pClient are placed by
// it, and the padding of pClient before it is read back for the tab widget. With a title 35 high,
// the button is a 35 by 35 square at the right edge and pClient starts at 35.
void TfLaundryIntrComplete::HostRealign()
{
    setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15)));
    pTitle->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(15, 15, 16), true));
    pTitle->SetPadding(QMargins(ScaleWidth(10), 0, ScaleWidth(10), 0));
    pTitle->setGeometry(0, 0, width(), ScaleHeight(35));
    btnSysClose->setFont(IconFont(GetFontSize(19, 19, 21)));
    btnSysClose->setGeometry(pTitle->width() - pTitle->height(), 0, pTitle->height(), pTitle->height());
    pClient->SetPadding(QMargins(ScaleWidth(10), ScaleHeight(5), ScaleWidth(10), ScaleHeight(10)));
    pClient->setGeometry(0, pTitle->height(), width(), height() - pTitle->height());
    const QMargins p = pClient->Padding();
    cxPageControl1->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15)));
    cxPageControl1->setStyleSheet(QStringLiteral("QTabWidget::pane { border: 1px solid #C9C9C9; top: -1px; }"
                                                 "QTabBar::tab { height: %1px; width: %2px; background: #F5F5F5;"
                                                 " border: 1px solid #C9C9C9; color: black; }"
                                                 "QTabBar::tab:selected { background: white; border-bottom-color: white;"
                                                 " font-weight: bold; }")
                                      .arg(TGrid::GetTabHeight())
                                      .arg(TGrid::GetTabWidth() + ScaleWidth(20)));
    cxPageControl1->setGeometry(p.left(), p.top(), pClient->width() - p.left() - p.right(),
                                pClient->height() - p.top() - p.bottom());
}
