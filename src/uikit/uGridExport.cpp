#include "uGridExport.h"

#include "foundation/uExcelWriter.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTableView>

namespace {

// A number that the cell shows as a number ("1,500", "10 %"); a code shown by its name stays text.
bool isShownNumber(const QVariant &raw, QString shown)
{
    if (raw.typeId() != QMetaType::Int && raw.typeId() != QMetaType::LongLong && raw.typeId() != QMetaType::Double)
        return false;
    shown.remove(u',');
    shown.remove(u'%');
    bool ok = false;
    shown.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

QString AskExcelFileName(QWidget *parent, const QString &proposedName)
{
    // The widget dialog, the same on every desktop (and reachable by the screen tests).
    QFileDialog dialog(parent, QStringLiteral("엑셀저장"), QString(), QStringLiteral("Excel File (*.xlsx)"));
    dialog.setObjectName(QStringLiteral("dlgExcelSave"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    if (!proposedName.isEmpty())
        dialog.selectFile(ExcelWriter::XlsxFileName(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return ExcelWriter::XlsxFileName(dialog.selectedFiles().first());
}

void ExportGridToExcel(const QTableView *view, const QString &fileName, const QString &sheetName, const QSet<int> &skip,
                       const QStringList &bands, const QStringList &footer)
{
    const QAbstractItemModel *model = view->model();
    const QHeaderView *header = view->horizontalHeader();
    QList<int> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!view->isColumnHidden(logical) && !skip.contains(logical))
            columns.append(logical);
    }
    QStringList captions;
    for (const int c : columns)
        captions << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QList<QVariantList> rows;
    rows.reserve(model->rowCount());
    for (int r = 0; r < model->rowCount(); ++r) {
        QVariantList cells;
        for (const int c : columns) {
            const QModelIndex index = model->index(r, c);
            const QVariant raw = model->data(index, Qt::EditRole);
            const QString shown = model->data(index, Qt::DisplayRole).toString();
            cells << (isShownNumber(raw, shown) ? raw : QVariant(shown));
        }
        rows << cells;
    }
    if (!footer.isEmpty()) {
        QVariantList cells;
        for (const int c : columns) {
            const QString text = footer.value(c);
            QString digits = text;
            digits.remove(u',');
            bool number = false;
            const qlonglong value = digits.toLongLong(&number);
            cells << (number ? QVariant(value) : QVariant(text));
        }
        rows << cells;
    }
    if (!bands.isEmpty()) {
        QStringList over;
        for (const int c : columns)
            over << bands.value(c);
        rows.prepend(QVariantList(captions.cbegin(), captions.cend()));
        captions = over;
    }
    ExcelWriter::Write(fileName, sheetName, captions, rows);
}
