/*
 * Builds the home screen and fills it with the store's details, a day's customer job log, a notice
 * board and a grid of quick-menu buttons. The constructor creates the widgets and timers; the
 * first show loads the store and today's log, and putting the first board tab down requests its
 * notices. Web answers return as window messages to event(), which passes their THttpData record
 * to onBoard or OnNoticePopup. Mouse input on both grids goes through eventFilter, which relies on
 * values stored in the cells under item roles. Notification HTML opens in separate TNoticeViewer
 * windows.
 */
#include "uHome.h"

#include "shell/uCalendar05.h"
#include "shell/uRemoteSupport.h"
#include "uHomeData.h"
#include "uNoticeFeed.h"
#include "foundation/uShellMessages.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"

#include "devices/uPrinterControl.h"
#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "routines/uFunctionDate.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uLog.h"
#include "foundation/uLogOnce.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"
#include "uikit/uCalendar01.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

TfHome *fHome = nullptr;
CHILD_FORM_CLASS(TfHome);

// Held as a std::function so that the call can be replaced; the memo button tests it for empty
// before calling.
std::function<void()> TfHome::OpenMemoPad = ShowMemoPad;

using namespace ScreenLook;

namespace {

const QString kUnit = QStringLiteral("TfHome");
constexpr int kBoardRows = 4;
// The board keeps a row's link under this role, next to its title. Qt::UserRole itself holds the
// raw values of the history cells.
constexpr int kLinkRole = Qt::UserRole + 1;
const TColor kFormColor = RGBColor(233, 236, 241);

// The shared look of both grids: white cells, a light line under each row, the job kind's
// text in its colour.
class HomeGridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Switches on the job kind's text and colour, and switches off the shortening of long text.
    bool history = false;

    // Paints the whole cell without calling the base class, so the base's selection and focus
    // drawing does not appear. The painter is shared by the cells of the view, hence the save and
    // restore around the pen changes.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->fillRect(option.rect, Qt::white);
        const auto *view = qobject_cast<const QTableWidget *>(parent());
        // The line is left out where the row reaches the viewport's last pixel line. In a viewport
        // 200 high, a row whose bottom is 198 gets its line and one whose bottom is 199 does not.
        if (view && option.rect.bottom() < view->viewport()->height() - 1) {
            painter->setPen(QColor(228, 228, 228));
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        }
        QColor color = Qt::black;
        QString text = index.data().toString();
        // The job cell's own text is empty. Its number under Qt::UserRole is translated here, at
        // paint time, and the text stays black unless the kind has a colour of its own.
        if (history && index.column() == TfHome::cxJobDiv) {
            const TJobKind kind = JobKind(index.data(Qt::UserRole).toInt());
            text = kind.Text;
            if (kind.OwnColor)
                color = ToQColor(kind.Color);
        }
        painter->setPen(color);
        // Board items are created without an alignment, so they take the left, vertically centred
        // default.
        const Qt::Alignment align = index.data(Qt::TextAlignmentRole).isValid()
                                        ? Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt())
                                        : Qt::AlignLeft | Qt::AlignVCenter;
        QRect textRect = option.rect.adjusted(4, 0, -4, 0);
        // History text is drawn whole because a customer's name can take two lines, which
        // shortening to one line would spoil. A board title that is too wide ends in an ellipsis.
        const QString shown = history ? text : option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width());
        painter->drawText(textRect, int(align), shown);
        painter->restore();
    }
};

QTableWidget *homeGrid(QWidget *parent, int columns, bool history)
{
    auto *grid = new QTableWidget(0, columns, parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setShowGrid(false);
    grid->setFocusPolicy(Qt::NoFocus);
    // Without tracking, move events arrive only while a button is held, and eventFilter could not
    // change the cursor as the mouse passes over a row.
    grid->setMouseTracking(true);
    // The grid must be the delegate's parent: paint() casts parent() back to the table to find the
    // viewport's height, and without it the row lines would be missing.
    auto *delegate = new HomeGridDelegate(grid);
    delegate->history = history;
    grid->setItemDelegate(delegate);
    return grid;
}

TVoShapePanel *headerPanel(QWidget *parent, const QString &caption)
{
    auto *panel = new TVoShapePanel(parent);
    panel->SetCaption(caption);
    panel->SetColor(clWhite);
    panel->SetBorderColor(kBorderColor);
    panel->SetAlignment(taLeftJustify);
    panel->SetPadding(QMargins(10, 0, 10, 0));
    panel->setFont(TextFont(FontPoints(), true));
    return panel;
}

TVoStaticText *label(QWidget *parent, const QString &text, bool bold = false)
{
    auto *l = new TVoStaticText(parent, text);
    l->setFont(TextFont(FontPoints(), bold));
    l->SetColor(clWhite);
    return l;
}

// A null formName keeps the button out of the shared form-opening handler. The wide flag travels
// in the button's Value2 to QuickFormName.
struct QuickButton {
    const char *caption;
    const char *formName;
    bool wide;
};
// The position in this table matters twice: FormRealign places entry i in row i / 6 and column i %
// 6, and the constructor attaches special actions to entries 0, 1 and 4 by index. Moving an entry
// means changing those indexes too.
const QuickButton kQuickButtons[12] = {
    {"원격 A/S", nullptr, false},          {"메모장인쇄", nullptr, false},
    {"프로그램\\n설명서", nullptr, false}, {"업데이트\\n요청", nullptr, false},
    {"금고열기", nullptr, false},          {"문자보내기", "fMsgSend", false},
    {"고객관리", "fCustomer01", false},    {"통합출고", "fLaundryIntrRelease", true},
    {"통합조회", "fLaundryIntrSearch", false}, {"통합수정", "fLaundryIntrModify", false},
    {"통합미수금\\n관리", "fLaundryIntrOutstandingAmt", true},
    {"세탁물완성\\n웃장관리", "fLaundryIntrComplete", true},
};

// The cast is unchecked, so call this only for messages whose record is a THttpData, as with the
// two web answers in event(). An empty record stays an empty pointer, which both receivers test
// for.
PHttpData recordOf(QEvent *event)
{
    return std::static_pointer_cast<THttpData>(static_cast<TWindowMessageEvent *>(event)->Record);
}

} // namespace

// Creates the widgets without placing them. FormRealign looks several of them up by object name
// and uses the result without a null test, so a name changed here must be changed there as well.
TfHome::TfHome(QWidget *parent) : QWidget(parent)
{
    fHome = this;
    setObjectName(QStringLiteral("fHome"));
    setWindowTitle(QStringLiteral("홈"));
    SetFormStyle(this);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(kFormColor));
    setPalette(palette);

    spToday = headerPanel(this, QString());
    spToday->setObjectName(QStringLiteral("spToday"));
    label(spToday, QStringLiteral("TODAY"), true)->setObjectName(QStringLiteral("lblTodayCaption"));
    lblToday = label(spToday, QString(), true);
    lblToday->setObjectName(QStringLiteral("lblToday"));
    lblToday->SetFontColor(RGBColor(0, 128, 255));

    spStoreInfo = headerPanel(this, QString());
    spStoreInfo->setObjectName(QStringLiteral("spStoreInfo"));
    const char *heads[] = {"상     호", "대표이사", "매장전화"};
    for (int i = 0; i < 3; ++i) {
        auto *head = CaptionPanel(spStoreInfo, QString::fromUtf8(heads[i]), 10, 10);
        head->setObjectName(QStringLiteral("spStoreHead%1").arg(i));
    }
    spStoreName = headerPanel(spStoreInfo, QString());
    spStoreName->setObjectName(QStringLiteral("spStoreName"));
    auto *spOwnerName = headerPanel(spStoreInfo, QString());
    spOwnerName->setObjectName(QStringLiteral("spOwnerName"));
    lblOwnerName = label(spOwnerName, QString());
    btnPoint = new TVoButton(spOwnerName, QStringLiteral("P"));
    btnPoint->setEnabled(false);
    btnPoint->SetRadius(20);
    btnPoint->SetBorderType(btCircle);
    for (auto set : {&TVoButton::SetUpColor, &TVoButton::SetDownColor, &TVoButton::SetHoverColor})
        (btnPoint->*set)(RGBColor(255, 128, 0));
    btnPoint->SetUpFontColor(clWhite);
    lblPoint = label(spOwnerName, QString());
    spStoreTelNo = headerPanel(spStoreInfo, QString());
    spStoreTelNo->setObjectName(QStringLiteral("spStoreTelNo"));
    for (TVoShapePanel *row : {spStoreName, spOwnerName, spStoreTelNo})
        row->setFont(TextFont(FontPoints()));

    auto *spHistoryHeader = headerPanel(this, QString());
    spHistoryHeader->setObjectName(QStringLiteral("spHistoryHeader"));
    lblTodayHistory = label(spHistoryHeader, QString(), true);
    btnDate = ActionButton(spHistoryHeader, QStringLiteral("btnDate"), QStringLiteral("더보기"), clWhite);
    btnDate->SetUpFontColor(clBlack);
    btnDate->SetDownFontColor(clBlack);
    btnDate->SetHoverFontColor(RGBColor(255, 128, 0));
    btnDate->SetHoverColor(clWhite);
    btnDate->SetUpBorderColor(clWhite);
    btnDate->SetHoverBorderColor(clWhite);
    cxTable01 = homeGrid(this, cxHistoryCount, true);
    cxTable01->setObjectName(QStringLiteral("cxTable01"));
    // The hidden columns still hold items: a double-click reads the customer's id from one of
    // them.
    cxTable01->setColumnHidden(cxCustomerId, true);
    cxTable01->setColumnHidden(cxStatus, true);
    cxTable01->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A table's mouse events go to its viewport, not to the table, so the filter has to sit there.
    cxTable01->viewport()->installEventFilter(this);

    auto *spBoardHeader = headerPanel(this, QString());
    spBoardHeader->setObjectName(QStringLiteral("spBoardHeader"));
    const char *tabs[] = {"공지사항", "중고장터", "커뮤니티"};
    for (int i = 0; i < 3; ++i) {
        auto *tab = OptionButton(spBoardHeader, QStringLiteral("btnNotice%1").arg(i + 1), QString::fromUtf8(tabs[i]), false);
        tab->SetUpColor(RGBColor(245, 245, 245));
        // The tab's number, 1 to 3, which btnNoticeChange hands to GetNotice as the kind of notice
        // to ask for.
        tab->Value1 = QString::number(i + 1);
        tab->OnChange = [this](TVoButton *sender) { btnNoticeChange(sender); };
        btnNotices[size_t(i)] = tab;
    }
    cxTable02 = homeGrid(this, 1, false);
    cxTable02->setObjectName(QStringLiteral("cxTable02"));
    cxTable02->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cxTable02->viewport()->installEventFilter(this);

    auto *spQuickHeader = headerPanel(this, QStringLiteral("QUICK MENU"));
    spQuickHeader->setObjectName(QStringLiteral("spQuickHeader"));
    spQuick = headerPanel(this, QString());
    spQuick->setObjectName(QStringLiteral("spQuick"));
    for (int i = 0; i < 12; ++i) {
        const QuickButton &q = kQuickButtons[i];
        auto *button = new TVoButton(spQuick, QString::fromUtf8(q.caption));
        // The number is padded to two digits, giving btnQuick01 to btnQuick12.
        button->setObjectName(QStringLiteral("btnQuick%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        button->SetSingleLine(false);
        const TColor up = RGBColor(245, 245, 245);
        button->SetUpColor(up);
        button->SetDownColor(up);
        button->SetHoverColor(AdjustLuminance(up, 90));
        button->SetUpBorderColor(AdjustLuminance(up, 95));
        button->SetDownBorderColor(AdjustLuminance(up, 95));
        button->SetHoverBorderColor(AdjustLuminance(up, 95));
        button->SetRadius(2);
        button->SetBorderWidth(1);
        button->setFont(TextFont(FontPoints(), true));
        // Value1 and Value2 carry what btnQuickClick needs, so one handler serves every entry that
        // names a form.
        if (q.formName) {
            button->Value1 = QString::fromLatin1(q.formName);
            if (q.wide)
                button->Value2 = 1;
            button->OnClick = [this](TVoButton *sender) { btnQuickClick(sender); };
        }
        btnQuick[size_t(i)] = button;
    }
    // The support desk's program, started as the login and the menu start it.
    btnQuick[0]->OnClick = [](TVoButton *) { StartRemoteSupport(); };
    btnQuick[1]->OnClick = [](TVoButton *) {
        if (OpenMemoPad)
            OpenMemoPad();
    };
    btnQuick[4]->OnClick = [](TVoButton *) {
        TPrinterControl printer;
        printer.SafeBoxOpen(true);
    };
    auto *spShopHeader = headerPanel(this, QStringLiteral("쇼핑몰"));
    spShopHeader->setObjectName(QStringLiteral("spShopHeader"));
    spShop = headerPanel(this, QString());
    spShop->setObjectName(QStringLiteral("spShop"));

    btnDate->OnClick = [this](TVoButton *) { btnDateClick(); };
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { lblToday->SetCaption(DateTimeToStringWithWeekAnd12Hour(ClockNow())); });
    // The timer repeats by default, so its handler stops it first. One start therefore gives one
    // notification request, about a second later.
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, [this] {
        Timer2->stop();
        NoticePopup();
    });
}

TfHome::~TfHome()
{
    // The global is cleared only while it still points here, so destroying an older screen does
    // not lose a newer one.
    if (fHome == this)
        fHome = nullptr;
}

// Value1 of the history title is set when a load runs through. After a failed load this still
// gives the date of the last one that succeeded, and before the first it is empty.
QString TfHome::HistoryDate() const
{
    return lblTodayHistory->Value1.toString();
}

// The board keeps its blank rows without items, so a missing item is normal here and gives an
// empty link.
QString TfHome::BoardLink(int row) const
{
    const QTableWidgetItem *item = cxTable02->item(row, 0);
    return item ? item->data(kLinkRole).toString() : QString();
}

// The loading runs on the first show alone. Showing the screen again reloads nothing; later
// changes arrive through the messages handled in event().
void TfHome::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!AFirst)
        return;
    AFirst = false;
    FieldsClear();
    Table01Clear();
    Table02Clear();
    PrinteFormSelect();
    CustomerJobLogSelect(ClockToday().toString(QStringLiteral("yyyy-MM-dd")));
    Timer2->start();
    if (AFirstRealign)
        FormRealign();
}

void TfHome::FieldsClear()
{
    spStoreName->SetCaption(QString());
    lblOwnerName->SetCaption(QString());
    spStoreTelNo->SetCaption(QString());
    lblPoint->SetCaption(QStringLiteral("0"));
    // Set at once because Timer1 first fires a second after its start, and the clock would stay
    // blank until then.
    lblToday->SetCaption(DateTimeToStringWithWeekAnd12Hour(ClockNow()));
    btnNotices[0]->SetDown(true); // empties the board and asks for the notices
    Timer1->start();
}

void TfHome::Table01Clear()
{
    cxTable01->setRowCount(0);
}

// Dropping the items also drops their links, so a blank row does not react to a click. The row
// count is kept at four because onBoard uses it as the limit for the titles it shows.
void TfHome::Table02Clear()
{
    cxTable02->clearContents();
    cxTable02->setRowCount(kBoardRows);
}

// The store's data is fetched before a caption changes, so a failing query leaves the old values
// on screen. The failure goes to the log without a message to the user. It runs on the first show
// and again on UM_PRINT_FORM_CHANGED.
void TfHome::PrinteFormSelect()
{
    try {
        const TStoreInfo info = SelectStoreInfo();
        spStoreName->SetCaption(info.Name);
        lblOwnerName->SetCaption(info.Owner);
        spStoreTelNo->SetCaption(info.TelNo);
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("PrinteFormSelect"));
    }
}

// Replaces the history with the given day's entries. The query comes first, so if it throws the
// old rows and title stay; the exception is logged and not passed on.
void TfHome::CustomerJobLogSelect(const QString &date)
{
    try {
        const TDBHashMapList rows = SelectCustomerJobLog(date);
        // Painting is held back while the rows are filled. Both the normal path and the catch
        // block switch it on again; a path that missed this would leave the grid frozen.
        cxTable01->setUpdatesEnabled(false);
        cxTable01->setRowCount(int(rows.size()));
        for (int row = 0; row < rows.size(); ++row) {
            const TDBHashMap &r = rows[row];
            const int status = int(r.GetIntDef(QStringLiteral("Status"), 0));
            // Puts the shown text and the raw value side by side in one cell. The table owns the
            // item and deletes the one it replaces, so reloading needs no cleanup. A missing
            // Job_Div is stored as -1 and a missing Customer_Id as 0.
            const auto set = [&](int column, const QString &text, const QVariant &value, Qt::Alignment align) {
                auto *item = new QTableWidgetItem(text);
                item->setData(Qt::UserRole, value);
                item->setTextAlignment(Qt::Alignment(align));
                cxTable01->setItem(row, column, item);
            };
            set(cxJobDiv, QString(), r.GetIntDef(QStringLiteral("Job_Div"), -1), Qt::AlignCenter);
            set(cxTime, HistoryTimeText(r.DateTimeToString(QStringLiteral("Reg_Time"))), QVariant(), Qt::AlignCenter);
            set(cxCustomerName, HistoryNameText(r.GetStringDef(QStringLiteral("Name"), QString()), status), QVariant(),
                Qt::AlignLeft | Qt::AlignVCenter);
            set(cxPhoneNo, FormatPhoneNo(r.GetStringDef(QStringLiteral("Phone_No"), QString())), QVariant(), Qt::AlignCenter);
            set(cxCustomerId, QString(), r.GetIntDef(QStringLiteral("Customer_Id"), 0), Qt::AlignCenter);
            set(cxStatus, QString(), status, Qt::AlignCenter);
            // a withdrawn customer's two-line name gets the taller row
            cxTable01->setRowHeight(row, status == 9 ? TGrid::GetMaxRowHeight() : TGrid::GetRowHeight());
        }
        cxTable01->setUpdatesEnabled(true);
        // The raw date is kept beside the readable title, since HistoryDate() gives it to the
        // calendar as the starting day.
        lblTodayHistory->Value1 = date;
        lblTodayHistory->SetCaption(HistoryTitle(date, ClockToday()));
    } catch (const std::exception &e) {
        cxTable01->setUpdatesEnabled(true);
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("CustomerJobLogSelect"));
    }
}

// Lets the user pick another day for the history, starting from the one shown. A click while ARun
// is set is ignored.
void TfHome::btnDateClick()
{
    if (ARun)
        return;
    // Created on the first use and then shared through the global pointer.
    if (!fCalendar01)
        fCalendar01 = new TfCalendar01;
    TfCalendar01 *calendar = fCalendar01;
    calendar->SetData(HistoryDate());
    QString chosen;
    QObject::connect(calendar, &QDialog::accepted, [&chosen, calendar] { chosen = calendar->GetDate(); });
    if (calendar->exec() == mrOk) {
        // The guard and the busy box begin after the calendar has been accepted, so they cover the
        // reload and not the time the user spends choosing. Cancelling leaves the history as it
        // was.
        RunGuard running(ARun);
        ShowIngBox(QString());
        CustomerJobLogSelect(chosen);
        CloseIngBox();
        return;
    }
    CloseIngBox();
}

// Opens the laundry screen on the tab that belongs to the row's job. The row must be a filled one,
// because the items are read without a null test; eventFilter passes on rows that exist, and the
// load fills every column.
void TfHome::cxTable01CellDblClick(int row)
{
    if (ARun)
        return;
    RunGuard running(ARun);
    const TJobKind kind = JobKind(cxTable01->item(row, cxJobDiv)->data(Qt::UserRole).toInt());
    // A negative tab marks a job kind with no screen to open, so the double-click then does
    // nothing.
    if (kind.LaundryTab >= 0) {
        // The arguments start from a cleared state, so nothing from an earlier call remains, and
        // they are complete before the form is created.
        ClearArgs(gArgs);
        gArgs.Etc1 = kind.LaundryTab;
        gArgs.Customer_Id = cxTable01->item(row, cxCustomerId)->data(Qt::UserRole).toInt();
        gArgs.Apply = true;
        const QString form = LaundryFormName(gSystemConfig.ScreenDesign);
        CloseChildFormsExcept(form);
        CreateChildForm(form, true);
    }
}

// A button whose Value2 was not set counts as not wide, since an empty value converts to 0.
void TfHome::btnQuickClick(TVoButton *sender)
{
    const QString form = QuickFormName(sender->Value1.toString(), sender->Value2.toInt() == 1, gSystemConfig.ScreenDesign);
    CloseChildFormsExcept(form);
    CreateChildForm(form, false);
}

// Runs for the tab that goes up as well as for the one that goes down, and works in either order.
// Going from tab 1 to tab 2, if 2 reports first it becomes m_downTab and the later release of 1
// leaves it alone; if 1 reports first, m_downTab is null until 2 arrives.
void TfHome::btnNoticeChange(TVoButton *sender)
{
    // pressing the tab that is already down again changes nothing
    if (!sender->Down()) {
        if (m_downTab == sender)
            m_downTab = nullptr;
        return;
    }
    if (m_downTab == sender)
        return;
    m_downTab = sender;
    // Emptied before the request, so the previous tab's titles do not stand under the new tab
    // while the answer is awaited or if it fails.
    Table02Clear();
    GetNotice(sender->Value1.toInt());
}

void TfHome::GetNotice(int type)
{
    if (gInstallConfig.SiteUrl.trimmed().isEmpty()) { // an installation without the web site asks nothing
        WriteWarningOnce(QStringLiteral("no site address set ([service] site)"), kUnit, QStringLiteral("GetNotice"));
        return;
    }
    try {
        // The record is shared because it outlives this method: it comes back in the
        // UM_RSS_RECEIVED message, and onBoard reads the answer or the error from it.
        auto data = std::make_shared<THttpData>();
        InitHttpData(*data);
        data->Url = NoticeFeedUrl();
        data->Parameter << NoticeFeedQuery(type);
        data->Method = TMethod::GET;
        data->EventCode = UM_RSS_RECEIVED;
        data->EventHandle = this;
        auto *post = new THttpPost(TContentType::FormUrlEncoded, 10000, 30000);
        post->Send(data);
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("GetNotice"));
    }
}

// Fills the board from the web answer. An answer marked as an error is logged and leaves the board
// as it stands.
void TfHome::onBoard(const PHttpData &data)
{
    if (!data)
        return;
    if (data->Error) {
        WriteLog(data->ErrorMessage, kUnit, QStringLiteral("onBoard"));
        return;
    }
    QList<TNoticeItem> items;
    // An exception while parsing is remembered instead of ending the method, so items already
    // collected are still shown; the log entry follows after the table is updated.
    QString failure;
    try {
        ParseNoticeFeed(data->ResponseData, cxTable02->rowCount(), items);
    } catch (const std::exception &e) {
        failure = exceptionMessage(e);
    }
    cxTable02->setUpdatesEnabled(false);
    // Bounded by both counts: two items fill rows 0 and 1 and leave 2 and 3 blank, while six items
    // would fill just the four rows.
    for (int row = 0; row < items.size() && row < cxTable02->rowCount(); ++row) {
        auto *item = new QTableWidgetItem(items[row].Title);
        item->setData(kLinkRole, items[row].Link);
        item->setToolTip(items[row].Title);
        cxTable02->setItem(row, 0, item);
    }
    cxTable02->setUpdatesEnabled(true);
    if (!failure.isEmpty())
        WriteLog(failure, kUnit, QStringLiteral("onNotice"));
}

// NoticeLinkToOpen decides what may be opened; an empty result means the click does nothing.
void TfHome::cxTable02CellClick(int row)
{
    const QString address = NoticeLinkToOpen(BoardLink(row));
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl(address));
}

// Asks the notification service for messages to show in windows. Returns true once the request has
// been handed over, and false without an address or after an exception. Unlike GetNotice, an
// exception here is shown to the user as an error code.
bool TfHome::NoticePopup()
{
    if (gInstallConfig.NotificationServiceUrl.trimmed().isEmpty()) {
        WriteWarningOnce(QStringLiteral("no notification service address set ([service] notification)"), kUnit, QStringLiteral("NoticePopup"));
        return false;
    }
    auto data = std::make_shared<THttpData>();
    try {
        InitHttpData(*data);
        data->Url = NotificationUrl();
        data->Method = TMethod::GET;
        data->EventCode = UM_NOTIFICATION_RECEIVED;
        data->EventHandle = this;
        data->Parameter << NotificationRequestLine(gLoginInfo.Join_No);
        auto *post = new THttpPost(TContentType::Json, 10000, 30000);
        post->Send(data);
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("NoticePopup"), 0, e);
        return false;
    }
}

// Opens a window for each notification in the answer. An error, an empty record and a parsing
// exception all still reach the last two lines, which close the busy box and release ARun.
void TfHome::OnNoticePopup(const PHttpData &data)
{
    if (data && data->Error) {
        WriteLog(data->ErrorMessage, kUnit, QStringLiteral("OnNoticePopup"));
    } else if (data) {
        try {
            ForEachNotification(data->ResponseData, [](const QString &html) { ShowNoticeWindow(html); });
        } catch (const std::exception &e) {
            WriteLog(exceptionMessage(e), kUnit, QStringLiteral("OnNoticePopup"));
        }
    }
    CloseIngBox();
    ARun = false;
}

// Window messages end here, including those with no case of their own; other events go on to
// QWidget.
bool TfHome::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()) {
        switch (static_cast<TWindowMessageEvent *>(event)->Message) {
        case UM_PRINT_FORM_CHANGED:
            PrinteFormSelect();
            break;
        case UM_JOB_LOG_CHANGED:
            // This loads today's entries even if another day had been picked in the calendar.
            CustomerJobLogSelect(ClockToday().toString(QStringLiteral("yyyy-MM-dd")));
            break;
        case WM_EXITSIZEMOVE:
            // Painting is off while the many widgets move, so the new layout appears in one go.
            setUpdatesEnabled(false);
            FormRealign();
            setUpdatesEnabled(true);
            break;
        case UM_RSS_RECEIVED:
            onBoard(recordOf(event));
            break;
        case UM_NOTIFICATION_RECEIVED:
            OnNoticePopup(recordOf(event));
            break;
        default:
            break;
        }
        return true;
    }
    return QWidget::event(event);
}

// Turns mouse events on the two viewports into cursor changes, double-clicks on the history and
// clicks on the board. The events are still passed to the base class, so the grids handle them as
// usual.
bool TfHome::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cxTable01->viewport() || watched == cxTable02->viewport()) {
        auto *grid = watched == cxTable01->viewport() ? cxTable01 : cxTable02;
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease
            || event->type() == QEvent::MouseButtonDblClick) {
            const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
            const int row = grid->rowAt(pos.y());
            // rowAt gives -1 below the last row. Any history row counts as data, but a board row
            // needs a link, so blank ones keep the arrow cursor.
            const bool onData = row >= 0 && (grid == cxTable01 || !BoardLink(row).isEmpty());
            grid->viewport()->setCursor(onData ? Qt::PointingHandCursor : Qt::ArrowCursor);
            if (onData && event->type() == QEvent::MouseButtonDblClick && grid == cxTable01)
                cxTable01CellDblClick(row);
            if (onData && event->type() == QEvent::MouseButtonRelease && grid == cxTable02
                && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                cxTable02CellClick(row);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Places everything by hand, from top to bottom in the left column and then in the right one. It
// runs on the first show and after a move or resize of the main window.
void TfHome::FormRealign()
{
    const int font = GetFontSize(13, 13, 15);
    // Renews the fonts but keeps bold as it was. The point badge, the inner widgets of the tables
    // and anything using the icon font are passed over. This comes first because the positions
    // below are worked out from the labels' sizes.
    for (QWidget *w : findChildren<QWidget *>())
        if (w != btnPoint && !qobject_cast<QTableWidget *>(w->parentWidget()) && w->font().family() != IconFont(10).family())
            w->setFont(TextFont(font, w->font().bold()));
    cxTable01->setFont(TextFont(font));
    cxTable02->setFont(TextFont(font));

    const int gap = 10;
    // Before the widget has a size, the configured application size is used instead.
    const int w = width() > 0 ? width() : gStyleConfig.AppWidth;
    const int h = height() > 0 ? height() : gStyleConfig.AppHeight;
    // left column: its width scales with the vertical factor
    const int leftWidth = ScaleHeight(340);
    const int left = gap;
    int top = 0;
    spToday->setGeometry(left, top, leftWidth, ScaleHeight(35));
    auto *todayCaption = spToday->findChild<TVoStaticText *>(QStringLiteral("lblTodayCaption"));
    todayCaption->move(10, (spToday->height() - todayCaption->height()) / 2);
    lblToday->move(todayCaption->geometry().right() + 10, (spToday->height() - lblToday->height()) / 2);
    // QRect's bottom() is the last pixel inside, so 1 is added to reach the first free one: a
    // panel at 0 with height 35 has its bottom at 34, and the next begins at 35.
    top = spToday->geometry().bottom() + 1;

    const int headWidth = ScaleWidth(80);
    const int rowHeight = ScaleHeight(30);
    int rowTop = 5;
    QList<TVoShapePanel *> values{spStoreName, spStoreInfo->findChild<TVoShapePanel *>(QStringLiteral("spOwnerName")), spStoreTelNo};
    // With a row height of 30 the rows start at 5, 37 and 69, rowTop ends at 101, and the panel
    // below becomes 104 high.
    for (int i = 0; i < 3; ++i) {
        auto *head = spStoreInfo->findChild<TVoShapePanel *>(QStringLiteral("spStoreHead%1").arg(i));
        head->setGeometry(5, rowTop, headWidth, rowHeight);
        values[i]->setGeometry(5 + headWidth, rowTop, leftWidth - headWidth - 10, rowHeight);
        rowTop += rowHeight + 2;
    }
    for (TVoShapePanel *value : values)
        value->SetAlignment(taLeftJustify);
    auto *owner = values[1];
    lblOwnerName->move(10, (owner->height() - lblOwnerName->height()) / 2);
    const int badge = rowHeight - 8;
    // Resized and moved before the badge, whose position is taken from this label's left edge.
    lblPoint->resize(ScaleWidth(65), lblPoint->height());
    lblPoint->move(owner->width() - lblPoint->width() - 5, (owner->height() - lblPoint->height()) / 2);
    btnPoint->setGeometry(lblPoint->x() - badge - 4, 4, badge, badge);
    spStoreInfo->setGeometry(left, top, leftWidth, rowTop + 3);
    top = spStoreInfo->geometry().bottom() + 1 + gap;
    const int storeHeight = spToday->height() + spStoreInfo->height();

    auto *historyHeader = findChild<TVoShapePanel *>(QStringLiteral("spHistoryHeader"));
    historyHeader->setGeometry(left, top, leftWidth, ScaleHeight(35));
    lblTodayHistory->move(10, (historyHeader->height() - lblTodayHistory->height()) / 2);
    btnDate->setGeometry(leftWidth - ScaleWidth(70) - 5, 4, ScaleWidth(70), historyHeader->height() - 8);
    top = historyHeader->geometry().bottom() + 1;

    const int boardRow = ScaleHeight(TGrid::GetRowHeight());
    const int boardHeight = kBoardRows * boardRow + 2;
    const int boardHeaderHeight = ScaleHeight(35);
    // The history takes the height the other blocks leave, but at least one row. Unscaled, with
    // 30-pixel rows and a window height of 768, top is 184 and the board takes 122, so 768 - 184 -
    // 10 - 35 - 122 - 10 = 407.
    const int historyHeight = std::max(boardRow, h - top - gap - boardHeaderHeight - boardHeight - gap);
    cxTable01->setGeometry(left, top, leftWidth, historyHeight);
    const int designWidths[] = {44, 41, 104, 104};
    int total = 0;
    for (int width : designWidths)
        total += width;
    // The four visible columns share this width in proportion to their design widths, which add up
    // to 293. For 320 pixels they become 48, 44, 113 and 113; the division rounds down, so they do
    // not exceed the space. A narrower column falls back to its design width.
    const int available = leftWidth - 20;
    for (int c = 0; c < 4; ++c)
        cxTable01->setColumnWidth(c, std::max(designWidths[c], available * designWidths[c] / total));
    top = cxTable01->geometry().bottom() + 1 + gap;

    auto *boardHeader = findChild<TVoShapePanel *>(QStringLiteral("spBoardHeader"));
    boardHeader->setGeometry(left, top, leftWidth, boardHeaderHeight);
    // Each width is the difference of two rounded edges, so no gap opens between the tabs: 340
    // pixels give edges at 0, 113, 226 and 340, and widths of 113, 113 and 114.
    for (int i = 0; i < 3; ++i)
        btnNotices[size_t(i)]->setGeometry(i * leftWidth / 3, 0, (i + 1) * leftWidth / 3 - i * leftWidth / 3, boardHeaderHeight);
    top = boardHeader->geometry().bottom() + 1;
    cxTable02->setGeometry(left, top, leftWidth, boardHeight);
    cxTable02->verticalHeader()->setDefaultSectionSize(boardRow);
    cxTable02->setColumnWidth(0, leftWidth - 2);

    // right column fills the rest
    const int rightLeft = left + leftWidth + gap;
    const int rightWidth = std::max(100, w - rightLeft - gap);
    auto *quickHeader = findChild<TVoShapePanel *>(QStringLiteral("spQuickHeader"));
    quickHeader->setGeometry(rightLeft, 0, rightWidth, ScaleHeight(35));
    spQuick->setGeometry(rightLeft, quickHeader->height(), rightWidth, storeHeight);
    // Six columns need seven gaps of 10 and two rows need three. A panel of 664 by 139 gives
    // buttons of 99 by 54, and the seventh button (i = 6) starts the second row at y = 74.
    const int bw = (spQuick->width() - 7 * 10) / 6;
    const int bh = (spQuick->height() - 3 * 10) / 2;
    for (int i = 0; i < 12; ++i)
        btnQuick[size_t(i)]->setGeometry(10 + (i % 6) * (bw + 10), 10 + (i / 6) * (bh + 10), bw, bh);
    auto *shopHeader = findChild<TVoShapePanel *>(QStringLiteral("spShopHeader"));
    shopHeader->setGeometry(rightLeft, spQuick->geometry().bottom() + 1 + gap, rightWidth, ScaleHeight(35));
    spShop->setGeometry(rightLeft, shopHeader->geometry().bottom() + 1, rightWidth,
                        std::max(10, h - shopHeader->geometry().bottom() - 1 - gap));
    AFirstRealign = false;
}

TNoticeViewer::TNoticeViewer(const QString &html)
{
    setWindowTitle(kApplicationTitle);
    setWindowFlag(Qt::FramelessWindowHint);
    // The window deletes itself when closed, so it must be created with new, as ShowNoticeWindow
    // does.
    setAttribute(Qt::WA_DeleteOnClose);
    pTitle = ScreenLook::TitleBand(this, QStringLiteral("공지사항"), ScreenLook::kScreenTitleColor, btnSysClose);
    btnSysClose->OnClick = [this](TVoButton *) { close(); };
    MakeDragHandle(pTitle);
    // Moves the text area down by the height of the title band, which would otherwise cover the
    // first lines.
    setViewportMargins(0, pTitle->height(), 0, 0);
    // With both settings off, a click on a link just emits anchorClicked, and the handler below
    // decides through NoticeLinkToOpen whether the browser gets it.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl &url) {
        const QString address = NoticeLinkToOpen(url.toString());
        if (!address.isEmpty())
            QDesktopServices::openUrl(QUrl(address));
    });
    setHtml(NotificationPage(html));
    resize(740, 600);
}

// The title band is a plain child that the scroll area does not lay out, so it is stretched here
// across the top inside the frame. The close button is a square of the band's height at its right
// end.
void TNoticeViewer::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    const QRect inside = contentsRect();
    const int band = pTitle->height();
    pTitle->setGeometry(inside.left(), inside.top(), inside.width(), band);
    btnSysClose->setGeometry(pTitle->width() - band, 0, band, band);
}

// QTextBrowser asks here for images and style sheets named in the HTML; the invalid value leaves
// them out of the page.
QVariant TNoticeViewer::loadResource(int, const QUrl &)
{
    return {}; // neither local files nor the network
}

// The returned pointer is valid only until the user closes the window, because the viewer then
// deletes itself.
TNoticeViewer *ShowNoticeWindow(const QString &AHtml)
{
    auto *viewer = new TNoticeViewer(AHtml);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}
