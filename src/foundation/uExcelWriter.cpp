/*
 * Turns lists and placed cells into .xlsx workbooks through a writer that is loaded from a module
 * of its own. Write and WriteCells both get their workbook from OpenWorkbook, which wraps the
 * module's writer in TSheetValues, so that texts and numbers are made fit for a sheet on their way
 * through. Both register each distinct look once with AddFormat, pass the returned number along
 * with the cells, set the column widths gathered on the way and end in CloseWorkbook, which
 * reports a failed save. Format numbers belong to the workbook that gave them and are cached for
 * one call only.
 */
#include "uExcelWriter.h"

#include "uModuleEntry.h"
#include "uTolviaError.h"
#include "uWorkbookModule.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// An invalid date or time counts as no date, so Write sends it on to its text branch instead of
// handing the writer a date without a day.
bool isDate(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().isValid();
    case QMetaType::QDateTime: return value.toDateTime().isValid();
    case QMetaType::QTime: return value.toTime().isValid();
    default: return false;
    }
}

// The date as the sheet keeps it; a time alone is a time of day 1900-01-00.
TWorkbookDateTime sheetDateTime(const QVariant &value)
{
    // A time alone leaves the date invalid, so Year, Month and Day keep the defaults of
    // TWorkbookDateTime; a date alone is set to midnight.
    const QDate date = value.typeId() == QMetaType::QTime ? QDate() : value.toDateTime().date();
    const QTime time = value.typeId() == QMetaType::QDate ? QTime(0, 0) : value.typeId() == QMetaType::QTime ? value.toTime() : value.toDateTime().time();
    TWorkbookDateTime at;
    if (date.isValid()) {
        at.Year = date.year();
        at.Month = date.month();
        at.Day = date.day();
    }
    at.Hour = time.hour();
    at.Minute = time.minute();
    // The milliseconds become a fraction of the second: 15 s and 250 ms give 15.25.
    at.Second = time.second() + time.msec() / 1000.0;
    return at;
}

// Goes by the type the value is stored as, not by what it could be converted to: a string of
// digits stays text and keeps its leading zeros, and a bool is text as well.
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Sheet names may not hold []:*?/\ nor a character XML does not allow, may not start or end
// with an apostrophe, and are at most 31 characters long.
QByteArray sheetTitle(const QString &name)
{
    QString title;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const qsizetype units = ExcelWriter::XmlCharUnits(name, i);
        if (units == 0 || QStringView(u"[]:*?/\\").contains(name.at(i)))
            continue;
        // The length counts UTF-16 units, and a pair that would pass 31 is left out whole: at 30
        // units a two-unit character ends the title instead of being split.
        if (title.size() + units > 31)
            break;
        title += name.mid(i, units);
        i += units - 1;
    }
    title = title.trimmed();
    // Removing an apostrophe can bare a blank, and trimming can bare another apostrophe, so both
    // are repeated until neither end has one. The title only gets shorter here, so the limit of 31
    // still holds.
    while (title.startsWith(u'\'') || title.endsWith(u'\''))
        title = (title.startsWith(u'\'') ? title.mid(1) : title.chopped(1)).trimmed();
    return (title.isEmpty() ? QStringLiteral("Sheet1") : title).toUtf8();
}

// The writer every workbook is written through: each text and number made one a sheet holds
// (ExcelWriter::CellText; a number that is not finite an empty cell) before the module writes it.
class TSheetValues final : public TWorkbook
{
public:
    explicit TSheetValues(std::unique_ptr<TWorkbook> writer) : m_writer(std::move(writer)) {}
    int AddFormat(const TWorkbookFormat &format) override { return m_writer->AddFormat(format); }
    void WriteText(int row, int column, const QByteArray &utf8, int format) override
    {
        // Ordinary texts go straight to the writer; only one that CellText might change pays for
        // the conversion to QString and back.
        if (!needsCare(utf8)) {
            m_writer->WriteText(row, column, utf8, format);
            return;
        }
        m_writer->WriteText(row, column, ExcelWriter::CellText(QString::fromUtf8(utf8)).toUtf8(), format);
    }
    void WriteNumber(int row, int column, double value, int format) override
    {
        if (std::isfinite(value))
            m_writer->WriteNumber(row, column, value, format);
        else
            m_writer->WriteText(row, column, QByteArray(), format);
    }
    void WriteDateTime(int row, int column, const TWorkbookDateTime &at, int format) override
    {
        m_writer->WriteDateTime(row, column, at, format);
    }
    void SetColumnWidth(int column, double width) override { m_writer->SetColumnWidth(column, width); }
    void MergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn, int format) override
    {
        m_writer->MergeCells(firstRow, firstColumn, lastRow, lastColumn, format);
    }
    bool Close(QString &why) override { return m_writer->Close(why); }

private:
    // Whether the text may hold anything CellText changes: a control byte (a carriage return
    // among them), an underscore (of "_xHHHH_"), the bytes of U+FFFE and U+FFFF, or more bytes
    // than the cell limit in characters.
    static bool needsCare(const QByteArray &utf8)
    {
        // A text never has more UTF-16 units than UTF-8 bytes, so one that passes this test cannot
        // be over the cell limit. The reverse is only a suspicion: 12000 Hangul syllables are
        // 36000 bytes, go through CellText and come back unchanged.
        if (utf8.size() > ExcelWriter::kCellTextLimit)
            return true;
        for (qsizetype i = 0; i < utf8.size(); ++i) {
            const uchar c = uchar(utf8.at(i));
            // 0xEF leads the bytes of U+F000 to U+FFFF, so more is caught than the two forbidden
            // characters, which costs only time. Hangul syllables start with 0xEA to 0xED and do
            // not trigger it. A character that CellText newly changes must be added here too, or
            // it would slip past.
            if ((c < 0x20 && c != '\t' && c != '\n') || c == '_' || c == 0xEF)
                return true;
        }
        return false;
    }

    std::unique_ptr<TWorkbook> m_writer;
};

} // namespace

TCreateWorkbook WorkbookModuleEntry()
{
    // The static keeps the first answer for the rest of the run, an empty one included, so a
    // writer that was not found is not looked for again.
    static const auto entry = LoadTypedModuleEntry<TCreateWorkbook>(
        "libtolvia_workbook.so", TOLVIA_WORKBOOK_MODULE_BUILT, TOLVIA_WORKBOOK_ENTRY, QStringLiteral("ExcelWriter"));
    return entry;
}

namespace ExcelWriter {

std::unique_ptr<TWorkbook> OpenWorkbook(const QString &fileName, const QByteArray &sheetTitle)
{
    const TCreateWorkbook create = WorkbookModuleEntry();
    if (!create)
        throw TolviaError(QStringLiteral("The workbook %1 could not be made: the workbook writer is not installed.")
                              .arg(fileName));
    // An empty title is passed on as it is, while one made up solely of forbidden characters
    // becomes "Sheet1". Titles from Write and WriteCells are already cleaned, and a second pass
    // leaves them as they are. The leading :: is needed because the parameter hides the function
    // of the same name.
    const QByteArray title = sheetTitle.isEmpty() ? QByteArray() : ::sheetTitle(QString::fromUtf8(sheetTitle));
    // The module returns a bare pointer, which is owned from here on and then handed to the
    // wrapper.
    std::unique_ptr<TWorkbook> workbook(create(QFile::encodeName(fileName), title));
    if (!workbook)
        throw TolviaError(QStringLiteral("The workbook %1 could not be made.").arg(fileName));
    return std::make_unique<TSheetValues>(std::move(workbook));
}

// `at` must lie inside the text. A caller steps by the returned units, so it lands on a low
// surrogate only when that has no high one before it, which is why such a unit gives 0.
qsizetype XmlCharUnits(const QString &text, qsizetype at)
{
    const char16_t c = text.at(at).unicode();
    if (QChar::isHighSurrogate(c))
        return at + 1 < text.size() && text.at(at + 1).isLowSurrogate() ? 2 : 0;
    if (QChar::isLowSurrogate(c))
        return 0;
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r' ? 1 : 0;
    return c == 0xFFFE || c == 0xFFFF ? 0 : 1;
}

namespace {

// The format reads "_xHHHH_" as the character HHHH; a text holding those letters itself writes
// its underscore so ("_x005F_").
const QRegularExpression &escapeLike()
{
    // The lookahead matches the underscore alone and leaves the rest to be searched again, so one
    // underscore can close one escape and open the next: "_x0041_x0042_" has two matches and is
    // written "_x005F_x0041_x005F_x0042_".
    static const QRegularExpression pattern(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    return pattern;
}

qsizetype escapedSize(const QString &text)
{
    qsizetype size = text.size();
    // Seven characters take the place of one underscore, so each match adds six: the 13 characters
    // of "_x0041_x0042_" count 25.
    for (auto it = escapeLike().globalMatch(text); it.hasNext(); it.next())
        size += 6;
    return size;
}

} // namespace

// Works in three steps whose order matters: forbidden characters are replaced first, the cleaned
// text is cut to the limit next, and the underscores are escaped last. The cut can therefore rely
// on whole surrogate pairs, and the length it measures is the one finally written.
QString CellText(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A cell breaks its lines with a line feed alone. The writer would keep a carriage return
        // as "_x000D_", whose underscore joins the letters before it into an escape of their own.
        if (text.at(i) == u'\r') {
            clean += u'\n';
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            continue;
        }
        const qsizetype units = XmlCharUnits(text, i);
        if (units == 0) {
            clean += QChar(QChar::ReplacementCharacter);
            continue;
        }
        clean += QStringView(text).mid(i, units);
        i += units - 1;
    }
    // The writer takes at most kCellTextLimit characters as it writes them, escapes included. A
    // longer text is cut before it is escaped, so the cut never falls inside an escape, at the
    // longest whole characters that fit with the mark; the mark is no underscore, so what ends
    // before it forms no escape.
    if (escapedSize(clean) > kCellTextLimit) {
        const auto fits = [&clean](qsizetype keep) { return escapedSize(clean.left(keep)) + 1 <= kCellTextLimit; };
        const auto whole = [&clean](qsizetype keep) { return keep > 0 && clean.at(keep - 1).isHighSurrogate() ? keep - 1 : keep; };
        // Starts one below the limit to leave room for the mark; whole steps back by one when the
        // cut would part a surrogate pair.
        qsizetype keep = whole(std::min<qsizetype>(clean.size(), kCellTextLimit - 1));
        // Each round drops as many characters as the written form is too long, at least one, so
        // the loop ends. With many escapes it overshoots: for "_x0041" repeated without end, 32766
        // characters would be written as 65526, so keep falls at once to 6.
        while (!fits(keep))
            keep = whole(keep - (escapedSize(clean.left(keep)) + 1 - kCellTextLimit));
        // Dropping an escape frees more than the characters it takes: take back what still fits.
        for (;;) {
            // keep stays below the size of the text, since the whole text was found too long and
            // can never fit with the mark; reading the character at keep is therefore in range. In
            // the example above keep grows from 6 back to 16386, which with 2730 escapes and the
            // mark makes exactly 32767.
            const qsizetype next = keep + (clean.at(keep).isHighSurrogate() ? 2 : 1);
            if (!fits(next))
                break;
            keep = next;
        }
        clean = clean.left(keep) + kCutMark;
    }
    return clean.replace(escapeLike(), QStringLiteral("_x005F_"));
}

// Takes the workbook over, so it is destroyed on return whether or not the save worked. The
// pointer must not be null.
void CloseWorkbook(std::unique_ptr<TWorkbook> workbook, const QString &fileName)
{
    QString why;
    if (!workbook->Close(why))
        throw TolviaError(QStringLiteral("The workbook %1 could not be written: %2").arg(fileName, why));
}

// Just these two endings are replaced; another one is kept as part of the name, so "list.XLS"
// becomes "list.xlsx" and "list.csv" becomes "list.csv.xlsx".
QString XlsxFileName(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return fileName.chopped(5) + QStringLiteral(".xlsx");
    if (fileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return fileName.chopped(4) + QStringLiteral(".xlsx");
    return fileName + QStringLiteral(".xlsx");
}

QString DefaultDateFormat(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QTime: return QStringLiteral("hh:mm");
    case QMetaType::QDateTime: return QStringLiteral("yyyy-mm-dd hh:mm");
    default: return QStringLiteral("yyyy-mm-dd");
    }
}

void Write(const QString &fileName, const QString &sheetName, const QStringList &header, const QList<QVariantList> &rows,
           const QStringList &dateFormats, const QList<TExcelMerge> &merges)
{
    std::unique_ptr<TWorkbook> workbook = OpenWorkbook(fileName, sheetTitle(sheetName));
    // A merged cell's value stands centred in it, as the grid shows a merged run.
    QSet<QPair<int, int>> mergeStarts;
    for (const TExcelMerge &merge : merges)
        mergeStarts.insert({merge.FirstRow, merge.FirstColumn});
    // A cell that starts a merge is centred both ways; the place decides that, not the value, so
    // texts, numbers and dates all get it.
    const auto looks = [&](bool bold, const QString &pattern, int row, int column) {
        TWorkbookFormat look;
        look.Bold = bold;
        look.NumberFormat = pattern.toUtf8();
        if (mergeStarts.contains({row, column})) {
            look.Align = TWorkbookFormat::TAlign::Centre;
            look.VCentre = true;
        }
        return look;
    };
    QHash<QString, int> formatOf;
    const auto formatAt = [&](bool bold, const QString &pattern, int row, int column) {
        const TWorkbookFormat look = looks(bold, pattern, row, column);
        // The pattern is filled in last, so that a percent sign in it, as in "#,##0%", is not
        // taken for a place marker by a later arg. VCentre stands for Align too, as the two are
        // set together.
        const QString key = QStringLiteral("%1|%2|%3").arg(look.Bold).arg(look.VCentre).arg(pattern);
        auto known = formatOf.constFind(key);
        if (known == formatOf.cend())
            known = formatOf.insert(key, workbook->AddFormat(look));
        return known.value();
    };
    // The merges are laid down before the values, so the first cell's own value and format are
    // written after the merge. A merge starting in row 0 is bold like the header.
    for (const TExcelMerge &merge : merges)
        workbook->MergeCells(merge.FirstRow, merge.FirstColumn, merge.LastRow, merge.LastColumn,
                             formatAt(merge.FirstRow == 0, QString(), merge.FirstRow, merge.FirstColumn));
    QList<int> widths(header.size(), 8);
    // Widths are kept only for columns that have a header. A text asks for two units per
    // character, between 8 and 60: five characters give 10, three stay at 8.
    const auto text = [&](int row, int column, const QString &value, bool bold) {
        const bool plain = !bold && !mergeStarts.contains({row, column});
        workbook->WriteText(row, column, value.toUtf8(), plain ? -1 : formatAt(bold, QString(), row, column));
        if (column < widths.size())
            widths[column] = std::max(widths[column], int(std::min<qsizetype>(value.size() * 2, 60)));
    };
    const auto number = [&](int row, int column, const QVariant &value) {
        // value() gives an empty pattern for a column past the end of the list, so a short or
        // empty dateFormats is allowed. Numbers do not widen their column.
        const QString pattern = dateFormats.value(column);
        const bool plain = pattern.isEmpty() && !mergeStarts.contains({row, column});
        workbook->WriteNumber(row, column, value.toDouble(), plain ? -1 : formatAt(false, pattern, row, column));
    };
    const auto date = [&](int row, int column, const QVariant &value) {
        // at() is reached only when value() found a pattern, so the index is in range. The width
        // follows the pattern and not the date: "yyyy-mm-dd" asks for 12.
        const QString pattern = dateFormats.value(column).isEmpty() ? DefaultDateFormat(value) : dateFormats.at(column);
        workbook->WriteDateTime(row, column, sheetDateTime(value), formatAt(false, pattern, row, column));
        if (column < widths.size())
            widths[column] = std::max(widths[column], int(std::min<qsizetype>(pattern.size() + 2, 60)));
    };
    for (int c = 0; c < header.size(); ++c)
        text(0, c, header.at(c), true);
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList &row = rows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            const QVariant &value = row.at(c);
            // A null value writes nothing at all, which keeps a merged or blank cell free of an
            // empty text.
            if (value.isNull())
                continue;
            // Row r of the list goes to sheet row r + 1, below the header.
            if (isNumber(value))
                number(r + 1, c, value);
            else if (isDate(value))
                date(r + 1, c, value);
            else
                text(r + 1, c, value.toString(), false);
        }
    }
    for (int c = 0; c < widths.size(); ++c)
        workbook->SetColumnWidth(c, widths[c]);
    // The lambdas above hold a reference to workbook, which is empty after this move, so none of
    // them may be called later.
    CloseWorkbook(std::move(workbook), fileName);
}

// Differs from Write in that a date is written as its text, and a null value still writes an empty
// text, so the cell gets its format and border.
void WriteCells(const QString &fileName, const QString &sheetName, const QList<TExcelCell> &cells)
{
    std::unique_ptr<TWorkbook> workbook = OpenWorkbook(fileName, sheetTitle(sheetName));
    QHash<QString, int> formats;
    const auto formatOf = [&](const TExcelCell &cell) {
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(int(cell.Align)).arg(cell.VCentre).arg(cell.NumberFormat).arg(cell.Border);
        const auto known = formats.constFind(key);
        if (known != formats.cend())
            return known.value();
        TWorkbookFormat look;
        // The cast needs TExcelAlign and TAlign to list their values in the same order; a change
        // to one has to be made in the other.
        look.Align = TWorkbookFormat::TAlign(int(cell.Align));
        look.VCentre = cell.VCentre;
        look.NumberFormat = cell.NumberFormat.toUtf8();
        look.Border = cell.Border;
        // Wrapping is the same for every cell and therefore not part of the key; a look that
        // starts to vary must be added to the key, or cells would share the wrong format.
        look.Wrap = true;
        const int format = workbook->AddFormat(look);
        formats.insert(key, format);
        return format;
    };
    QHash<int, int> widths;
    for (const TExcelCell &cell : cells) {
        const int format = formatOf(cell);
        QString shown;
        if (isNumber(cell.Value)) {
            const double number = cell.Value.toDouble();
            workbook->WriteNumber(cell.Row, cell.Column, number, format);
            // The three blanks leave room for what the number format adds: 1234567 asks for 7 + 3
            // + 2 = 12, enough for "1,234,567". A number that is not finite leaves shown empty,
            // and the width stays at its minimum.
            if (std::isfinite(number))
                shown = QString::number(cell.Value.toLongLong()) + QStringLiteral("   ");
        } else {
            shown = cell.Value.toString();
            workbook->WriteText(cell.Row, cell.Column, shown.toUtf8(), format);
        }
        // The width the longest line needs: a Hangul character takes about two digits' room.
        int need = 8;
        // Each line is measured by itself, as the cell wraps: "세탁 3" counts 2 + 2 + 1 + 1 = 6 and
        // asks for 8.
        for (const QString &line : shown.split(QRegularExpression(QStringLiteral("[\\r\\n]+")))) {
            int units = 0;
            for (const QChar c : line)
                units += c.unicode() >= 0x1100 ? 2 : 1;
            need = std::max(need, units + 2);
        }
        // A column only grows as its cells come in, whatever their order, and stops at 60, beyond
        // which the text wraps.
        widths[cell.Column] = std::min(60, std::max(widths.value(cell.Column, 8), need));
    }
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        workbook->SetColumnWidth(it.key(), it.value());
    CloseWorkbook(std::move(workbook), fileName);
}

} // namespace ExcelWriter
