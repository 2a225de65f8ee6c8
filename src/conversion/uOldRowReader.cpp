/*
 * Reads the cells of older rows through column handles instead of names. Named collects the names,
 * Read looks their places up for the row it is given, and the getters then take the cell at that
 * place, turning to the row's own getter by name where the cell is missing or of a rarer kind.
 * OldTimeDay and OldTimeColumn spare a plain date-time text most of the cost of a full reading.
 * Columns must be named, and a row read, before a getter is called, and that row must outlive the
 * calls.
 */
#include "uOldRowReader.h"

#include "foundation/uFunctionText.h"

#include <QDate>
#include <QTime>

OldRowReader::Column OldRowReader::Named(const char *name)
{
    m_names << QString::fromLatin1(name);
    // The kept lookup was made from the shorter list, so it is dropped and the next Read builds
    // one that knows the new name. Handles given earlier stay good, since names are only appended.
    m_lookup.reset();
    m_places = nullptr;
    return Column{int(m_names.size() - 1)};
}

void OldRowReader::Read(const TDBHashMap &row)
{
    if (!m_lookup)
        m_lookup.emplace(m_names);
    m_places = &m_lookup->In(row);
    m_row = &row;
}

// A column the row lacks, or a value of a rarer kind, is read by name: the row's own getter
// gives the answer and the failure.

qint64 OldRowReader::Int(Column column) const
{
    const int at = place(column);
    return at < 0 ? m_row->GetInt(name(column)) : variantText::toInt(m_row->ValueAt(at));
}

QString OldRowReader::String(Column column) const
{
    const QVariant value = Value(column);
    return variantText::isNull(value) ? m_row->GetString(name(column)) : variantText::toText(value);
}

QVariant OldRowReader::Value(Column column) const
{
    const int at = place(column);
    return at < 0 ? QVariant() : m_row->ValueAt(at);
}

QVariant OldRowReader::IntOrNull(Column column) const
{
    const QVariant value = Value(column);
    return variantText::isNull(value) ? QVariant() : QVariant(variantText::toInt(value));
}

// DateTimeToString and BlobToString read a null value as an empty text and a text as itself.
QString OldRowReader::textOr(Column column, QString (TDBHashMap::*byName)(const QString &) const) const
{
    const QVariant value = Value(column);
    if (variantText::isNull(value))
        return QString();
    return value.typeId() == QMetaType::QString ? value.toString() : (m_row->*byName)(name(column));
}

QString OldRowReader::DateTimeText(Column column) const
{
    return textOr(column, &TDBHashMap::DateTimeToString);
}

QVariant OldRowReader::DateTimeVariant(Column column) const
{
    return place(column) < 0 || variantText::isNull(Value(column)) ? QVariant() : m_row->DateTimeToVariant(name(column));
}

QString OldRowReader::BlobText(Column column) const
{
    return textOr(column, &TDBHashMap::BlobToString);
}

QString OldRowReader::Day(Column column) const
{
    if (const std::optional<QString> day = OldTimeDay(Value(column)))
        return *day;
    return m_row->DateTimeToString(name(column), QStringLiteral("yyyy-MM-dd"));
}

std::optional<QString> OldTimeDay(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString().trimmed();
    const qsizetype n = text.size();
    const auto digits = [&text](qsizetype from, qsizetype count) { return DecimalDigitsAt(text, from, count); };
    // The length is tested first, so the fixed positions after it lie inside the text. "2015-03-02
    // 10:20:30" has 19 characters and passes; with a T for the blank, a text of 16 characters is
    // refused.
    const bool shaped = (n == 10 || n == 16 || n == 19 || n == 23) && text[4] == u'-' && text[7] == u'-'
                        && (n == 10 || ((text[10] == u' ' || (text[10] == u'T' && n >= 19)) && text[13] == u':'))
                        && (n < 19 || text[16] == u':') && (n < 23 || text[19] == u'.');
    if (!shaped)
        return std::nullopt;
    const int hour = n > 10 ? digits(11, 2) : 0, minute = n > 10 ? digits(14, 2) : 0;
    const int second = n >= 19 ? digits(17, 2) : 0, msec = n == 23 ? digits(20, 3) : 0;
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    if (year >= 0 && month >= 0 && day >= 0 && hour >= 0 && minute >= 0 && second >= 0 && msec >= 0
        && QDate::isValid(year, month, day) && QTime::isValid(hour, minute, second, msec))
        return text.left(10);
    return std::nullopt;
}

QVariant OldTimeColumn::Of(const OldRowReader &old)
{
    const QVariant value = old.Value(m_column);
    if (variantText::isNull(value) || value.typeId() != QMetaType::QString)
        return old.DateTimeVariant(m_column);
    const QString text = value.toString();
    // Only a text that was read is kept, so an empty one is never taken for it.
    if (m_text.isEmpty() || text != m_text) {
        // The answer comes before the text: if the reading raises, m_text still holds the earlier
        // text, and the same bad text on the next row is read, and raises, again.
        m_answer = old.DateTimeVariant(m_column);
        m_text = text;
    }
    return m_answer;
}
