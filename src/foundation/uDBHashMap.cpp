#include "uDBHashMap.h"

#include "uTolviaError.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");

[[noreturn]] void raiseMissing(const QString &key)
{
    throw TolviaError(QStringLiteral("Item not found: %1").arg(key));
}

[[noreturn]] void raiseConversion(const QVariant &value, const char *target)
{
    throw TolviaError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                          .arg(QString::fromLatin1(value.typeName() ? value.typeName() : "Null"),
                               QString::fromLatin1(target)));
}

bool isIntegerType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Char:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace variantText {

bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

qint64 toInt(const QVariant &value)
{
    if (isNull(value))
        raiseConversion(value, "Integer");
    const int type = value.typeId();
    if (isIntegerType(type) || type == QMetaType::UInt || type == QMetaType::ULongLong
        || type == QMetaType::UShort)
        return value.toLongLong();
    if (type == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    if (type == QMetaType::Double || type == QMetaType::Float)
        return qRound64(value.toDouble());
    bool ok = false;
    const QString text = value.toString().trimmed();
    if (text.isEmpty() && type == QMetaType::QString)
        raiseConversion(value, "Integer");
    const qint64 result = text.toLongLong(&ok);
    if (!ok)
        throw TolviaError(QStringLiteral("'%1' is not a valid integer value").arg(value.toString()));
    return result;
}

double toDouble(const QVariant &value)
{
    if (isNull(value))
        raiseConversion(value, "Double");
    const int type = value.typeId();
    if (type == QMetaType::QString || type == QMetaType::QByteArray) {
        bool ok = false;
        const double result = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw TolviaError(QStringLiteral("'%1' is not a valid floating point value").arg(value.toString()));
        return result;
    }
    bool ok = false;
    const double result = value.toDouble(&ok);
    if (!ok)
        raiseConversion(value, "Double");
    return result;
}

QDateTime toDateTime(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::Double: case QMetaType::Int: case QMetaType::LongLong: {
        // A day count from 1899-12-30 with the time as the fraction, as the older product stored it.
        const double serial = value.toDouble();
        const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
        return epoch.addMSecs(qRound64(serial * 86400000.0));
    }
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    static const char *const formats[] = {"yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm:ss",
                                          "yyyy-MM-dd hh:mm", "yyyy-MM-dd", "yyyy-MM-ddThh:mm:ss.zzz",
                                          "yyyy-MM-ddThh:mm:ss"};
    for (const char *format : formats) {
        const QDateTime parsed = QDateTime::fromString(text, QString::fromLatin1(format));
        if (parsed.isValid())
            return parsed;
    }
    throw TolviaError(QStringLiteral("'%1' is not a valid date and time").arg(text));
}

QString toText(const QVariant &value)
{
    if (isNull(value))
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(kDateTimeFormat);
    case QMetaType::QByteArray:
        throw TolviaError(QStringLiteral("Could not convert variant of type (Array Byte) into type (String)"));
    default:
        return value.toString();
    }
}

} // namespace variantText

TDBHashMap::TDBHashMap(std::initializer_list<std::pair<QString, QVariant>> pairs)
{
    for (const auto &[key, value] : pairs)
        Add(key, value);
}

void TDBHashMap::Add(const QString &key, const QVariant &value)
{
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_keys.append(key);
        m_values.insert(key, value);
    } else {
        *it = value;
    }
}

void TDBHashMap::Remove(const QString &key)
{
    if (m_values.remove(key))
        m_keys.removeOne(key);
}

void TDBHashMap::Clear()
{
    m_keys.clear();
    m_values.clear();
}

qint64 TDBHashMap::GetInt(const QString &key) const
{
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        raiseMissing(key);
    return variantText::toInt(*it);
}

qint64 TDBHashMap::GetIntDef(const QString &key, qint64 def) const
{
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd() || variantText::isNull(*it))
        return def;
    return variantText::toInt(*it);
}

double TDBHashMap::GetDouble(const QString &key) const
{
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        raiseMissing(key);
    return variantText::toDouble(*it);
}

double TDBHashMap::GetDoubleDef(const QString &key, double def) const
{
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd() || variantText::isNull(*it))
        return def;
    return variantText::toDouble(*it);
}

QString TDBHashMap::GetString(const QString &key) const
{
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        raiseMissing(key);
    if (variantText::isNull(*it))
        raiseConversion(*it, "String");
    return variantText::toText(*it);
}

QString TDBHashMap::GetStringDef(const QString &key, const QString &def) const
{
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd() || variantText::isNull(*it))
        return def;
    return variantText::toText(*it);
}

QVariant TDBHashMap::GetVariant(const QString &key) const
{
    return m_values.value(key);
}

QString TDBHashMap::DateTimeToString(const QString &key) const
{
    const QVariant value = m_values.value(key);
    if (variantText::isNull(value))
        return QString();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(kDateTimeFormat);
    return variantText::toText(value);
}

QString TDBHashMap::DateTimeToString(const QString &key, const QString &format) const
{
    const QVariant value = m_values.value(key);
    if (variantText::isNull(value))
        return QString();
    return variantText::toDateTime(value).toString(format);
}

QString TDBHashMap::DateTimeToStringWithReturn(const QString &key) const
{
    const QVariant value = m_values.value(key);
    if (variantText::isNull(value))
        return QString();
    return variantText::toDateTime(value).toString(QStringLiteral("yy-MM-dd\r\n(hh:mm)"));
}

QVariant TDBHashMap::DateTimeToVariant(const QString &key) const
{
    const QVariant value = m_values.value(key);
    if (variantText::isNull(value))
        return QVariant();
    return variantText::toDateTime(value).toString(kDateTimeFormat);
}

QString TDBHashMap::BlobToString(const QString &key) const
{
    const QVariant value = m_values.value(key);
    if (variantText::isNull(value))
        return QString();
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromLocal8Bit(value.toByteArray());
    return variantText::toText(value);
}

QString TDBHashMap::ToJsonString() const
{
    QJsonObject object;
    for (const QString &key : m_keys) {
        const QVariant &value = m_values[key];
        if (variantText::isNull(value))
            object.insert(key, QJsonValue::Null);
        else if (isIntegerType(value.typeId()))
            object.insert(key, QJsonValue(value.toLongLong()));
        else
            object.insert(key, variantText::toText(value));
    }
    // QJsonObject sorts its members; the journal keeps the map's own order, so the text is
    // assembled member by member.
    QByteArray text = "{";
    bool first = true;
    for (const QString &key : m_keys) {
        if (!first)
            text += ',';
        first = false;
        QJsonObject single;
        single.insert(key, object.value(key));
        QByteArray member = QJsonDocument(single).toJson(QJsonDocument::Compact);
        text += member.mid(1, member.size() - 2);
    }
    text += '}';
    return QString::fromUtf8(text);
}

bool TDBHashMap::operator==(const TDBHashMap &other) const
{
    return m_values == other.m_values;
}

namespace {

QJsonValue memberOrNull(const QJsonObject &row, const QString &name)
{
    return row.contains(name) ? row.value(name) : QJsonValue(QJsonValue::Null);
}

[[noreturn]] void raiseCast(const QString &name)
{
    throw TolviaError(QStringLiteral("Invalid class typecast: %1").arg(name));
}

} // namespace

void JsonToMapString(const QJsonObject &row, TDBHashMap &map, const QString &name)
{
    const QJsonValue value = memberOrNull(row, name);
    if (value.isNull() || value.isUndefined())
        return;
    if (!value.isString())
        raiseCast(name);
    map.Add(name, value.toString());
}

void JsonToMapInt(const QJsonObject &row, TDBHashMap &map, const QString &name)
{
    const QJsonValue value = memberOrNull(row, name);
    if (value.isNull() || value.isUndefined())
        return;
    if (!value.isDouble())
        raiseCast(name);
    map.Add(name, QVariant(value.toInteger()));
}

void JsonToMapFloat(const QJsonObject &row, TDBHashMap &map, const QString &name)
{
    const QJsonValue value = memberOrNull(row, name);
    if (value.isNull() || value.isUndefined())
        return;
    if (!value.isString())
        raiseCast(name);
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw TolviaError(QStringLiteral("'%1' is not a valid floating point value").arg(value.toString()));
    map.Add(name, number);
}
