/*
 * Lists sent messages by day and by message, and lets the clerk resend, cancel or export them. A
 * search posts a request for the counts per day, and a click on a day posts one for that day's
 * messages. Answers return later as window messages, which event() hands to the matching On...
 * handler; the handler fills a model or reports the failure. ARun is the shared lock: it is set
 * before a request is posted and cleared by finishRequest, either in the answer's handler or at
 * once when posting failed. A successful resend or cancel starts the search again, so the lists
 * are rebuilt from the service.
 */
#include "uMsgReport.h"

#include "uMsgLook.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWindowMessage.h"
#include "routines/uFunctionDate.h"
#include "routines/uFunctionMessage.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uFunctionText.h"
#include "uikit/uCalendar02.h"
#include "uikit/uChildForms.h"
#include "uikit/uFormStyle.h"
#include "uikit/uGridDraw.h"
#include "uikit/uGridExport.h"
#include "uikit/uGridStyles.h"
#include "uikit/uGridView.h"
#include "uikit/uImeMode.h"
#include "uikit/uKeyboard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uCellKeyboard.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

TfMsgReport *fMsgReport = nullptr;
CHILD_FORM_CLASS(TfMsgReport);

namespace {

const QString kUnit = QStringLiteral("TfMsgReport");
constexpr char16_t kGlyphCalendar = 0xF073;

// The casts are unchecked, so the caller must first have tested the event's type. The result
// shares ownership of the record, and an event without a record gives a null pointer.
PHttpData recordOf(QEvent *event)
{
    return std::static_pointer_cast<THttpData>(static_cast<TWindowMessageEvent *>(event)->Record);
}

// The check glyph of the choice column: red when the row is chosen, light grey when not.
class TChoiceDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The view uses one painter for its cells, so the font and pen set here must be put back
        // before the next cell is drawn.
        painter->save();
        MsgLook::PaintCellGround(painter, option.rect);
        painter->setFont(IconFont(MsgLook::FontPoints()));
        painter->setPen(index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QColor(0xFF, 0x00, 0x00) : QColor(187, 187, 187));
        painter->drawText(option.rect, Qt::AlignCenter, QString(QChar(kGlyphCheck)));
        painter->restore();
    }
};

// The outcome in its colour (waiting blue, failed red, cancelled maroon) on the shared cell.
class TResultDelegate : public TGridCellDelegate
{
public:
    using TGridCellDelegate::TGridCellDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TGridCellPaint cell = CellPaint(option, index);
        const QString text = cell.Text;
        // The text is taken out first so that the shared cell painting draws just the ground; it
        // is then drawn once, below, in its own colour.
        cell.Text.clear();
        GridCustomDrawCell(*painter, cell);
        painter->save();
        const QVariant colour = index.data(Qt::ForegroundRole);
        // The model gives no colour for a normal outcome, and such a cell is drawn in black.
        painter->setPen(colour.isValid() ? colour.value<QColor>() : QColor(Qt::black));
        const TGridStyle &style = cell.RecordIndex % 2 == 0 ? GridStyles().cxContent : GridStyles().cxContentOdd;
        painter->setFont(style.Font);
        painter->drawText(option.rect, Qt::AlignCenter, text);
        painter->restore();
    }
};

// The message on one line, cut at the cell's right with "…": a long text never wraps into the
// row's height (its hint holds it whole).
class TMessageLineDelegate : public TGridCellDelegate
{
public:
    using TGridCellDelegate::TGridCellDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TGridCellPaint cell = CellPaint(option, index);
        cell.WordWrap = false;
        const TGridStyle &style = cell.RecordIndex % 2 == 0 ? GridStyles().cxContent : GridStyles().cxContentOdd;
        // The text is measured in the font of the row's own style, even or odd, because that is
        // the font it is drawn in. Six pixels are kept free: a cell 120 wide cuts the text at 114.
        // The max keeps the width from going negative in a very narrow column.
        cell.Text = QFontMetrics(style.Font).elidedText(cell.Text, Qt::ElideRight, std::max(cell.Rect.width() - 6, 0));
        GridCustomDrawCell(*painter, cell);
    }
};

TGridView *makeGrid(QWidget *parent, const QString &name, QAbstractItemModel *model)
{
    auto *grid = new TGridView(parent, true);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->SetNoRows(TGridNoRows::UnderHeader);
    grid->verticalHeader()->hide();
    // The bar stays visible even for a short list, which keeps the width that fitColumns subtracts
    // for it right whatever the number of rows.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(true);
    return grid;
}

// Fits the columns to the grid's width less its scroll bar, none narrower than designed. The
// grid's own refit is not used: these widths are taken once per realignment.
void fitColumns(QTableView *grid, const QList<int> &designed)
{
    int total = 0;
    for (int width : designed)
        total += ScaleWidth(width);
    // Needs the grid's final width, so the geometry has to be set before this is called.
    const int available = grid->width() - grid->verticalScrollBar()->sizeHint().width() - 4;
    for (int column = 0; column < designed.size(); ++column) {
        const int width = ScaleWidth(designed[column]);
        // Spare width is shared in proportion. Designed widths 80, 45, 45, 45, 45 total 260 at
        // scale 1; with 312 available they become 96, 54, 54, 54, 54. The division rounds down, so
        // the columns do not outgrow the space. With too little space they keep their scaled
        // widths and the horizontal bar appears.
        grid->setColumnWidth(column, total > 0 && available > total ? width * available / total : width);
    }
}

} // namespace

// ---- models

int TMsgHistDayModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent reports none; the column counts follow the same
    // rule.
    return parent.isValid() ? 0 : int(m_days.size());
}

int TMsgHistDayModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant TMsgHistDayModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_days.size())
        return {};
    const TMsgHistDay &day = m_days[index.row()];
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0: return HistTimeText(day.RegDate);
    case 1: return FormatAmount(day.Success);
    case 2: return FormatAmount(day.Fail);
    case 3: return FormatAmount(day.Waiting);
    default: return FormatAmount(day.Cancel);
    }
}

QVariant TMsgHistDayModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // One caption for each of the five columns, in the order in which data() switches over them; a
    // new column has to be added here, in columnCount and in data().
    static const QStringList captions{QStringLiteral("전송일자"), QStringLiteral("성공"), QStringLiteral("실패"),
                                      QStringLiteral("대기"), QStringLiteral("취소")};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < captions.size())
        return captions[section];
    return {};
}

void TMsgHistDayModel::SetDays(const QList<TMsgHistDay> &days)
{
    // The list must be replaced between the begin and end calls, or attached views would keep
    // indexes into the old days.
    beginResetModel();
    m_days = days;
    endResetModel();
}

int TMsgHistRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TMsgHistRowModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TMsgHistRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const TMsgHistRow &row = m_rows[index.row()];
    const int column = index.column();
    // TChoiceDelegate reads this state to colour its glyph; the column has no display text of its
    // own.
    if (role == Qt::CheckStateRole && column == cxChoice02)
        return row.Check ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole)
        return column == cxMessage02 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    if (role == Qt::ForegroundRole && column == cxResultText02) {
        switch (HistOutcome(row).Color) {
        case THistOutcomeColor::Blue: return QColor(Qt::blue);
        case THistOutcomeColor::Red: return QColor(Qt::red);
        case THistOutcomeColor::Maroon: return QColor(0x80, 0x00, 0x00);
        // An empty value lets TResultDelegate fall back to its default pen.
        case THistOutcomeColor::Normal: return {};
        }
    }
    // The message column's hint gives the whole text because its cell shows a shortened line.
    // Columns other than the result and the message have no hint.
    if (role == Qt::ToolTipRole) {
        if (column == cxResultText02)
            return HistOutcome(row).Hint;
        if (column == cxMessage02)
            return row.Text;
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case cxMsgDiv02: return HistMsgDivText(row);
    case cxTemplateDiv02: return HistTemplateDivText(row);
    case cxSendTime02: return HistTimeText(row.RegDt);
    case cxCustomerName02: return HistNameText(row);
    case cxPhoneNo02: return FormatPhoneNo(row.Phone);
    case cxReservedTime02: return HistReservedText(row);
    case cxResultText02: return HistOutcome(row).Text;
    case cxMessage02: return HistMessageLine(row.Text);
    default: return {};
    }
}

QVariant TMsgHistRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Indexed by section number, so the order must follow the column constants. The choice
    // column's caption is empty, as its header carries a check state instead.
    static const QStringList captions{QString(), QStringLiteral("구분"), QStringLiteral("유형"), QStringLiteral("전송시간"),
                                      QStringLiteral("고객명"), QStringLiteral("수신번호"), QStringLiteral("예약시간"),
                                      QStringLiteral("결과"), QStringLiteral("내용")};
    if (orientation != Qt::Horizontal || section < 0 || section >= captions.size())
        return {};
    if (role == Qt::CheckStateRole && section == cxChoice02)
        return m_all ? Qt::Checked : Qt::Unchecked; // the choose-all toggle
    if (role == Qt::DisplayRole)
        return captions[section];
    return {};
}

void TMsgHistRowModel::SetRows(const QList<TMsgHistRow> &rows)
{
    beginResetModel();
    m_rows = rows;
    // A new list starts with the choose-all toggle off. The header is told separately below so
    // that it redraws its check state.
    m_all = false;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, cxChoice02, cxChoice02);
}

void TMsgHistRowModel::Flip(int row)
{
    // The row number comes from a posted message, which may be handled after the list has become
    // shorter or empty, so it is checked against the current rows.
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].Check = !m_rows[row].Check;
    // Reports the whole row as changed. The choose-all toggle is left alone here: it records the
    // last ChooseAll and is not worked out from the rows.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void TMsgHistRowModel::ChooseAll(bool chosen)
{
    m_all = chosen;
    for (TMsgHistRow &row : m_rows)
        row.Check = chosen;
    // With no rows the last index would be row -1, so the change is reported for a filled list
    // only.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
    emit headerDataChanged(Qt::Horizontal, cxChoice02, cxChoice02);
}

// ---- the screen

TfMsgReport::TfMsgReport(QWidget *parent) : TMsgScreen(parent, QStringLiteral("fMsgReport"), QStringLiteral("보낸메세지 조회"))
{
    fMsgReport = this;

    pFilter1 = new TVoShapePanel(this);
    pFilter1->setObjectName(QStringLiteral("pFilter1"));
    pFilter1->SetColor(0xFFFFFF);
    pFilter1->SetBorderColor(MsgLook::kBorderColor);
    MsgLook::Caption(pFilter1, QStringLiteral("lblPeriod"), QStringLiteral("조회기간"));
    edStartDate = MsgLook::Edit(pFilter1, QStringLiteral("edStartDate"), QString(), 10);
    edEndDate = MsgLook::Edit(pFilter1, QStringLiteral("edEndDate"), QString(), 10);
    // The dates cannot be typed. A click on either field is caught by eventFilter, which opens the
    // same calendar as the button beside them.
    for (QLineEdit *date : {edStartDate, edEndDate}) {
        date->setReadOnly(true);
        date->setAlignment(Qt::AlignCenter);
        date->setCursor(Qt::PointingHandCursor);
        date->installEventFilter(this);
    }
    MsgLook::Label(pFilter1, QStringLiteral("lblTilde"), QStringLiteral("~"), taCenter);
    epDate = MsgLook::Button(pFilter1, QStringLiteral("epDate"), QString(QChar(kGlyphCalendar)), MsgLook::kGreyColor);
    epDate->setFont(IconFont(MsgLook::FontPoints()));
    epDate->OnClick = [this](TVoButton *) { ChoiceDate(); };
    MsgLook::Caption(pFilter1, QStringLiteral("lblSendState"), QStringLiteral("전송결과"));
    const QStringList states{QStringLiteral("전체"), QStringLiteral("성공"), QStringLiteral("실패"), QStringLiteral("대기"),
                             QStringLiteral("취소")};
    for (size_t i = 0; i < btnSendState.size(); ++i) {
        // The state buttons form group 1 and the type buttons below group 2, so pressing one in a
        // group leaves the other group as it is. Value1 holds the button's position, which
        // Filter() reads back as the search value: the third state button gives 2.
        btnSendState[i] = MsgLook::ChoiceButton(pFilter1, QStringLiteral("btnSendState%1").arg(i), states[int(i)], 1, false);
        btnSendState[i]->Value1 = int(i);
    }
    btnSearch = MsgLook::Button(pFilter1, QStringLiteral("btnSearch"), QStringLiteral("조회"), MsgLook::kChoiceColor);
    btnReSend = MsgLook::Button(pFilter1, QStringLiteral("btnReSend"), QStringLiteral("재전송"), MsgLook::kSendColor);
    btnCancel = MsgLook::Button(pFilter1, QStringLiteral("btnCancel"), QStringLiteral("전송취소"), MsgLook::kGreyColor);
    btnSearch->OnClick = [this](TVoButton *) { btnSearchClick(); };
    btnReSend->OnClick = [this](TVoButton *) { btnReSendClick(); };
    btnCancel->OnClick = [this](TVoButton *) { btnCancelClick(); };

    pFilter2 = new TVoShapePanel(this);
    pFilter2->setObjectName(QStringLiteral("pFilter2"));
    pFilter2->SetColor(0xFFFFFF);
    pFilter2->SetBorderColor(MsgLook::kBorderColor);
    MsgLook::Caption(pFilter2, QStringLiteral("lblCustomerName"), QStringLiteral("고 객 명"));
    edCustomerName = MsgLook::Edit(pFilter2, QStringLiteral("edCustomerName"), QStringLiteral("고객명을 입력해 주세요"), 100);
    SetImeMode(edCustomerName, imSHanguel);
    epCustomerName = MsgLook::Button(pFilter2, QStringLiteral("epCustomerName"), QString(QChar(kGlyphKeyboard)), MsgLook::kGreyColor);
    epCustomerName->setFont(IconFont(MsgLook::FontPoints()));
    epCustomerName->OnClick = [this](TVoButton *) {
        EditFieldOnKeyboard(edCustomerName, ImeMode(edCustomerName));
    };
    MsgLook::Caption(pFilter2, QStringLiteral("lblMsgType"), QStringLiteral("문자유형"));
    const QStringList types{QStringLiteral("전체"), QStringLiteral("단문"), QStringLiteral("장문"), QStringLiteral("멀티")};
    for (size_t i = 0; i < btnMsgType.size(); ++i) {
        btnMsgType[i] = MsgLook::ChoiceButton(pFilter2, QStringLiteral("btnMsgType%1").arg(i), types[int(i)], 2, false);
        btnMsgType[i]->Value1 = int(i);
    }
    btnExcel = MsgLook::Button(pFilter2, QStringLiteral("btnExcel"), QStringLiteral("엑셀저장"), 0x3C8A1E);
    btnExcel->OnClick = [this](TVoButton *) { btnExcelClick(); };

    m_days = new TMsgHistDayModel(this);
    m_messages = new TMsgHistRowModel(this);
    cxTable01 = makeGrid(this, QStringLiteral("cxTable01"), m_days);
    cxTable02 = makeGrid(this, QStringLiteral("cxTable02"), m_messages);
    // A view does not take ownership of its delegates; giving them the table as parent gets them
    // deleted with it.
    cxTable02->setItemDelegateForColumn(TMsgHistRowModel::cxChoice02, new TChoiceDelegate(cxTable02));
    cxTable02->setItemDelegateForColumn(TMsgHistRowModel::cxResultText02, new TResultDelegate(cxTable02));
    cxTable02->setItemDelegateForColumn(TMsgHistRowModel::cxMessage02, new TMessageLineDelegate(cxTable02));
    // Without clickable sections the header sends no sectionClicked, and the choose-all toggle
    // would not react.
    cxTable02->horizontalHeader()->setSectionsClickable(true);
    connect(cxTable02->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == TMsgHistRowModel::cxChoice02)
            btnAllChange();
    });
    connect(cxTable01, &QTableView::clicked, this, [this](const QModelIndex &index) { cxTable01CellClick(index.row()); });
    // Without tracking, mouse moves arrive only while a button is held, and the hand cursor over
    // the choice column depends on them.
    cxTable02->setMouseTracking(true);
    // Mouse and wheel events of a table go to its viewport, so the filter is installed there and
    // not on the table itself.
    for (QTableView *grid : {cxTable01, cxTable02})
        grid->viewport()->installEventFilter(this);

    resize(ScaleWidth(1024), ScaleHeight(700));
    Realign();
}

TfMsgReport::~TfMsgReport()
{
    if (fMsgReport == this)
        fMsgReport = nullptr;
}

// Collects the search conditions from the fields as they stand at the moment of the call. If no
// button of a group is down, that field keeps the value TMsgHistFilter starts with.
TMsgHistFilter TfMsgReport::Filter() const
{
    TMsgHistFilter filter;
    filter.StartDate = edStartDate->text();
    filter.EndDate = edEndDate->text();
    for (TVoButton *state : btnSendState)
        if (state->Down())
            filter.SendState = state->Value1.toInt();
    for (TVoButton *type : btnMsgType)
        if (type->Down())
            filter.MessageType = type->Value1.toInt();
    filter.CustomerName = edCustomerName->text();
    return filter;
}

void TfMsgReport::FormRealign()
{
    const int margin = 10;
    const int w = width();
    const int h = height();
    const int rowHeight = ScaleHeight(39);
    const int inner = 5;
    const int fieldHeight = rowHeight - 2 * inner;
    const int captionWidth = ScaleWidth(80);
    pFilter1->setGeometry(margin, pTitle->height() + margin, w - 2 * margin, rowHeight);
    // The second panel begins on the last pixel row of the first, so their borders share one line.
    // With the first at 50 and 39 high, bottom() is 88 and the second starts at 88.
    pFilter2->setGeometry(margin, pFilter1->geometry().bottom() + 1 - 1, w - 2 * margin, rowHeight);

    int x = 0;
    // Places a widget at x and moves x past it and one gap, so the order of the calls is the order
    // on screen. Captions fill the row's height from the top; other widgets are inset above and
    // below.
    const auto place = [&](QWidget *widget, int width, bool caption = false) {
        widget->setGeometry(x, caption ? 0 : inner, width, caption ? rowHeight : fieldHeight);
        x += width + inner;
    };
    place(pFilter1->findChild<QWidget *>(QStringLiteral("lblPeriod")), captionWidth, true);
    place(edStartDate, ScaleWidth(95));
    // Takes back the gap that place() added, so the tilde touches the date before it; the same is
    // done for the date after it.
    x -= inner;
    place(pFilter1->findChild<QWidget *>(QStringLiteral("lblTilde")), ScaleWidth(16));
    x -= inner;
    place(edEndDate, ScaleWidth(95));
    place(epDate, fieldHeight);
    place(pFilter1->findChild<QWidget *>(QStringLiteral("lblSendState")), captionWidth, true);
    for (TVoButton *state : btnSendState)
        place(state, ScaleWidth(52));
    const int buttonWidth = ScaleWidth(80);
    // These buttons are placed from the right edge inwards, so the list runs from the outermost to
    // the innermost. With a panel 1000 wide and buttons of 80, they start at 915, 830 and 745.
    int right = pFilter1->width() - inner;
    for (TVoButton *button : {btnCancel, btnReSend, btnSearch}) {
        right -= buttonWidth;
        button->setGeometry(right, inner, buttonWidth, fieldHeight);
        right -= inner;
    }
    x = 0;
    place(pFilter2->findChild<QWidget *>(QStringLiteral("lblCustomerName")), captionWidth, true);
    // The field gives up the width of the keyboard button and one gap, so that field, gap and
    // button together take the scaled 190.
    place(edCustomerName, ScaleWidth(190) - fieldHeight - inner);
    place(epCustomerName, fieldHeight);
    place(pFilter2->findChild<QWidget *>(QStringLiteral("lblMsgType")), captionWidth, true);
    for (TVoButton *type : btnMsgType)
        place(type, ScaleWidth(52));
    btnExcel->setGeometry(pFilter2->width() - inner - buttonWidth, inner, buttonWidth, fieldHeight);

    const int gridTop = pFilter2->geometry().bottom() + 1 + margin;
    const int dayWidth = ScaleWidth(300);
    for (QTableView *grid : {cxTable01, cxTable02}) {
        grid->setFont(TextFont(MsgLook::FontPoints()));
        grid->verticalHeader()->setDefaultSectionSize(ScaleHeight(44));
        grid->horizontalHeader()->setFixedHeight(ScaleHeight(32));
    }
    cxTable01->setGeometry(margin, gridTop, dayWidth, h - margin - gridTop);
    // The message list takes what is left after the day list and three margins: at a width of 1024
    // with 300 for the days, it starts at 320, is 694 wide and ends 10 before the edge.
    cxTable02->setGeometry(margin + dayWidth + margin, gridTop, w - 3 * margin - dayWidth, h - margin - gridTop);
    fitColumns(cxTable01, {80, 45, 45, 45, 45});
    fitColumns(cxTable02, {38, 36, 52, 75, 99, 89, 77, 51, 125});
}

// Showing the screen puts the conditions back to today and "all" and empties both lists; no search
// is started here.
void TfMsgReport::FormShow()
{
    AFirst = false;
    FieldsClear();
    Table01Clear();
    Table02Clear();
    ClearArgs(gArgs);
}

void TfMsgReport::FieldsClear()
{
    const QString today = ClockToday().toString(QStringLiteral("yyyy-MM-dd"));
    edStartDate->setText(today);
    edEndDate->setText(today);
    edCustomerName->clear();
    // The first button of each group is "all"; pressing it down releases whichever other one was
    // down.
    btnSendState[0]->SetDown(true);
    btnMsgType[0]->SetDown(true);
}

void TfMsgReport::Table01Clear()
{
    m_days->SetDays({});
}

void TfMsgReport::Table02Clear()
{
    m_messages->SetRows({});
}

void TfMsgReport::ChoiceDate()
{
    EditPeriodOnCalendar(edStartDate, edEndDate);
}

// Ends what a click began with ARun = true and ShowIngBox. Each path of a request has to reach it,
// or the buttons that test ARun would stay without effect.
void TfMsgReport::finishRequest()
{
    CloseIngBox();
    ARun = false;
}

void TfMsgReport::btnSearchClick()
{
    if (ARun)
        return;
    ARun = true;
    ShowIngBox(QString());
    Table01Clear();
    Table02Clear();
    // True means that the request is on its way, so the box and the lock stay until
    // OnMessageHistCount. False means that no answer will come, and the request is ended here.
    if (!GetMessasgeHistCount())
        finishRequest();
}

bool TfMsgReport::GetMessasgeHistCount()
{
    try {
        // Returns before the answer is there; the answer reaches this screen as
        // UM_MSG_HIST_COUNT_RECEIVED through event().
        PostMsgService(MsgPath::HistCount, TMethod::GET, UM_MSG_HIST_COUNT_RECEIVED, this, HistCountParams(Filter(), gLoginInfo.Join_No));
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("GetMessasgeHistCount"), 0, e);
        return false;
    }
}

void TfMsgReport::OnMessageHistCount(const PHttpData &data)
{
    try {
        QList<TMsgHistDay> days;
        // The text of a failed request comes first, then an answer that cannot be read as counts;
        // in both cases the day list stays empty, as the search cleared it.
        if (data->Error)
            ShowMessage(data->ErrorMessage, 1);
        else if (!ReadHistCountAnswer(data->ResponseData, days))
            ShowMessage(MsgText::HistCountFailed, 1);
        else
            m_days->SetDays(days);
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("OnMessageHistCount"));
    }
    // Stands after the try block so that the lock is released even when reading the answer threw.
    finishRequest();
}

void TfMsgReport::cxTable01CellClick(int row)
{
    // The row is checked against the days held now, and a click during a running request is
    // ignored.
    if (ARun || row < 0 || row >= m_days->Days().size())
        return;
    const TMsgHistDay day = m_days->Days()[row];
    ARun = true;
    ShowIngBox(QString());
    // The list of the day before goes at once: none of its messages can be resent or cancelled
    // while the chosen day's answer is on its way.
    Table02Clear();
    if (!GetMessageHistPage(HistDayOf(day, ClockToday()), day.Total()))
        finishRequest();
}

bool TfMsgReport::GetMessageHistPage(const QString &day, qint64 count)
{
    try {
        // The conditions are read from the fields again, so a state, type or name changed since
        // the search applies to this request. The count passed along is the day's total.
        PostMsgService(MsgPath::HistPage, TMethod::GET, UM_MSG_HIST_PAGE_RECEIVED, this,
                       HistPageParams(Filter(), day, count, gLoginInfo.Join_No));
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("GetMessageHistPage"), 0, e);
        return false;
    }
}

void TfMsgReport::OnMessageHistPage(const PHttpData &data)
{
    try {
        qint64 count = 0;
        QList<TMsgHistRow> rows;
        if (data->Error)
            ShowMessage(data->ErrorMessage, 1);
        else if (!ReadHistPageAnswer(data->ResponseData, count, rows))
            ShowMessage(MsgText::HistPageFailed, 1);
        else if (count > 0)
            m_messages->SetRows(rows);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("OnMessageHistPage"), 0, e);
    }
    finishRequest();
}

void TfMsgReport::btnAllChange()
{
    // With nothing listed the toggle stays off, so it cannot be on before there are rows.
    if (m_messages->Rows().isEmpty())
        return;
    m_messages->ChooseAll(!m_messages->AllChosen());
}

void TfMsgReport::btnReSendClick()
{
    if (ARun)
        return;
    ARun = true;
    ShowIngBox(QString());
    if (!SendMessage())
        finishRequest();
}

bool TfMsgReport::SendMessage()
{
    try {
        // The whole list is handed over with the current time, and the result holds what is to be
        // sent. When it is empty the clerk is told and false is returned, so that btnReSendClick
        // releases the lock.
        const QStringList objects = MakeSendMsgData(m_messages->Rows(), ClockNow());
        if (objects.isEmpty()) {
            ShowMessage(MsgText::NothingToSend, 1);
            return false;
        }
        PostMsgService(MsgPath::PostMessage, TMethod::POST, UM_MSG_SENT, this, {SendMsgHistBody(objects)});
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SendMessage"), 0, e);
        return false;
    }
}

// Call this after finishRequest: btnSearchClick returns at once while ARun is set, and the lists
// would then be left empty.
void TfMsgReport::searchAgain()
{
    Table01Clear();
    Table02Clear();
    btnSearchClick();
}

void TfMsgReport::OnMessageSend(const PHttpData &data)
{
    bool again = false;
    try {
        const TMsgOutcome outcome = PostMessageOutcome(*data);
        if (outcome.Success)
            ShowCodeMessage(ErrorCode::Success, 0);
        else
            ShowMessage(outcome.Text, 1);
        again = outcome.Success;
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("OnMessageSend"));
        // After an exception the outcome was not fully handled, so the lists are fetched again as
        // after a success. A reported failure leaves the list and its choices in place for another
        // try.
        again = true;
    }
    finishRequest();
    if (again)
        searchAgain();
}

void TfMsgReport::btnCancelClick()
{
    if (ARun)
        return;
    ARun = true;
    ShowIngBox(QString());
    if (!SendMsgHistCancel())
        finishRequest();
}

bool TfMsgReport::SendMsgHistCancel()
{
    try {
        // The result goes straight back to btnCancelClick, where false ends the request and true
        // leaves it open for OnMessageHistCancel.
        return PostMsgObjects(MsgPath::HistCancel, UM_MSG_HIST_CANCELLED, MakeSendMsgCancelData(m_messages->Rows(), ClockNow()),
                              MsgText::NothingToCancel);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SendMsgHistCancel"), 0, e);
        return false;
    }
}

void TfMsgReport::OnMessageHistCancel(const PHttpData &data)
{
    bool again = false;
    try {
        if (data->Error) {
            ShowMessage(data->ErrorMessage, 1);
        } else if (!MsgAnswerSuccess(ParseMsgAnswer(data->ResponseData))) {
            // An answer that arrives without a transport error can still refuse the cancellation;
            // the list is then kept as it is.
            ShowMessage(MsgText::HistCancelFailed, 1);
        } else {
            ShowCodeMessage(ErrorCode::Success, 0);
            again = true;
        }
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("OnMessageHistCancel"));
        again = true;
    }
    finishRequest();
    if (again)
        searchAgain();
}

void TfMsgReport::btnExcelClick()
{
    // The export works on the rows already loaded and sends no request, so it does not set ARun
    // itself; it just stays out of a running one.
    if (ARun || m_messages->Rows().isEmpty())
        return;
    // The suggested name carries the time down to the second, so exports made at different seconds
    // are offered different names.
    const QString fileName =
        AskExcelFileName(this, QStringLiteral("보낸문자목록_%1.xlsx").arg(ClockNow().toString(QStringLiteral("yyyyMMddhhmmss"))));
    if (fileName.isEmpty())
        return;
    try {
        // All listed rows are handed over, whether chosen or not. The message below shows the path
        // returned here, not the one asked for.
        const QString written = ExportMsgHistory(fileName, m_messages->Rows());
        ShowMessage(QStringLiteral("%1\n파일저장위치:\n%2").arg(gCodes.GetCodeName(ErrorCode::Success), written), 0);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("btnExcelClick"), 0, e);
    }
}

bool TfMsgReport::event(QEvent *event)
{
    // The type is compared before the cast, since other kinds of event pass through here too.
    if (event->type() == TWindowMessageEvent::eventType()) {
        auto *message = static_cast<TWindowMessageEvent *>(event);
        const PHttpData data = recordOf(event);
        switch (message->Message) {
        case UM_MSG_HIST_COUNT_RECEIVED:
            if (data)
                OnMessageHistCount(data);
            return true;
        case UM_MSG_HIST_PAGE_RECEIVED:
            if (data)
                OnMessageHistPage(data);
            return true;
        case UM_MSG_SENT:
            if (data)
                OnMessageSend(data);
            return true;
        case UM_MSG_HIST_CANCELLED:
            if (data)
                OnMessageHistCancel(data);
            return true;
        case UM_GRID_MOUSE_UP:
            // The upper 16 bits hold the column and the lower 16 the row: 0x00020005 is column 2,
            // row 5. Releases over columns other than the choice column change nothing.
            if (int(message->WParam >> 16) == TMsgHistRowModel::cxChoice02)
                m_messages->Flip(int(message->WParam & 0xFFFF));
            return true;
        default:
            break;
        }
    }
    return TMsgScreen::event(event);
}

bool TfMsgReport::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((watched == edStartDate || watched == edEndDate) && type == QEvent::MouseButtonRelease) {
        ChoiceDate();
        return true;
    }
    // Sets the cursor for the cell under the mouse and does not return: the same move still goes
    // on to GridViewportEvent below.
    if (watched == cxTable02->viewport() && type == QEvent::MouseMove) {
        const QModelIndex index = cxTable02->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        cxTable02->viewport()->setCursor(index.isValid() && index.column() == TMsgHistRowModel::cxChoice02 ? Qt::PointingHandCursor
                                                                                                          : Qt::ArrowCursor);
    }
    for (QTableView *grid : {cxTable01, cxTable02})
        if (watched == grid->viewport() && (type == QEvent::Wheel || grid == cxTable02))
            return MsgLook::GridViewportEvent(this, grid, event);
    return QWidget::eventFilter(watched, event);
}
