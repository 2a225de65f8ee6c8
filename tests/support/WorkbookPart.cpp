/*
 * Reads an .xlsx workbook by having the unzip program print single archive members, then walks
 * their XML with a stream reader. The WorkbookSheet constructor does all the reading: shared
 * strings and style formats come first, because the sheet's cells refer to both by position, and
 * the cells are then gathered in a hash keyed by reference such as "B3". The lookups afterwards
 * use only that hash and never go back to the file.
 */
#include "WorkbookPart.h"

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

QString WorkbookPart(const QString &file, const QString &part)
{
    // The unzip program has to be on the PATH. One that cannot start, takes over ten seconds or
    // exits with an error, as for a part not in the archive, ends in the same empty string.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    if (!unzip.waitForFinished(10000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0)
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

namespace {

// The texts of the shared strings, in their order.
QStringList sharedStrings(const QString &file)
{
    QStringList strings;
    // Cells name a string by its position, so an entry is added at each closing si even when it
    // holds no text. An entry split into several t runs is joined into one string.
    QXmlStreamReader xml(WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            current.clear();
        else if (xml.isStartElement() && xml.name() == u"t")
            current += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == u"si")
            strings << current;
    }
    return strings;
}

// The number format of each cell style, by the style's number.
QStringList styleFormats(const QString &file)
{
    // The formats a workbook names by number alone.
    QHash<int, QString> formats{{1, QStringLiteral("0")},       {2, QStringLiteral("0.00")},  {3, QStringLiteral("#,##0")},
                                {4, QStringLiteral("#,##0.00")}, {9, QStringLiteral("0%")},    {10, QStringLiteral("0.00%")},
                                {49, QStringLiteral("@")}};
    QStringList styles;
    QXmlStreamReader xml(WorkbookPart(file, QStringLiteral("xl/styles.xml")));
    // Only the xf elements inside cellXfs are what a cell's style number counts; the same element
    // name also occurs in cellStyleXfs, and taking those in would shift every number.
    bool inCellStyles = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numFmt")
            formats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(), xml.attributes().value(QLatin1String("formatCode")).toString());
        else if (xml.isStartElement() && xml.name() == u"cellXfs")
            inCellStyles = true;
        else if (xml.isEndElement() && xml.name() == u"cellXfs")
            inCellStyles = false;
        else if (inCellStyles && xml.isStartElement() && xml.name() == u"xf")
            styles << formats.value(xml.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    // A format number not in the table gives an empty string but still takes its place, so later
    // styles keep their positions.
    return styles;
}

} // namespace

WorkbookSheet::WorkbookSheet(const QString &file)
{
    const QStringList strings = sharedStrings(file);
    const QStringList styles = styleFormats(file);
    QXmlStreamReader xml(WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    Cell cell;
    static const QRegularExpression rowOf(QStringLiteral("\\d+$"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"c") {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            type = xml.attributes().value(QLatin1String("t")).toString();
            cell = Cell();
            // A cell without an s attribute converts to 0 and so takes the first style.
            cell.Format = styles.value(xml.attributes().value(QLatin1String("s")).toInt());
        } else if (xml.isStartElement() && xml.name() == u"v") {
            const QString v = xml.readElementText();
            if (type == u"s") {
                cell.Text = strings.value(v.toInt());
            } else if (type == u"str" || type == u"b") {
                cell.Text = v;
            } else {
                cell.Text = v;
                cell.IsNumber = true;
                cell.Value = v.toDouble();
            }
        } else if (xml.isStartElement() && xml.name() == u"t" && type == u"inlineStr") {
            cell.Text += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == u"c") {
            // Stored at the closing tag, once value or inline text is in. A cell with only a style
            // is stored too, so Has finds it and it counts for the last row.
            m_cells.insert(ref, cell);
            m_lastRow = std::max(m_lastRow, rowOf.match(ref).captured().toInt());
        } else if (xml.isStartElement() && xml.name() == u"mergeCell") {
            m_merges << xml.attributes().value(QLatin1String("ref")).toString();
        }
    }
}

QString WorkbookSheet::Ref(int column, int row)
{
    QString letters;
    // Letters count from 1 with no zero digit, hence the c - 1. Column 27 starts as c = 28, gives
    // B, goes on with c = 1, gives A: "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

std::optional<double> WorkbookSheet::Number(const QString &ref) const
{
    const auto it = m_cells.constFind(ref);
    if (it == m_cells.cend() || !it->IsNumber)
        return std::nullopt;
    return it->Value;
}

int WorkbookSheet::ColumnOf(int row, const QString &text) const
{
    // Searches columns A to GR. The Has test keeps an unwritten cell from matching an empty text.
    for (int c = 0; c < 200; ++c)
        if (Has(Ref(c, row)) && Text(Ref(c, row)) == text)
            return c;
    return -1;
}

double WorkbookSheet::Sum(int column, int from, int to) const
{
    double sum = 0;
    // Text cells and unwritten cells add 0, and a range with from above to sums to 0.
    for (int r = from; r <= to; ++r)
        sum += Number(Ref(column, r)).value_or(0);
    return sum;
}
