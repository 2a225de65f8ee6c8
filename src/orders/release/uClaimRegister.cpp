/*
 * Collects claims for garments in an editable grid and stores them together. Callers add rows with
 * AddTableData and may raise a row's amounts with SumCharge, using the index they got back;
 * TClaimRowsModel owns the rows. Only the claim amount and the reason can be edited, in the cell
 * or by a double click that opens an on-screen keyboard. btnOkClick first commits an open editor,
 * then passes the Claim part of the rows to TLaundryProcess, and closes only if that succeeds.
 * ARun blocks saving again, closing by btnClose and double clicks meanwhile.
 */
#include "uClaimRegister.h"

#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uNumberEntry.h"
#include "foundation/uTolviaError.h"
#include "foundation/uTagNumber.h"
#include "foundation/uFunctionText.h"
#include "shell/uShellLook.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uGridView.h"
#include "uikit/uNumberBox.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uShadow.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>

TfClaimRegister *fClaimRegister = nullptr;

namespace {

constexpr TColor kTitleColor = 0x68574F;  // #4F5768
constexpr TColor kBorder = 0x464646;
// Captions and widths are indexed by the model's column number, so both arrays must follow the
// order of its column enum.
const char *const kCaptions[TClaimRowsModel::kColumnCount] = {"순번", "택번호", "상품명", "접수금액", "입금액",
                                                               "사고처리금액", "사고사유"};
const int kWidths[TClaimRowsModel::kColumnCount] = {45, 90, 170, 85, 85, 100, 230};

// The tag cell as the garment grids paint it: the tag colour's swatch before the number.
class ClaimCellDelegate : public TGridCellDelegate
{
public:
    ClaimCellDelegate(QTableView *view, const TClaimRowsModel *rows) : TGridCellDelegate(view), m_rows(rows) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Other columns are painted by the base delegate; the row check keeps Rows().at() within
        // its range.
        if (index.column() != TClaimRowsModel::cxTagNo || index.row() >= m_rows->Rows().size()) {
            TGridCellDelegate::paint(painter, option, index);
            return;
        }
        const QString text = PaintWithoutText(painter, option, index);
        const TClaimRow &row = m_rows->Rows().at(index.row());
        painter->save();
        painter->setFont(option.font);
        // The swatch is a square sized from the digits' height, so it grows with the grid font.
        const int side = painter->fontMetrics().boundingRect(QStringLiteral("0123")).height() + 4;
        QRect area = option.rect.adjusted(3, 1, -3, -1);
        if (!row.TagNo.isEmpty()) {
            const QRect box(option.rect.left() + 2, option.rect.top() + (option.rect.height() - side) / 2, side, side);
            bool ok = false;
            const uint color = row.TagColor.toUInt(&ok, 16);
            // A tag number whose colour is empty or not hex gets a white swatch. A row without a
            // tag number gets none, and its text is centred over the whole cell.
            painter->fillRect(box, ok && !row.TagColor.isEmpty() ? ToQColor(TColor(color)) : QColor(Qt::white));
            painter->setPen(ToQColor(gStyleConfig.BorderColor));
            painter->drawRect(box);
            // The text is centred in what is left beside the swatch: in a cell starting at 0 with
            // a side of 16 the box covers 2 to 17 and the text area starts at 19.
            area.setLeft(box.right() + 2);
        }
        painter->setPen(ToQColor(gFontConfig.ContentFontColor));
        painter->drawText(area, Qt::AlignCenter, text);
        painter->restore();
    }

    // The amount's editor takes digits only, whatever the key or the input method brings.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = TGridCellDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && index.column() == TClaimRowsModel::cxCliamAmt)
            MakeNumberBox(line);
        return editor;
    }

private:
    const TClaimRowsModel *m_rows;
};

} // namespace

int TClaimRowsModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent has no children, as a flat table model must report.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TClaimRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant TClaimRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const TClaimRow &row = m_rows.at(index.row());
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
        case cxRCharge:
        case cxIAmt:
        case cxCliamAmt:
        case cxSeq: return int(Qt::AlignRight | Qt::AlignVCenter);
        case cxGoodName:
        case cxContent: return int(Qt::AlignLeft | Qt::AlignVCenter);
        default: return int(Qt::AlignCenter);
        }
    }
    // The editor gets the plain value and the display the formatted one: 12000 against "12,000".
    // The other columns fall through and give their display text for both roles.
    if (role == Qt::EditRole) {
        if (index.column() == cxCliamAmt)
            return row.Claim.ClaimAmt;
        if (index.column() == cxContent)
            return row.Claim.Content;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case cxSeq: return FormatAmount(index.row() + 1);
    // An empty tag number is shown as "사용안함"; otherwise the row's own TagDiv decides how the
    // number is written.
    case cxTagNo: return row.TagNo.isEmpty() ? QStringLiteral("사용안함") : DisplayTagNo(row.TagNo, row.TagDiv);
    case cxGoodName: return row.GoodName;
    case cxRCharge: return FormatAmount(row.Claim.RCharge);
    case cxIAmt: return FormatAmount(row.Claim.IAmt);
    case cxCliamAmt: return FormatAmount(row.Claim.ClaimAmt);
    case cxContent: return row.Claim.Content;
    default: return {};
    }
}

bool TClaimRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size())
        return false;
    TClaimRow &row = m_rows[index.row()];
    if (index.column() == cxCliamAmt) {
        // An empty cell is 0; "12,000" as typed or shown is 12000. Any other text, and an amount
        // beyond what the shop stores, is refused and the cell keeps its amount.
        const QString typed = value.toString().trimmed();
        const std::optional<qint64> amount =
            typed.isEmpty() ? std::optional<qint64>(0) : NumberEntry::InRange(typed, NumberRanges::kScreenAmount, QStringLiteral("사고처리금액"));
        if (!amount)
            return false;
        row.Claim.ClaimAmt = *amount;
    } else if (index.column() == cxContent) {
        // The reason is stored exactly as entered, without the trimming the amount gets.
        row.Claim.Content = value.toString();
    } else {
        return false;
    }
    // Reached only after a value was stored; a refused amount or a read-only column has returned
    // false before, so the view is not told of a change.
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags TClaimRowsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // These must be the same two columns that setData accepts, or a cell would open an editor
    // whose input is then refused.
    if (index.column() == cxCliamAmt || index.column() == cxContent)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TClaimRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumnCount)
        return QString::fromUtf8(kCaptions[section]);
    return {};
}

// Returns the position of the new row, which is the size before the append. Rows are only added at
// the end, so the index stays good for AddCharge until Clear.
int TClaimRowsModel::Append(const TClaimRow &row)
{
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.append(row);
    endInsertRows();
    return at;
}

void TClaimRowsModel::AddCharge(int row, qint64 rcharge, qint64 iamt)
{
    // An index outside the table is ignored without a message.
    if (row < 0 || row >= m_rows.size())
        return;
    // The amounts are added to, not replaced: a row with 5,000 received that gets 3,000 more shows
    // 8,000. ClaimAmt is left as it is.
    m_rows[row].Claim.RCharge += rcharge;
    m_rows[row].Claim.IAmt += iamt;
    emit dataChanged(index(row, cxRCharge), index(row, cxIAmt));
}

void TClaimRowsModel::Clear()
{
    // The reset tells the view to drop its state for the old rows. Indexes handed out by Append
    // before this no longer name the same garments.
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

TfClaimRegister::TfClaimRegister() : TVoDialog(QStringLiteral("fClaimRegister"), QStringLiteral("사고처리 등록"))
{
    fClaimRegister = this;
    pTitle->SetCaption(QStringLiteral("사고처리 등록"));
    m_rows = new TClaimRowsModel(this);
    cxTable01 = new QTableView(pClient);
    cxTable01->setObjectName(QStringLiteral("cxTable01"));
    cxTable01->setModel(m_rows);
    TGridCellDelegate *shared = AttachGridDrawing(cxTable01, false);
    // setItemDelegate does not take ownership or delete the delegate it replaces, so the shared
    // one is deleted by hand, and only after the new one is in place, so that the view never holds
    // a deleted delegate.
    cxTable01->setItemDelegate(new ClaimCellDelegate(cxTable01, m_rows));
    delete shared;
    cxTable01->verticalHeader()->hide();
    cxTable01->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    cxTable01->horizontalHeader()->setSectionsMovable(false);
    cxTable01->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double click is left out of the triggers because CellDblClick answers it with an on-screen
    // keyboard; with it, a cell editor would open as well.
    cxTable01->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    connect(cxTable01, &QTableView::doubleClicked, this, &TfClaimRegister::CellDblClick);

    btnOk = ShellButton(pBottom, QStringLiteral("btnOk"), QStringLiteral("저장"), Hex(0xEE5F5B), GetFontSize(13, 13, 15), true);
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    btnClose = ShellButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("닫기"), Hex(0x8A8E95), GetFontSize(13, 13, 15), true);
    btnClose->OnClick = [this](TVoButton *) {
        // While the claims are being stored the button does nothing, so the dialog cannot be
        // closed by it under a running transaction.
        if (!ARun)
            CloseWith(mrCancel);
    };
    TableClear();
    FormRealign();
}

TfClaimRegister::~TfClaimRegister()
{
    // Another instance may have registered itself since; its pointer is left alone.
    if (fClaimRegister == this)
        fClaimRegister = nullptr;
}

// Adds one garment and returns its row index for later SumCharge calls. The claim amount and
// reason are not set here, as the user enters them in the grid. LaundryIdx, LaundryProcIdx and the
// tag data are kept beside Claim, so InsertLaundryClaim does not pass them on.
int TfClaimRegister::AddTableData(const QString &AGoodName, const QString &ATagNo, const QString &ATagColor, qint64 ARCharge,
                                  qint64 AIAmt, int ATagDiv, qint64 ACustomerId, qint64 ALaundryIdx, qint64 ALaundryGoodIdx,
                                  qint64 ALaundryProcIdx)
{
    TClaimRow row;
    row.Claim.CustomerId = ACustomerId;
    row.Claim.LaundryGoodIdx = ALaundryGoodIdx;
    row.Claim.RCharge = ARCharge;
    row.Claim.IAmt = AIAmt;
    row.GoodName = AGoodName;
    row.TagNo = ATagNo;
    row.TagColor = ATagColor;
    row.TagDiv = ATagDiv;
    row.LaundryIdx = ALaundryIdx;
    row.LaundryProcIdx = ALaundryProcIdx;
    return m_rows->Append(row);
}

void TfClaimRegister::SumCharge(int ARecordIndex, qint64 ARCharge, qint64 AIAmt)
{
    m_rows->AddCharge(ARecordIndex, ARCharge, AIAmt);
}

void TfClaimRegister::TableClear()
{
    m_rows->Clear();
}

void TfClaimRegister::CellDblClick(const QModelIndex &index)
{
    if (ARun || !index.isValid())
        return;
    // An exception is logged here and goes no further, since this runs as a slot and Qt does not
    // support exceptions leaving one.
    try {
        // The answers go into the rows by the cell's index, never into a cell editor.
        if (index.column() == TClaimRowsModel::cxContent)
            EditCellOnKeyboard(cxTable01, index, imSHanguel);
        else if (index.column() == TClaimRowsModel::cxCliamAmt)
            EditCellOnNumberKeyboard(cxTable01, index, [](const QString &typed) -> std::optional<QVariant> { return QVariant(typed); });
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("TfClaimRegister"), QStringLiteral("CellDblClick"));
    }
}

void TfClaimRegister::btnOkClick()
{
    if (ARun)
        return;
    // An amount or reason still being typed in a cell counts.
    QWidget *editor = QApplication::focusWidget();
    // The focus widget is a cell editor only if it lies inside the table and is not the viewport,
    // which is also a child of the table.
    if (editor && cxTable01->isAncestorOf(editor) && editor != cxTable01->viewport()) {
        // The commit has to come first: it writes the text into the model through the delegate,
        // while closing the editor alone would discard it.
        emit cxTable01->itemDelegate()->commitData(editor);
        emit cxTable01->itemDelegate()->closeEditor(editor);
    }
    bool saved = false;
    {
        // The guard covers only the storing; its block ends before the success message and
        // CloseWith.
        RunGuard guard(ARun);
        ShowIngBox(QString());
        saved = InsertLaundryClaim();
        CloseIngBox();
    }
    if (!saved)
        return; // shown by the transaction; the rows stay for another try
    ShowCodeMessage(ErrorCode::Success, 0, 0);
    CloseWith(mrOk);
}

bool TfClaimRegister::InsertLaundryClaim()
{
    QList<TLaundryClaimLine> claims;
    // Takes each row in grid order, also one whose amount is still 0, and hands the whole list
    // over in one call.
    for (const TClaimRow &row : m_rows->Rows())
        claims.append(row.Claim);
    return TLaundryProcess().InsertLaundryClaim(claims);
}

void TfClaimRegister::FormRealign()
{
    const int points = GetFontSize(13, 13, 15);
    setFont(TextFont(QStringLiteral("맑은 고딕"), points));
    StyleTitleBand(pTitle, btnSysClose, kTitleColor, ScaleHeight(35));
    pTitle->SetBorderColor(kBorder);
    pClient->SetBorderColor(kBorder);
    pClient->SetPadding(QMargins(ScaleWidth(10), ScaleHeight(10), ScaleWidth(10), ScaleHeight(10)));
    pBottom->SetBorderColor(kBorder);
    pBottom->SetPadding(QMargins(ScaleWidth(10), ScaleHeight(10), ScaleWidth(10), ScaleHeight(10)));
    const int buttonHeight = ScaleHeight(40);
    // The bar is the button plus its padding: unscaled 40 + 10 + 10 = 60.
    pBottom->setFixedHeight(buttonHeight + pBottom->Padding().top() + pBottom->Padding().bottom());
    setFixedSize(ScaleWidth(884), ScaleHeight(460) + ScaleHeight(35));
    // The frame is laid out after the dialog's size is fixed and before the table is placed,
    // because the table takes its size from pClient.
    LayoutFrame(pTitle->height(), pBottom->height());

    const QMargins cp = pClient->Padding();
    cxTable01->setGeometry(cp.left(), cp.top(), pClient->width() - cp.left() - cp.right(),
                           pClient->height() - cp.top() - cp.bottom());
    cxTable01->horizontalHeader()->setFixedHeight(TGrid::GetHeaderHeight());
    cxTable01->verticalHeader()->setDefaultSectionSize(TGrid::GetRowHeight());
    int total = 0;
    // The widths are shares rather than pixels; they add up to 805.
    for (int w : kWidths)
        total += w;
    const int available = cxTable01->width() - 4;
    for (int c = 0; c < TClaimRowsModel::kColumnCount; ++c) {
        // Multiplying before dividing matters, as kWidths[c] / total alone would be 0. With 860
        // available the name column gets 170 * 860 / 805 = 181. No column becomes narrower than
        // 20.
        cxTable01->setColumnWidth(c, std::max(kWidths[c] * available / total, 20));
    }
    const QMargins bp = pBottom->Padding();
    const int buttonWidth = ScaleWidth(125);
    // The buttons are placed from the right edge: unscaled, at a width of 884, btnClose starts at
    // 884 - 10 - 125 = 749 and btnOk at 749 - 5 - 125 = 619.
    btnClose->setGeometry(width() - bp.right() - buttonWidth, bp.top(), buttonWidth, buttonHeight);
    btnOk->setGeometry(btnClose->x() - ScaleWidth(5) - buttonWidth, bp.top(), buttonWidth, buttonHeight);
    CentreOverReference(this);
}
