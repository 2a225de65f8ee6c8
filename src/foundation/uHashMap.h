#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// A grid row or lookup keyed by column number or code. Keys compare by their text, so the
// integer 3 and the text "3" name the same entry.
class THashMap
{
public:
    void Add(const QVariant &key, const QVariant &value);
    bool ContainsKey(const QVariant &key) const { return m_values.contains(keyText(key)); }
    int Count() const { return int(m_values.size()); }
    void Clear() { m_values.clear(); }

    QVariant GetVariant(const QVariant &key) const;
    // The value of a key given as its text, where the map keeps it; nullptr for a missing key.
    const QVariant *Find(const QString &key) const;
    qint64 GetInt(const QVariant &key) const;
    qint64 GetIntDef(const QVariant &key, qint64 def) const;
    double GetDouble(const QVariant &key) const;
    double GetDoubleDef(const QVariant &key, double def) const;
    QString GetString(const QVariant &key) const;
    QString GetStringDef(const QVariant &key, const QString &def) const;
    QString DateTimeToString(const QVariant &key) const;
    QString DateTimeToString(const QVariant &key, const QString &format) const;

    // Integers and reals as numbers, date-times and texts as strings; other kinds are left out.
    QString ToJsonString() const;

private:
    static QString keyText(const QVariant &key) { return key.toString(); }
    const QVariant *find(const QVariant &key) const;

    QHash<QString, QVariant> m_values;
};
