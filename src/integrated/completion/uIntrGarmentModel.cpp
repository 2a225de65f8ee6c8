/*
 * Describes the columns of the completion screen's grids and adapts the laundry garment grid to
 * them. Both constructors build their column list through ColumnSpec from the one table kColumns,
 * so a column has the same name, caption and field in whichever tab shows it. Rows, choice and
 * merging belong to the base class TLaundryGarmentModel: FindSearchText changes the choice there,
 * and ChosenGarments and ChosenReceptions read it back as plain numbers.
 */
#include "uIntrGarmentModel.h"

namespace {

struct ColumnLook
{
    const char *name;
    const char *caption;
    TGarmentField field;
};

// Indexed by the enum Column, so the entries must stand in the enum's order: cxTagNo has the value
// 5 and finds "택번호" at index 5. A new column needs its entry at the same place in both.
const ColumnLook kColumns[TIntrGarmentModel::kColumnCount] = {
    {"cxSeq", "순번", TGarmentField::Seq},
    {"cxRecvTime", "접수일자", TGarmentField::RecvTime},
    {"cxOutScheduleDate", "출고예정", TGarmentField::OutScheduleDate},
    {"cxCompleteTime", "완성일자", TGarmentField::CompletionTime},
    {"cxCustomerName", "고객명", TGarmentField::CustomerName},
    {"cxTagNo", "택번호", TGarmentField::TagNo},
    {"cxGoodName", "상품명", TGarmentField::GoodName},
    {"cxProcName", "처리내용", TGarmentField::ProcName},
    {"cxRCharge", "접수금액", TGarmentField::RCharge},
    {"cxDCharge", "할인금액", TGarmentField::DCharge},
    {"cxVat", "부가세", TGarmentField::Vat},
    {"cxIAmt", "입금액", TGarmentField::IAmt},
    {"cxCount", "수량", TGarmentField::Count},
    {"cxColorRgb", "색상", TGarmentField::ColorRgb},
    {"cxPatternName", "무늬", TGarmentField::PatternName},
    {"cxBrandName", "브랜드", TGarmentField::BrandName},
    {"cxRemarkName", "특이사항", TGarmentField::RemarkName},
    {"cxWadrobeNo", "옷장번호", TGarmentField::WardrobeNo},
    {"cxLaundryIdx", "접수번호", TGarmentField::LaundryIdx},
};

QList<TGarmentColumn> allColumns()
{
    QList<TGarmentColumn> columns;
    for (int c = 0; c < TIntrGarmentModel::kColumnCount; ++c)
        columns.append(TIntrGarmentModel::ColumnSpec(c));
    return columns;
}

QList<TGarmentColumn> shownColumns(const QList<TIntrGridColumn> &shown, bool wide)
{
    QList<TGarmentColumn> columns;
    for (const TIntrGridColumn &c : shown) {
        // A design width of 0 falls back to 64, the default of ColumnSpec too: {0, 88} gives 64 in
        // the normal design and 88 in the wide one.
        const int width = wide ? c.WideWidth : c.NormalWidth;
        columns.append(TIntrGarmentModel::ColumnSpec(c.Column, width > 0 ? width : 64));
    }
    return columns;
}

} // namespace

qint64 IntrReceptionNumber(const QString &text)
{
    return TLaundryGarmentModel::ReceptionNumber(text);
}

TIntrGarmentModel::TIntrGarmentModel(QObject *parent) : TLaundryGarmentModel(allColumns(), parent) {}

TIntrGarmentModel::TIntrGarmentModel(const QList<TIntrGridColumn> &shown, bool wide, QObject *parent)
    : TLaundryGarmentModel(shownColumns(shown, wide), parent)
{
}

TGarmentColumn TIntrGarmentModel::ColumnSpec(int column, int width)
{
    // The column indexes the table directly, so callers must pass a value from 0 to kColumnCount -
    // 1.
    const ColumnLook &look = kColumns[column];
    TGarmentColumn spec{QString::fromLatin1(look.name), QString::fromUtf8(look.caption), look.field};
    spec.Width = width;
    switch (column) {
    case cxRecvTime:
    case cxCustomerName:
    case cxLaundryIdx: spec.Group = TGarmentGroup::Reception; break;
    default: spec.Group = TGarmentGroup::Garment; break;
    }
    // A garment with two service lines fills two rows. Service name and amounts belong to the
    // single line and stay apart, while the other cells may merge.
    switch (column) {
    case cxProcName:
    case cxRCharge:
    case cxDCharge:
    case cxVat:
    case cxIAmt: spec.Merged = false; break;
    default: spec.Merged = true; break;
    }
    // The texts of the screen read from the left.
    switch (column) {
    case cxGoodName:
    case cxProcName:
    case cxPatternName:
    case cxBrandName:
    case cxRemarkName:
    case cxTagNo: spec.Alignment = Qt::AlignLeft | Qt::AlignVCenter; break;
    default: break;
    }
    return spec;
}

int TIntrGarmentModel::ShownColumn(int column) const
{
    // The lookup goes by name because a tab's position differs from the enum value: cxCustomerName
    // is 4 in the enum but stands at 3 in the due-date tab.
    return column >= 0 && column < kColumnCount ? ColumnOf(QString::fromLatin1(kColumns[column].name)) : -1;
}

TIntrFound TIntrGarmentModel::FindSearchText(const QString &text, int searchKind)
{
    if (searchKind != skLaundryIdx)
        return FindInGrid(text, skTagNo);
    TIntrFound found;
    QString search = text;
    search.remove(u'-');
    const qint64 number = IntrReceptionNumber(search);
    // The toggle needs a column of the reception group to act on the whole reception; either of
    // these two will do, whichever the tab shows.
    const int column = ColumnOf(TGarmentField::RecvTime) >= 0 ? ColumnOf(TGarmentField::RecvTime)
                                                               : ColumnOf(TGarmentField::LaundryIdx);
    // Only the first row of the reception is toggled, as that covers its other rows; going on
    // would toggle the same reception again for each further row.
    for (int i = 0; i < RowCount(); ++i)
        if (Row(i).LaundryIdx == number) {
            // A second scan of the same number gives the reception back.
            ToggleGroupChoice(i, column, false);
            found.FoundRow = i;
            break;
        }
    return found;
}

QList<TIntrChosenGarment> TIntrGarmentModel::ChosenGarments() const
{
    QList<TIntrChosenGarment> garments;
    for (const int row : ChosenGarmentRows())
        garments.append({Row(row).LaundryGoodIdx, Row(row).CustomerId});
    return garments;
}

QList<QPair<qint64, qint64>> TIntrGarmentModel::ChosenReceptions() const
{
    QList<QPair<qint64, qint64>> receptions;
    for (const int row : ChosenReceptionRows())
        receptions.append({Row(row).LaundryIdx, Row(row).CustomerId});
    return receptions;
}
