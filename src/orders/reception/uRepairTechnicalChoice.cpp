/*
 * Runs the modal dialog in which a garment gets one service, technical charges and repairs with a
 * size. ShowRepairTechnicalChoice keeps one dialog for repeated use, has SetData fill the three
 * lists, and copies the choices back after OK. The list items themselves hold the state: column 0
 * carries the key and the chosen mark, column 1 the raw amount. Service and technical clicks
 * arrive as cell signals, while repair presses come through an application-wide event filter
 * because they also open and close the size panel. The repair delegate records where it drew the
 * size buttons, and the filter uses those places for the cursor.
 */
#include "uRepairTechnicalChoice.h"

#include "uReceptionChoices.h"
#include "uReceptionLook.h"

#include "orders/reception/uReceptionReads.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uTolviaError.h"
#include "routines/uFunctionCharge.h"
#include "foundation/uFunctionText.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QTableWidget>

// Set by the constructor and cleared by the destructor; ShowRepairTechnicalChoice creates a dialog
// when this is null.
TfRepairTechnicalChoice *fRepairTechnicalChoice = nullptr;

using namespace ReceptionLook;

namespace {

const QString kUnit = QStringLiteral("TfRepairTechnicalChoice");
// Both the caption of a repair without a size and the marker for that state: GetRepair compares
// the cell text with it, so the two must stay the same string.
const QString kNoSize = QStringLiteral("치수선택");

QTableWidget *itemList(QWidget *parent, const QString &name, int columns)
{
    QTableWidget *list = ChoiceList(parent, name, columns);
    AttachGridDrawing(list);
    list->horizontalHeader()->hide();
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    list->setShowGrid(false);
    // Qt's selection is off because the choice is kept under ChosenRole. The current cell still
    // works without it, and SizeClick depends on that.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    return list;
}

QTableWidgetItem *cell(const QVariant &value, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, value);
    item->setTextAlignment(alignment);
    // Enabled alone leaves out editing and selecting, so the text read back by the getters is what
    // the code put there.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

// Appends an unchosen row; the callers set the mark right afterwards. values needs at least one
// entry, because the key and the mark are stored on the item in column 0.
void addRow(QTableWidget *list, const QVariant &key, const QList<QVariant> &values)
{
    const int row = list->rowCount();
    list->setRowCount(row + 1);
    for (int column = 0; column < values.size(); ++column) {
        const bool amount = column == 1;
        QTableWidgetItem *item = cell(amount ? QVariant(FormatAmount(values.at(column).toLongLong())) : values.at(column),
                                      amount ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        // The raw amount travels beside the formatted text, so amountOf need not parse what
        // FormatAmount produced. Both must use the same role.
        if (amount)
            item->setData(Qt::UserRole + 5, values.at(column));
        list->setItem(row, column, item);
    }
    list->item(row, 0)->setData(TfRepairTechnicalChoice::KeyRole, key);
    list->item(row, 0)->setData(TfRepairTechnicalChoice::ChosenRole, false);
}

qint64 amountOf(const QTableWidget *list, int row)
{
    const QTableWidgetItem *item = list->item(row, 1);
    return item ? item->data(Qt::UserRole + 5).toLongLong() : 0;
}

} // namespace

// The repair rows with the size button drawn over their size cell; the button's place is kept
// for the clicks and the hand cursor.
class RepairSizeDelegate : public TChoiceCellDelegate
{
public:
    // The base class is given cxTable03 at once, so the table has to exist before this delegate is
    // built.
    explicit RepairSizeDelegate(TfRepairTechnicalChoice *owner)
        : TChoiceCellDelegate(owner->cxTable03, [owner](int row) { return owner->Chosen(owner->cxTable03, row); }),
          m_owner(owner)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base drawing comes first, so the button lies over the cell's own text and
        // background.
        TChoiceCellDelegate::paint(painter, option, index);
        if (index.column() != TfRepairTechnicalChoice::cxRepairSize)
            return;
        const QRect rect = option.rect.adjusted(5, 5, -5, -5);
        // Recorded in viewport coordinates, the same as the mouse positions in eventFilter. A cell
        // at 300,60 of 100 by 30 gives a button at 305,65 of 90 by 20. Repainting a row replaces
        // its entry.
        m_owner->ASizeRects.insert(index.row(), rect);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect), 5, 5);
        painter->fillPath(path, ToQColor(0xCCCCCC));
        painter->setPen(ToQColor(AdjustLuminance(0xCCCCCC, 95)));
        painter->drawPath(path);
        const QString text = index.data().toString();
        painter->setPen(text.contains(QStringLiteral("늘림")) ? ToQColor(kAccentColor) : QColor(Qt::black));
        painter->drawText(rect, Qt::AlignCenter, text);
        painter->restore();
    }

private:
    TfRepairTechnicalChoice *m_owner;
};

TfRepairTechnicalChoice::TfRepairTechnicalChoice()
    : TVoDialog(QStringLiteral("fRepairTechnicalChoice"), QStringLiteral("처리내용선택"))
{
    fRepairTechnicalChoice = this;
    StyleDialog(this, QStringLiteral("처리내용선택"));
    cxTable01 = itemList(pClient, QStringLiteral("cxTable01"), 2);
    cxTable02 = itemList(pClient, QStringLiteral("cxTable02"), 2);
    cxTable03 = itemList(pClient, QStringLiteral("cxTable03"), 3);
    for (QTableWidget *list : {cxTable01, cxTable02})
        list->setItemDelegate(new TChoiceCellDelegate(list, [this, list](int row) { return Chosen(list, row); }));
    // Replaces the plain choice drawing for this list alone, since the other two have no size
    // column.
    cxTable03->setItemDelegate(new RepairSizeDelegate(this));
    // Without tracking, Qt sends move events only while a button is held, and the hand cursor
    // would not follow the pointer.
    cxTable03->setMouseTracking(true);
    // PlaceFrame finds the titles by these object names, so a name changed here must be changed
    // there too.
    for (const auto &[caption, name] : {std::pair{"처리내용선택", "pServiceTitle"}, std::pair{"기술료", "pTechnicalTitle"},
                                        std::pair{"수선", "pRepairTitle"}})
        ListTitle(pClient, QString::fromUtf8(caption))->setObjectName(QString::fromLatin1(name));

    pSize = new TVoShapePanel(pClient);
    pSize->setObjectName(QStringLiteral("pSize"));
    pSize->SetColor(0xFFFFFF);
    pSize->SetBorderColor(kFrameColor);
    pSize->SetBorderWidth(1);
    ListTitle(pSize, QStringLiteral("치수(인치)"))->setObjectName(QStringLiteral("pSizeTitle"));
    for (const QString &caption : RepairSizeCaptions()) {
        auto *button = new TVoButton(pSize, caption);
        // Names count from btnSize01, padded to two digits; the list's size before the append
        // gives the number.
        button->setObjectName(QStringLiteral("btnSize%1").arg(btnSizes.size() + 1, 2, 10, QLatin1Char('0')));
        StyleDialogButton(button, 0xCCCCCC, FontPoints(), false);
        for (auto set : {&TVoButton::SetUpFontColor, &TVoButton::SetDownFontColor, &TVoButton::SetHoverFontColor})
            (button->*set)(caption.contains(QStringLiteral("늘림")) ? kAccentColor : clBlack);
        // Pressing a size leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->OnClick = [this](TVoButton *sender) { SizeClick(sender); };
        btnSizes << button;
    }
    pSize->hide();

    btnOk = DialogButton(pBottom, QStringLiteral("btnOk"), QStringLiteral("적용"), kOkFace);
    btnClose = DialogButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("취소"), kCloseFace);
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    connect(cxTable01, &QTableWidget::cellClicked, this, [this](int row) { ServiceClick(row); });
    connect(cxTable02, &QTableWidget::cellClicked, this, [this](int row) { TechnicalClick(row); });
    // Installed on the application because a filter on the dialog alone would miss presses
    // delivered to its child widgets. It comes after the lists and the size panel are built, as
    // eventFilter uses them without a null check.
    qApp->installEventFilter(this);
    setResult(mrCancel);
    // Placed last because the layout needs the titles, the size buttons and the bar buttons to
    // exist.
    FormRealign();
}

TfRepairTechnicalChoice::~TfRepairTechnicalChoice()
{
    qApp->removeEventFilter(this);
    // Clearing the pointer makes the next call build a new dialog instead of using a destroyed
    // one. The test keeps a pointer that names another instance.
    if (fRepairTechnicalChoice == this)
        fRepairTechnicalChoice = nullptr;
}

// Loads the dialog for one garment and must run before each showing, since the dialog is reused.
// The values are stored before the reads because the Set functions take the initial marks from
// them.
void TfRepairTechnicalChoice::SetData(int GoodIdx, int GoodDiv, const QString &ServiceCode, const THashMap &TechnicalMap,
                                      const THashMap &RepairMap, bool AllowUp)
{
    AGoodIdx = GoodIdx;
    AGoodDiv = GoodDiv;
    AServiceCode = ServiceCode;
    ATechnicalMap = TechnicalMap;
    ARepairMap = RepairMap;
    AAllowUp = AllowUp;
    // ARun is true while the lists load and gets its former value back on leaving the function,
    // also through an exception.
    const QScopedValueRollback<bool> running(ARun, true);
    ShowIngBox(QString());
    ReadStep(kUnit, QStringLiteral("GoodSelect"), [this] {
        const TDBHashMap good = ReceptionReads::Good(AGoodIdx);
        SetServiceTable(good, ReceptionReads::ServiceCodes());
    });
    ReadStep(kUnit, QStringLiteral("SelectTechnicalCharge"),
             [this] { SetTechnicalChargeTable(ReceptionReads::TechnicalCharges()); });
    ReadStep(kUnit, QStringLiteral("SelectRepairCharge"),
             [this] { SetRepairChargeTable(ReceptionReads::RepairCharges()); });
    CloseIngBox();
}

// The garment's own grade prices the listed services, as the goods panel and the grade dialog
// price it, so a changed service line gets the price of the garment's grade.
void TfRepairTechnicalChoice::SetServiceTable(const TDBHashMap &good, const TDBHashMapList &codes)
{
    // Cleared before the garment is tested, so a garment that was not found shows no services
    // rather than those of the previous one.
    cxTable01->setRowCount(0);
    if (good.IsEmpty())
        return;
    try {
        for (const TDBHashMap &code : codes) {
            const QString service = code.GetStringDef(QStringLiteral("Code"), QString());
            // Of the service codes read, three are offered. They appear in the order of the query,
            // and the loop ends once three rows are present.
            if (service != QLatin1String("00") && service != QLatin1String("01") && service != QLatin1String("02"))
                continue;
            // The price is worked out before addRow is entered, so a failing price leaves no
            // half-filled row. The catch below logs it and ends the loop, keeping the rows already
            // added.
            addRow(cxTable01, service, {code.GetStringDef(QStringLiteral("Code_Name"), QString()), GetGoodCharge(good, AGoodDiv, service)});
            SetChosen(cxTable01, cxTable01->rowCount() - 1, service == AServiceCode);
            if (cxTable01->rowCount() == 3)
                break;
        }
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SetServiceTable"));
    }
}

void TfRepairTechnicalChoice::SetTechnicalChargeTable(const TDBHashMapList &rows)
{
    cxTable02->setRowCount(0);
    for (const TDBHashMap &row : rows) {
        const int idx = int(row.GetIntDef(QStringLiteral("Idx"), 0));
        addRow(cxTable02, idx, {row.GetStringDef(QStringLiteral("Name"), QString()), row.GetIntDef(QStringLiteral("Charge01"), 0)});
        // The mark starts from the carried-in map, which stays unchanged. TechnicalClick later
        // asks it whether the charge was there when the dialog opened.
        SetChosen(cxTable02, cxTable02->rowCount() - 1, ATechnicalMap.ContainsKey(idx));
    }
}

void TfRepairTechnicalChoice::SetRepairChargeTable(const TDBHashMapList &rows)
{
    cxTable03->setRowCount(0);
    for (const TDBHashMap &row : rows) {
        const int idx = int(row.GetIntDef(QStringLiteral("Idx"), 0));
        // A carried repair is marked even if its stored size is empty; its cell then shows the
        // no-size caption. Repairs not carried in show that caption too.
        const bool carried = ARepairMap.ContainsKey(idx);
        const QString size = carried ? ARepairMap.GetStringDef(idx, QString()) : QString();
        addRow(cxTable03, idx, {row.GetStringDef(QStringLiteral("Name"), QString()), row.GetIntDef(QStringLiteral("Charge01"), 0),
                                size.isEmpty() ? kNoSize : size});
        SetChosen(cxTable03, cxTable03->rowCount() - 1, carried);
    }
}

bool TfRepairTechnicalChoice::Chosen(QTableWidget *list, int row) const
{
    // Row -1 and a missing item both count as not chosen.
    const QTableWidgetItem *item = row >= 0 ? list->item(row, 0) : nullptr;
    return item && item->data(ChosenRole).toBool();
}

void TfRepairTechnicalChoice::SetChosen(QTableWidget *list, int row, bool chosen)
{
    if (QTableWidgetItem *item = list->item(row, 0))
        item->setData(ChosenRole, chosen);
    // The delegates ask for the mark by row, so the whole viewport is redrawn and not just the
    // cell whose item changed.
    list->viewport()->update();
}

QRect TfRepairTechnicalChoice::SizeButtonRect(int row) const
{
    // A row not painted yet gives a null rectangle, which contains no point, so the cursor stays
    // an arrow there.
    return ASizeRects.value(row);
}

void TfRepairTechnicalChoice::ServiceClick(int row)
{
    // The marks are copied out, changed as a set by the free ServiceClick, and written back,
    // because one click can affect other services. The leading :: is needed, or the name would
    // resolve to this member.
    QList<bool> chosen;
    for (int r = 0; r < cxTable01->rowCount(); ++r)
        chosen << Chosen(cxTable01, r);
    ::ServiceClick(chosen, row, AAllowUp);
    for (int r = 0; r < chosen.size(); ++r)
        SetChosen(cxTable01, r, chosen.at(r));
}

void TfRepairTechnicalChoice::TechnicalClick(int row)
{
    if (row < 0 || row >= cxTable02->rowCount())
        return;
    const QVariant idx = cxTable02->item(row, 0)->data(KeyRole);
    // The outcome depends on the present mark, on whether the charge was carried in and on
    // AAllowUp; ToggledChoice holds the rule, shared with the repairs.
    SetChosen(cxTable02, row, ToggledChoice(Chosen(cxTable02, row), ATechnicalMap.ContainsKey(idx), AAllowUp));
}

void TfRepairTechnicalChoice::RepairPress(int row, int column)
{
    if (row < 0 || row >= cxTable03->rowCount())
        return;
    if (column == cxRepairSize) {
        // A press in the size column chooses the repair and does not toggle it, so changing the
        // size of a chosen repair keeps it chosen.
        SetChosen(cxTable03, row, true);
        // The filter runs before the table handles the press, so the current cell is moved here.
        // SizeClick writes the size into the current row.
        cxTable03->setCurrentCell(row, column);
        ShowSizePanel(true);
        return;
    }
    const QVariant idx = cxTable03->item(row, 0)->data(KeyRole);
    const bool chosen = ToggledChoice(Chosen(cxTable03, row), ARepairMap.ContainsKey(idx), AAllowUp);
    SetChosen(cxTable03, row, chosen);
    // Taking a repair back also drops its size, so choosing it again later starts without one.
    if (!chosen)
        cxTable03->item(row, cxRepairSize)->setText(kNoSize);
}

// The sizes stand right of the repairs, which make room for them.
void TfRepairTechnicalChoice::ShowSizePanel(bool shown)
{
    if (pSize->isVisible() == shown)
        return;
    // Visibility changes before the layout because PlaceFrame reads it to decide how much width
    // the repairs give up.
    pSize->setVisible(shown);
    PlaceFrame();
}

void TfRepairTechnicalChoice::SizeClick(TVoButton *button)
{
    const int row = cxTable03->currentRow();
    // The cell text is where the size is stored; GetRepair reads it from there. Without a current
    // row the panel just closes.
    if (row >= 0 && cxTable03->item(row, cxRepairSize))
        cxTable03->item(row, cxRepairSize)->setText(button->UpCaption());
    ShowSizePanel(false);
}

// Watches presses and pointer moves for the whole application and acts on this dialog's widgets
// alone. The event goes on to the base filter afterwards, so handling it here does not by itself
// consume it.
bool TfRepairTechnicalChoice::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == cxTable03->viewport()) {
            const QPoint at = mouse->position().toPoint();
            const int row = cxTable03->rowAt(at.y());
            const int column = cxTable03->columnAt(at.x());
            if (row >= 0 && column >= 0)
                RepairPress(row, column);
            // A press in the size column leaves the panel open for that row. Any other column, or
            // the space below the rows, closes it.
            if (row < 0 || column != cxRepairSize)
                ShowSizePanel(false);
        } else if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->window() == this) {
            // Any other press closes the size panel, except on the service and technical lists
            // and on the panel itself.
            const bool kept = widget == pSize || pSize->isAncestorOf(widget) || cxTable01->isAncestorOf(widget)
                              || cxTable02->isAncestorOf(widget) || cxTable03->isAncestorOf(widget);
            // Presses on the size buttons count as kept because the buttons are children of pSize;
            // SizeClick then closes the panel itself.
            if (!kept)
                ShowSizePanel(false);
        }
    } else if (event->type() == QEvent::MouseMove && watched == cxTable03->viewport()) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        const int row = cxTable03->rowAt(at.y());
        // The hand shows over the drawn button alone, while a press anywhere in the size cell
        // opens the panel.
        const bool hand = cxTable03->columnAt(at.x()) == cxRepairSize && SizeButtonRect(row).contains(at);
        cxTable03->viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    return TVoDialog::eventFilter(watched, event);
}

void TfRepairTechnicalChoice::btnOkClick()
{
    // One chosen row in any of the three lists is enough to close with OK. With none, the message
    // appears and the dialog stays open.
    for (QTableWidget *list : {cxTable01, cxTable02, cxTable03})
        for (int row = 0; row < list->rowCount(); ++row)
            if (Chosen(list, row)) {
                CloseWith(mrOk);
                return;
            }
    ShowMessage(QStringLiteral("선택된 항목이 없습니다.\\n처리하실 항목을 선택해 주시기 바랍니다."), 1);
}

// Slots are 0 for the code, 1 for the name and 2 for the amount. The first chosen row wins, and an
// empty map means no service was chosen.
THashMap TfRepairTechnicalChoice::GetService() const
{
    THashMap service;
    for (int row = 0; row < cxTable01->rowCount(); ++row)
        if (Chosen(cxTable01, row)) {
            service.Add(0, cxTable01->item(row, 0)->data(KeyRole));
            service.Add(1, cxTable01->item(row, 0)->text());
            service.Add(2, amountOf(cxTable01, row));
            break;
        }
    return service;
}

// The result is ordered by the charge's Idx, not by its place in the list, because QMap sorts its
// keys. The slots match GetService, with the Idx in slot 0.
QMap<int, THashMap> TfRepairTechnicalChoice::GetTechnical() const
{
    QMap<int, THashMap> items;
    for (int row = 0; row < cxTable02->rowCount(); ++row)
        if (Chosen(cxTable02, row)) {
            const int idx = cxTable02->item(row, 0)->data(KeyRole).toInt();
            THashMap &item = items[idx];
            item.Add(0, idx);
            item.Add(1, cxTable02->item(row, 0)->text());
            item.Add(2, amountOf(cxTable02, row));
        }
    return items;
}

QMap<int, THashMap> TfRepairTechnicalChoice::GetRepair() const
{
    QMap<int, THashMap> items;
    for (int row = 0; row < cxTable03->rowCount(); ++row)
        if (Chosen(cxTable03, row)) {
            const int idx = cxTable03->item(row, 0)->data(KeyRole).toInt();
            const QString size = cxTable03->item(row, cxRepairSize)->text();
            THashMap &item = items[idx];
            item.Add(0, idx);
            item.Add(1, cxTable03->item(row, 0)->text());
            item.Add(2, amountOf(cxTable03, row));
            // Slot 3 is a null value when no size was picked, so the caption does not reach the
            // caller as if it were a size.
            item.Add(3, size == kNoSize ? QVariant() : QVariant(size));
        }
    return items;
}

void TfRepairTechnicalChoice::FormRealign()
{
    setFixedSize(ScaleWidth(1000), ScaleHeight(700));
    PlaceFrame();
}

// Lays out three columns and, when visible, the size panel at the right edge. It runs again
// whenever the panel is shown or hidden.
void TfRepairTechnicalChoice::PlaceFrame()
{
    LayoutFrame(pTitle->height(), pBottom->height());
    PlaceBarButtons(this, {btnClose, btnOk});
    const int pad = ScaleWidth(10);
    const int gap = 5;
    const int titleHeight = ScaleHeight(35);
    const QRect area = pClient->rect().adjusted(pad, pad, -pad, -pad);
    const int narrow = ScaleWidth(210);
    const int buttonWidth = ScaleWidth(75), buttonHeight = ScaleHeight(30);
    // Two button columns with a gap of 5 between them and a margin on both sides: at scale one, 5
    // + 150 + 5 + 5 = 165.
    const int sizeWidth = ScaleWidth(5) + 2 * buttonWidth + 5 + ScaleWidth(5);
    const int sizeRoom = pSize->isVisible() ? sizeWidth + gap : 0;
    const auto title = [this](const char *name) { return pClient->findChild<TVoShapePanel *>(QString::fromLatin1(name)); };
    int x = area.left();
    // The repairs take the width that is left. At scale one, a client 1000 wide gives an area of
    // 980, so they get 980 - 430 = 550, or 380 with the panel open. The + 1 is there because
    // QRect's right() is the last pixel inside.
    const struct { const char *title; QTableWidget *list; int width; } columns[] = {
        {"pServiceTitle", cxTable01, narrow}, {"pTechnicalTitle", cxTable02, narrow},
        {"pRepairTitle", cxTable03, area.right() + 1 - area.left() - 2 * (narrow + gap) - sizeRoom}};
    for (const auto &column : columns) {
        title(column.title)->setGeometry(x, area.top(), column.width, titleHeight);
        column.list->setGeometry(x, area.top() + titleHeight, column.width, area.height() - titleHeight);
        column.list->verticalHeader()->setDefaultSectionSize(TGrid::GetRowHeight());
        x += column.width + gap;
    }
    // Replaces the uniform stretch from itemList: the name takes the spare width, the charge fits
    // its text and the size column is fixed for its button.
    cxTable03->horizontalHeader()->setSectionResizeMode(cxRepairName, QHeaderView::Stretch);
    cxTable03->horizontalHeader()->setSectionResizeMode(cxRepairCharge, QHeaderView::ResizeToContents);
    cxTable03->horizontalHeader()->setSectionResizeMode(cxRepairSize, QHeaderView::Fixed);
    cxTable03->setColumnWidth(cxRepairSize, ScaleWidth(100));

    const int left = ScaleWidth(5);
    const int top = titleHeight + 5;
    for (int i = 0; i < btnSizes.size(); ++i) {
        // The buttons fill the first column with 14 before starting the second. Index 15 gives
        // column 1, row 1, which is 85,75 at scale one.
        const int column = i / 14, row = i % 14;
        btnSizes.at(i)->setGeometry(left + column * (buttonWidth + 5), top + row * (buttonHeight + 5), buttonWidth, buttonHeight);
    }
    const int sizeHeight = area.height();
    // Placed even while hidden, so its geometry is ready when it is shown.
    pSize->setGeometry(area.right() + 1 - sizeWidth, area.top(), sizeWidth, sizeHeight);
    pSize->findChild<TVoShapePanel *>(QStringLiteral("pSizeTitle"))->setGeometry(0, 0, sizeWidth, titleHeight);
}

int ShowRepairTechnicalChoice(TServiceChoiceValues &values)
{
    // The pointer from new is not assigned here because the constructor stores it in
    // fRepairTechnicalChoice.
    if (!fRepairTechnicalChoice)
        new TfRepairTechnicalChoice;
    TfRepairTechnicalChoice *dialog = fRepairTechnicalChoice;
    dialog->SetData(values.GoodIdx, values.GoodDiv, values.ServiceCode, values.TechnicalMap, values.RepairMap,
                    values.AllowUp);
    // The choices are copied into values on OK alone; any other close leaves the caller's values
    // as they were. The close result is returned in either case.
    return ExecDialog(dialog, [&](int closed) {
        if (closed != mrOk)
            return;
        values.Service = dialog->GetService();
        values.Technical = dialog->GetTechnical();
        values.Repair = dialog->GetRepair();
    });
}
