#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <string>

class QJsonObject;
class QJsonValue;
class TDBRowSet;

// The text last read from one column of a list. The rows of a list repeat many of their texts
// (a customer's name on each of her garments, a status, a day), and a reader that keeps one of
// these per column shares the one string instead of making it again for every row.
struct TRecentText {
    std::string utf8;
    QString text;
};

struct TDBHashMapKeys;

// A row of a table or the parameters of a statement: column name to value, in the order the
// keys were first added. An invalid QVariant is Null.
class TDBHashMap
{
public:
    TDBHashMap() = default;
    TDBHashMap(std::initializer_list<std::pair<QString, QVariant>> pairs);

    // The rows of one result share their key list; building a row copies no key.
    TDBHashMap(std::shared_ptr<const TDBHashMapKeys> keys, QVariantList values);
    // A row of a result, read from the result's own storage until the map is changed.
    TDBHashMap(std::shared_ptr<const TDBRowSet> rows, int row);

    void Add(const QString &key, const QVariant &value);
    void Remove(const QString &key);
    void Clear();
    bool ContainsKey(const QString &key) const { return indexOf(key) >= 0; }
    // Whether the key holds a value that is not Null; a missing key holds none.
    bool HasValue(const QString &key) const;
    bool IsEmpty() const { return Count() == 0; }
    int Count() const;
    const QStringList &Keys() const;
    // The list of the keys, shared with the maps of the same keys (the rows of one result, the
    // maps built from one list): none for a map without keys. Never changed while shared.
    const std::shared_ptr<const TDBHashMapKeys> &KeyList() const { return m_keys; }

    // The plain getters raise on a missing key or a Null value; the Def getters give the default.
    qint64 GetInt(const QString &key) const;
    qint64 GetIntDef(const QString &key, qint64 def) const;
    double GetDouble(const QString &key) const;
    double GetDoubleDef(const QString &key, double def) const;
    QString GetString(const QString &key) const;
    QString GetStringDef(const QString &key, const QString &def) const;
    QVariant GetVariant(const QString &key) const;
    // The value of Keys()[index], for a walk over every entry without looking each key up.
    QVariant ValueAt(int index) const { return valueAt(index); }
    // The value of Keys()[index] where the map keeps it as a QVariant, or nullptr for a row of a
    // result, whose values are made when read.
    const QVariant *StoredValueAt(int index) const { return m_rowSet ? nullptr : &m_values[index]; }
    // Where the map keeps all its values, in the order of Keys(), or nullptr for a row of a result.
    const QVariant *StoredValues() const { return m_rowSet ? nullptr : m_values.constData(); }
    // Gives Keys()[index] a new value: Add without looking the key up.
    void SetValueAt(int index, const QVariant &value);
    // Adds a key the map lacks under `keys`, a list that is the map's own with that key appended
    // (RowKeys::AddShared finds it): the values stay where they are, the new one goes last.
    void AppendUnder(std::shared_ptr<const TDBHashMapKeys> keys, const QVariant &value);
    // The entries whose value is not Null, in their order; most maps hold no Null and are
    // shared as they are.
    TDBHashMap WithoutNulls() const;

    QString DateTimeToString(const QString &key) const;
    QString DateTimeToString(const QString &key, const QString &format) const;
    QString DateTimeToStringWithReturn(const QString &key) const;
    QVariant DateTimeToVariant(const QString &key) const;
    QString BlobToString(const QString &key) const;

    // Compact JSON object: Null as null, integers as numbers, reals as their decimal text,
    // date-times as "yyyy-MM-dd hh:mm:ss.zzz", everything else as its text. A byte array raises.
    QString ToJsonString() const;
    // The same text as ToJsonString, written straight into UTF-8: the bytes of
    // ToJsonString().toUtf8(), with no text of UTF-16 made between.
    QByteArray ToJsonUtf8() const;

    bool operator==(const TDBHashMap &other) const;

    // The value at a place that TDBColumnPlaces found: the default when the place is none (-1)
    // or the value is Null, as GetIntDef and GetStringDef do by name.
    qint64 IntAtDef(int index, qint64 def) const;
    // The whole number at Keys()[index] read straight, as a list reads most of its cells: true
    // when the value is one (a result's integer, a map's int or qint64), else false and the
    // caller reads it through ValueAt.
    bool IntegerAt(int index, qint64 &value) const;
    // With `recent`, a text the same as the one read last through it is that string again.
    QString StringAtDef(int index, const QString &def, TRecentText *recent = nullptr) const;

private:
    friend class TDBColumnPlaces;
    int indexOf(const QString &key) const;
    QVariant valueAt(int index) const;
    bool isNullAt(int index) const;
    // Copies a result row's values into the map's own list before the map is changed.
    void detachRow();
    void detachKeys();

    std::shared_ptr<const TDBHashMapKeys> m_keys;
    QVariantList m_values;
    std::shared_ptr<const TDBRowSet> m_rowSet;
    int m_row = -1;
};

struct TDBHashMapKeys
{
    QStringList Names;
    // The place of each name, kept only for lists longer than kLinear: a shorter list is read
    // through faster than a hash is built, and most statement parameters are short lists.
    QHash<QString, int> Positions;
    static constexpr qsizetype kLinear = 12;
    static std::shared_ptr<const TDBHashMapKeys> Make(const QStringList &names);
    int IndexOf(const QString &name) const;
    void Append(const QString &name);
};

using TDBHashMapList = QList<TDBHashMap>;

// The places of a few named columns in the rows of one result, looked up once: a list that
// reads forty columns by name from each of thousands of rows would look every name up in every
// row. The places are looked up again for a row of another result (or one whose keys changed).
class TDBColumnPlaces
{
public:
    explicit TDBColumnPlaces(QStringList names) : m_names(std::move(names)) {}
    // The places of the names in this row, in the order they were given; -1 for a name the row
    // does not have.
    const QList<int> &In(const TDBHashMap &row);

private:
    QStringList m_names;
    std::shared_ptr<const TDBHashMapKeys> m_keys;
    QList<int> m_places;
};

inline int DBHashMapListCount(const TDBHashMapList &list) { return int(list.size()); }

// ToJsonUtf8 in two halves, for many rows of one key list: the text of each key with its colon,
// made once, and the object of one row's values (as many as there are keys) with those texts.
QList<QByteArray> JsonKeyTexts(const QStringList &keys);
QByteArray JsonUtf8Of(const QList<QByteArray> &keyTexts, const QVariant *values);

// A JSON number that is a whole number within the range of qint64, exactly; nothing for a
// fraction, a number out of range or another JSON kind. An answer's row key or a restored
// integer column is read through it, never through a double cut to an integer.
std::optional<qint64> JsonWholeNumber(const QJsonValue &value);

// Readers of a restored JSON row: an absent or null member leaves the map as it is; a member
// of another JSON kind raises, and so does a number JsonToMapInt cannot take exactly. A number
// is read given either as a JSON number or as a string of its text (an integer's digits, a
// real's number); any other text raises, and so does a real that is not finite.
void JsonToMapString(const QJsonObject &row, TDBHashMap &map, const QString &name);
void JsonToMapInt(const QJsonObject &row, TDBHashMap &map, const QString &name);
void JsonToMapFloat(const QJsonObject &row, TDBHashMap &map, const QString &name);
// The same readers giving the value: an invalid QVariant for an absent or null member.
QVariant JsonStringValue(const QJsonValue &value, const QString &name);
QVariant JsonIntValue(const QJsonValue &value, const QString &name);
QVariant JsonFloatValue(const QJsonValue &value, const QString &name);

// A text held as its UTF-8 bytes, as ToJsonUtf8 writes it: a statement binds it as TEXT (a
// QByteArray binds as a BLOB) with no text of UTF-16 made between, and toText reads its text.
struct TUtf8Text {
    QByteArray Utf8;
};

namespace variantText {
// The value conversions that the getters and the JSON writer share. A real read as an integer
// is rounded; one beyond the range of qint64 (or not a number) raises.
qint64 toInt(const QVariant &value);
double toDouble(const QVariant &value);
QString toText(const QVariant &value);
QDateTime toDateTime(const QVariant &value);
bool isNullOfOtherKind(const QVariant &value);
// A number or a text, as nearly every value comes, is null by the variant's own flag, read here
// in place: QVariant::isNull reads it only after a call through the type.
inline bool isNull(const QVariant &value)
{
    const QVariant::Private &d = value.data_ptr();
    const int type = d.type().id();
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::QString)
        return d.is_null;
    return isNullOfOtherKind(value);
}
}

Q_DECLARE_METATYPE(TUtf8Text)
