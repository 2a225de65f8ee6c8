#pragma once

#include "foundation/uDBHashMap.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// Reads the older rows of a conversion step by the places of their columns, looked up once for
// the rows of one result: a long older table read by name would make and look up every name in
// every row. Each getter answers exactly what the row's getter of the column's name answers (the
// same default, null and failure); a column the row lacks is read as that getter reads it.
//
//     OldRowReader old;
//     const OldRowReader::Column number = old.Named("CUST_RECV_NO");
//     ... for each older row: old.Read(row); old.Int(number) ...
class OldRowReader
{
public:
    // A column the rows are read by, named before the first row is read.
    struct Column {
        int at;
    };
    Column Named(const char *name);

    // The row the getters read until the next one; the places are looked up again only for a row
    // of another result.
    void Read(const TDBHashMap &row);
    const TDBHashMap &Row() const { return *m_row; }

    // GetInt, GetIntDef, GetString, GetStringDef, HasValue and GetVariant of the column.
    qint64 Int(Column column) const;
    qint64 IntDef(Column column, qint64 def) const { return m_row->IntAtDef(place(column), def); }
    QString String(Column column) const;
    // The text, or an empty text for a null value or a column the row lacks.
    QString Text(Column column) const { return m_row->StringAtDef(place(column), QString()); }
    QString TextDef(Column column, const QString &def) const { return m_row->StringAtDef(place(column), def); }
    bool HasValue(Column column) const { return !variantText::isNull(Value(column)); }
    QVariant Value(Column column) const;
    // The integer, or null for a null value or a column the row lacks.
    QVariant IntOrNull(Column column) const;

    // DateTimeToString, DateTimeToVariant and BlobToString of the column.
    QString DateTimeText(Column column) const;
    QVariant DateTimeVariant(Column column) const;
    QString BlobText(Column column) const;
    // DateTimeToString(name, "yyyy-MM-dd"), the day of a valid plain time read without the
    // round trip through the local time zone (see OldTimeDay).
    QString Day(Column column) const;

private:
    int place(Column column) const { return (*m_places)[column.at]; }
    const QString &name(Column column) const { return m_names[column.at]; }
    QString textOr(Column column, QString (TDBHashMap::*byName)(const QString &) const) const;

    QStringList m_names;
    std::optional<TDBColumnPlaces> m_lookup;
    const QList<int> *m_places = nullptr;
    const TDBHashMap *m_row = nullptr;
};

// The day ("yyyy-MM-dd") of an older date-time held as a text of one of the forms the date-time
// reader takes ("yyyy-MM-dd hh:mm:ss.zzz" and shorter) that names a valid day and time: its first
// ten characters, which the round trip through the local time zone, costing a long log more than
// the rest of its row, gives as well. Nothing for any other value, which goes through the reader.
std::optional<QString> OldTimeDay(const QVariant &value);

// The answers of DateTimeToVariant for one date-time column of the older rows. The lines of one
// reception come one after another with its time, and reading a text goes through the local time
// zone: the last text read is kept with its answer.
class OldTimeColumn
{
public:
    explicit OldTimeColumn(OldRowReader::Column column) : m_column(column) {}
    QVariant Of(const OldRowReader &old);

private:
    OldRowReader::Column m_column;
    QString m_text;
    QVariant m_answer;
};
