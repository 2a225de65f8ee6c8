/*
 * Keeps values in one hash under the text of their key and hands them back converted to the kind
 * the caller asks for. Readers taking a QVariant key go through find, then leave the conversion to
 * variantText. The plain number and text getters raise TolviaError for a missing key, the Def ones
 * fall back to the caller's default, and DateTimeToString gives an empty text.
 */
#include "uHashMap.h"

#include "uDBHashMap.h"
#include "uTolviaError.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A key given as a text is its own text, read where it is: the maps of a reception are read key
// by key, dozens of keys a garment.
const QString *textKey(const QVariant &key)
{
    // The pointer leads into the key's own variant, so it holds only while that variant lives and
    // is unchanged. Null tells the caller to convert the key with keyText.
    return key.typeId() == QMetaType::QString ? static_cast<const QString *>(key.constData()) : nullptr;
}

} // namespace

void THashMap::Add(const QVariant &key, const QVariant &value)
{
    // Both branches end in the same key space, and insert replaces: adding under 3 and then under
    // "3" leaves one entry holding the second value.
    if (const QString *text = textKey(key))
        m_values.insert(*text, value);
    else
        m_values.insert(keyText(key), value);
}

const QVariant *THashMap::find(const QVariant &key) const
{
    const QString *text = textKey(key);
    auto it = text ? m_values.constFind(*text) : m_values.constFind(keyText(key));
    // Points at the value inside the hash without copying it; a later Add or Clear may leave the
    // pointer dangling, so use it at once.
    return it == m_values.constEnd() ? nullptr : &*it;
}

const QVariant *THashMap::Find(const QString &key) const
{
    const auto it = m_values.constFind(key);
    return it == m_values.constEnd() ? nullptr : &*it;
}

QVariant THashMap::GetVariant(const QVariant &key) const
{
    const QVariant *value = find(key);
    return value ? *value : QVariant();
}

qint64 THashMap::GetInt(const QVariant &key) const
{
    const QVariant *value = find(key);
    if (!value)
        throw TolviaError(QStringLiteral("Item not found: %1").arg(keyText(key)));
    return variantText::toInt(*value);
}

qint64 THashMap::GetIntDef(const QVariant &key, qint64 def) const
{
    const QVariant *value = find(key);
    // A null value counts as missing here, so toInt is reached only with a value that is there.
    return (!value || variantText::isNull(*value)) ? def : variantText::toInt(*value);
}

double THashMap::GetDouble(const QVariant &key) const
{
    const QVariant *value = find(key);
    if (!value)
        throw TolviaError(QStringLiteral("Item not found: %1").arg(keyText(key)));
    return variantText::toDouble(*value);
}

double THashMap::GetDoubleDef(const QVariant &key, double def) const
{
    const QVariant *value = find(key);
    return (!value || variantText::isNull(*value)) ? def : variantText::toDouble(*value);
}

QString THashMap::GetString(const QVariant &key) const
{
    const QVariant *value = find(key);
    if (!value)
        throw TolviaError(QStringLiteral("Item not found: %1").arg(keyText(key)));
    // A null raises instead of reading as an empty text; callers whose column may be null use
    // GetStringDef.
    if (variantText::isNull(*value))
        throw TolviaError(QStringLiteral("Could not convert variant of type (Null) into type (String)"));
    return variantText::toText(*value);
}

QString THashMap::GetStringDef(const QVariant &key, const QString &def) const
{
    const QVariant *value = find(key);
    return (!value || variantText::isNull(*value)) ? def : variantText::toText(*value);
}

QString THashMap::DateTimeToString(const QVariant &key) const
{
    const QVariant *value = find(key);
    if (!value || variantText::isNull(*value))
        return QString();
    // Gives for example "2024-03-05 14:07:09.250": hours run from 00 to 23, with three digits of
    // milliseconds.
    return variantText::toDateTime(*value).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

QString THashMap::DateTimeToString(const QVariant &key, const QString &format) const
{
    const QVariant *value = find(key);
    if (!value || variantText::isNull(*value))
        return QString();
    return variantText::toDateTime(*value).toString(format);
}

QString THashMap::ToJsonString() const
{
    QJsonObject object;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        const QVariant &value = it.value();
        // The stored type decides, not what the value could be converted to: a text "12" stays a
        // JSON string, and a null or a bool falls to the default and leaves no member.
        switch (value.typeId()) {
        case QMetaType::Int: case QMetaType::LongLong:
            object.insert(it.key(), value.toLongLong());
            break;
        case QMetaType::Double:
            object.insert(it.key(), value.toDouble());
            break;
        case QMetaType::QDateTime:
            object.insert(it.key(), value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
            break;
        case QMetaType::QString:
            object.insert(it.key(), value.toString());
            break;
        default:
            break;
        }
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
