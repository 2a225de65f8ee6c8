#include "uGridExport.h"

#include "foundation/uErrorCode.h"
#include "foundation/uExcelWriter.h"
#include "foundation/uExportFolder.h"
#include "foundation/uGridValueRoles.h"
#include "foundation/uMessageBoxes.h"
#include "uGridView.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>
#include <QUrl>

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

bool isDateValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().isValid();
    case QMetaType::QDateTime: return value.toDateTime().isValid();
    case QMetaType::QTime: return value.toTime().isValid();
    default: return false;
    }
}

// A date or date-time as the database stores it ("2026-12-18", "2026-12-18 06:43:00.000").
QVariant storedDate(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})(?:[ T](\\d{2}:\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?)?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    const QDate date = QDate::fromString(match.captured(1), Qt::ISODate);
    if (!date.isValid())
        return {};
    if (match.captured(2).isEmpty())
        return date;
    const QTime time = QTime::fromString(match.captured(2) + u':' + (match.captured(3).isEmpty() ? QStringLiteral("00") : match.captured(3)),
                                         QStringLiteral("hh:mm:ss"))
                           .addMSecs(match.captured(4).isEmpty() ? 0 : match.captured(4).leftJustified(3, u'0').toInt());
    return time.isValid() ? QVariant(QDateTime(date, time)) : QVariant();
}

QString oneLine(QString text)
{
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    return text.replace(breaks, QStringLiteral(" ")).trimmed();
}

// The file list of the save dialog with its dates as a Korean shop reads them ("26. 12. 28. 오전
// 6:40"): the toolkit's file model writes them in the system's locale, whatever the program's.
class TKoreanFileDates : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        constexpr int kDateColumn = 3; // the file model's "Date Modified"
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != kDateColumn || !files)
            return QIdentityProxyModel::data(index, role);
        const QDateTime modified = files->lastModified(mapToSource(index));
        return modified.isValid() ? QLocale(QLocale::Korean, QLocale::SouthKorea).toString(modified, QLocale::ShortFormat)
                                  : QString();
    }
};

// The places of the dialog's side bar as wide as their names (the shop's export folder, "컴퓨터"),
// and the files' dates whole. Run once the dialog is shown: showing it lays out the splitter
// as the toolkit last kept it.
void widenPlacesAndDates(QFileDialog &dialog)
{
    if (auto *files = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        // The name takes what the size, kind and date leave.
        QHeaderView *header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    auto *sidebar = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    auto *splitter = dialog.findChild<QSplitter *>(QStringLiteral("splitter"));
    if (!sidebar || !splitter || splitter->count() < 2)
        return;
    const QFontMetrics metrics(sidebar->font());
    int widest = 0;
    for (int row = 0; row < sidebar->model()->rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(sidebar->model()->index(row, 0).data().toString()));
    // The icon, its gap, the item's margins, the frame and a scroll bar's room.
    const int width = widest + sidebar->iconSize().width() + 24 + 2 * sidebar->frameWidth()
                      + sidebar->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    sidebar->setMinimumWidth(width);
    const int total = std::max(splitter->width(), dialog.width());
    splitter->setSizes({width, std::max(total - width, width)});
}

// The shop's export folder, or the home folder when the shop folder takes no folder.
QString dialogFolder()
{
    const QString folder = ExportFolder::Proposed();
    return folder.isEmpty() ? QDir::homePath() : folder;
}

} // namespace

QString AskExcelFileName(QWidget *parent, const QString &proposedName)
{
    QString chosen;
    {
        // The widget dialog, the same on every desktop (and reachable by the screen tests).
        QFileDialog dialog(parent, QStringLiteral("엑셀저장"), dialogFolder(), QStringLiteral("Excel File (*.xlsx)"));
        dialog.setObjectName(QStringLiteral("dlgExcelSave"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("xlsx"));
        // The shop's export folder stays one click away when the dialog opens elsewhere; the
        // toolkit keeps the places between runs, so a folder gone from the disk is left out ("컴퓨터"
        // names no folder).
        QList<QUrl> places{QUrl(QStringLiteral("file:"))}; // "컴퓨터"
        for (const QUrl &place : dialog.sidebarUrls())
            if (!places.contains(place) && (place.toLocalFile().isEmpty() || QFileInfo(place.toLocalFile()).isDir()))
                places << place;
        const QUrl exportPlace = QUrl::fromLocalFile(ExportFolder::ShopExportFolder());
        if (QFileInfo(ExportFolder::ShopExportFolder()).isDir() && !places.contains(exportPlace))
            places << exportPlace;
        dialog.setSidebarUrls(places);
        dialog.setProxyModel(new TKoreanFileDates(&dialog));
        if (!proposedName.isEmpty())
            dialog.selectFile(ExcelWriter::XlsxFileName(proposedName));
        QTimer::singleShot(0, &dialog, [&dialog] { widenPlacesAndDates(dialog); });
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = ExcelWriter::XlsxFileName(dialog.selectedFiles().first());
    }
    // The window under the dialog is drawn again before the workbook is written and its
    // message shown, so the message never stands over a dialog already closed.
    if (QWidget *under = parent ? parent->window() : QApplication::activeWindow())
        under->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!chosen.isEmpty())
        ExportFolder::Remember(chosen);
    return chosen;
}

QVariant WorkbookCellValue(const QVariant &raw, const QString &shown)
{
    if (isDateValue(raw))
        return raw;
    // A check box: 1 ticked, 0 not, a number the sheet can count.
    if (raw.typeId() == QMetaType::Bool)
        return raw.toBool() ? 1 : 0;
    if (raw.typeId() == QMetaType::QString) {
        const QVariant date = storedDate(raw.toString());
        if (date.isValid())
            return date;
    }
    if (isShownNumber(raw, shown))
        return raw;
    if (shown.contains(u'\n') || shown.contains(u'\r')) {
        // A value the screen shows with a second line of its own: the value alone.
        const QString value = raw.typeId() == QMetaType::QString ? raw.toString().trimmed() : QString();
        if (!value.isEmpty() && !value.contains(u'\n') && shown.startsWith(value))
            return value;
        return oneLine(shown);
    }
    return shown;
}

QString ShownDateFormat(const QString &shown, const QVariant &value)
{
    static const QRegularExpression datePart(QStringLiteral("(\\d{2,4})([-./])\\d{1,2}\\2\\d{1,2}"));
    static const QRegularExpression timePart(QStringLiteral("\\d{1,2}:\\d{2}(:\\d{2})?"));
    QStringList parts;
    if (value.typeId() != QMetaType::QTime) {
        const QRegularExpressionMatch date = datePart.match(shown);
        if (date.hasMatch()) {
            const QString separator = date.captured(2);
            parts << (date.captured(1).size() == 4 ? QStringLiteral("yyyy") : QStringLiteral("yy")) + separator
                         + QStringLiteral("mm") + separator + QStringLiteral("dd");
        }
    }
    if (value.typeId() != QMetaType::QDate) {
        const QRegularExpressionMatch time = timePart.match(shown);
        if (time.hasMatch())
            parts << (time.captured(1).isEmpty() ? QStringLiteral("hh:mm") : QStringLiteral("hh:mm:ss"));
    }
    return parts.isEmpty() ? ExcelWriter::DefaultDateFormat(value) : parts.join(u' ');
}

void ExportGridToExcel(const QTableView *view, const QString &fileName, const QString &sheetName, const QSet<int> &skip,
                       const QStringList &bands, const QStringList &footer)
{
    const QAbstractItemModel *model = view->model();
    const QHeaderView *header = view->horizontalHeader();
    // Each shown column, and after it the column of its second part where the model names one.
    struct TSheetColumn
    {
        int Logical;
        bool SecondPart;
        bool HasSecondPart = false; // the column's second part follows it
    };
    QList<TSheetColumn> columns;
    QStringList captions;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (view->isColumnHidden(logical) || skip.contains(logical))
            continue;
        columns.append({logical, false});
        captions << model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        const QString second = model->headerData(logical, Qt::Horizontal, GridValueRole::SecondPart).toString();
        if (!second.isEmpty()) {
            columns.last().HasSecondPart = true;
            columns.append({logical, true});
            captions << second;
        }
    }
    // A column's number format where the model gives one (rates), else its dates' shown form.
    QStringList dateFormats(columns.size());
    for (int i = 0; i < columns.size(); ++i)
        if (!columns[i].SecondPart)
            dateFormats[i] = model->headerData(columns[i].Logical, Qt::Horizontal, GridValueRole::NumberFormat).toString();
    // The rows the first row of a merged run merges in each sheet column (0 inside a run): one
    // value a run, written once, as the grid shows it.
    const auto *grid = qobject_cast<const TGridView *>(view);
    const auto runLength = [&](int logical, int row) {
        return grid ? grid->MergedRunLength(logical, row) : view->rowSpan(row, logical);
    };
    QList<QList<int>> runs(columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        runs[i].fill(1, model->rowCount());
        for (int r = 0; r < model->rowCount();) {
            const int length = std::max(1, runLength(columns[i].Logical, r));
            for (int inside = 1; inside < length && r + inside < model->rowCount(); ++inside)
                runs[i][r + inside] = 0;
            runs[i][r] = std::min(length, int(model->rowCount()) - r);
            r += length;
        }
    }
    QList<QVariantList> rows;
    rows.reserve(model->rowCount());
    for (int r = 0; r < model->rowCount(); ++r) {
        QVariantList cells;
        for (int i = 0; i < columns.size(); ++i) {
            const QModelIndex index = model->index(r, columns[i].Logical);
            if (runs[i][r] == 0) {
                cells << QVariant();
                continue;
            }
            if (columns[i].SecondPart) {
                cells << model->data(index, GridValueRole::SecondPart);
                continue;
            }
            const QString shown = model->data(index, Qt::DisplayRole).toString();
            QVariant raw = model->data(index, GridValueRole::WorkbookValue);
            if (!raw.isValid())
                raw = model->data(index, Qt::EditRole);
            // A text with its second part in a column of its own is its value alone, whatever
            // the screen shows with it ("[4] 정민재" is 정민재).
            const QVariant value = columns[i].HasSecondPart && raw.typeId() == QMetaType::QString
                                       ? QVariant(raw.toString().trimmed())
                                       : WorkbookCellValue(raw, shown);
            if (isDateValue(value) && dateFormats[i].isEmpty())
                dateFormats[i] = ShownDateFormat(shown, value);
            cells << value;
        }
        rows << cells;
    }
    if (!footer.isEmpty()) {
        QVariantList cells;
        for (const TSheetColumn &column : columns) {
            const QString text = column.SecondPart ? QString() : footer.value(column.Logical);
            QString digits = text;
            digits.remove(u',');
            bool number = false;
            const qlonglong value = digits.toLongLong(&number);
            cells << (number ? QVariant(value) : QVariant(text));
        }
        rows << cells;
    }
    QList<ExcelWriter::TExcelMerge> merges;
    int firstRow = 1; // the sheet's row of the grid's first row
    if (!bands.isEmpty()) {
        QStringList over;
        for (const TSheetColumn &column : columns)
            over << (column.SecondPart ? QString() : bands.value(column.Logical));
        // A band over several columns is one cell over them, as the grid draws it.
        for (int c = 0; c < over.size();) {
            int end = c + 1;
            while (!over[c].isEmpty() && end < over.size() && over[end] == over[c])
                ++end;
            if (end - c > 1)
                merges.append({0, c, 0, end - 1});
            c = end;
        }
        rows.prepend(QVariantList(captions.cbegin(), captions.cend()));
        captions = over;
        firstRow = 2;
    }
    for (int i = 0; i < columns.size(); ++i)
        for (int r = 0; r < runs[i].size(); ++r)
            if (runs[i][r] > 1)
                merges.append({firstRow + r, i, firstRow + r + runs[i][r] - 1, i});
    ExcelWriter::Write(fileName, sheetName, captions, rows, dateFormats, merges);
}

bool ExportGridWithNotice(const QTableView *view, const QString &fileName, const QString &sheetName,
                          const QString &unit, const QString &routine)
{
    try {
        ExportGridToExcel(view, fileName, sheetName);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, unit, routine, 0, e);
        return false;
    }
    ShowMessage(gCodes.GetCodeName(ErrorCode::Success) + QStringLiteral("\\n파일저장위치:\\n") + fileName, 0);
    return true;
}
