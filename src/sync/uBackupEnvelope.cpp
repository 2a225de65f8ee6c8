/*
 * Writes the JSON messages as text rather than through QJsonObject, so that the keys keep their
 * intended order. MakeUpload joins the header and the compacted Job_Data, while MakeRestoreHeader
 * uses the same header alone. Strings get their escaping from jsonString, and CompactObject
 * decides whether there is a body at all.
 */
#include "uBackupEnvelope.h"

#include "foundation/uDBHashMap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace BackupEnvelope {

namespace {

QString jsonString(const QString &text)
{
    // A one-element array gives the standard escaping of the text; the brackets go.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString header(const QString &joinNo, const QString &tableDiv, const QString &jobCode, qint64 idx)
{
    QStringList members;
    if (!joinNo.isEmpty())
        members << QStringLiteral("\"JOIN_NO\":") + jsonString(joinNo);
    if (!tableDiv.isEmpty())
        members << QStringLiteral("\"TABLE_DIV\":") + jsonString(tableDiv);
    if (!jobCode.isEmpty())
        members << QStringLiteral("\"JOB_CODE\":") + jsonString(jobCode);
    // IDX is written as a bare number and even when it is 0, so the header is never empty.
    members << QStringLiteral("\"IDX\":%1").arg(idx);
    return QStringLiteral("\"HEADER\":{") + members.join(u',') + u'}';
}

} // namespace

QString CompactObject(const QString &json)
{
    // QJsonObject would sort the keys; the service gets them in the order the row was written,
    // so the text is only checked here and stripped of the white space between tokens.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return QString();
    QString compact;
    compact.reserve(json.size());
    bool inString = false;
    bool escaped = false;
    for (const QChar c : json) {
        if (inString) {
            compact += c;
            // A character after a backslash is copied without being judged. In "a\\" the second
            // backslash is such a one, so the quote behind it does end the string.
            if (escaped)
                escaped = false;
            else if (c == u'\\')
                escaped = true;
            else if (c == u'"')
                inString = false;
        } else if (c == u'"') {
            inString = true;
            compact += c;
        } else if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') {
            compact += c;
        }
    }
    return compact;
}

QString MakeUpload(const QString &joinNo, const TDBHashMap &journalRow)
{
    QString text = u'{'
                   + header(joinNo, journalRow.GetStringDef(QStringLiteral("Table_Div"), QString()),
                            journalRow.GetStringDef(QStringLiteral("Job_Code"), QString()),
                            journalRow.GetInt(QStringLiteral("Idx")));
    const QString body = CompactObject(journalRow.GetStringDef(QStringLiteral("Job_Data"), QString()));
    // The body goes in as an object, not as a quoted string, which is why it has to be checked
    // JSON.
    if (!body.isEmpty())
        text += QStringLiteral(",\"BODY\":") + body;
    return text + u'}';
}

QString MakeRestoreHeader(const QString &joinNo, const QString &tableDiv, const QString &jobCode)
{
    return u'{' + header(joinNo, tableDiv, jobCode, 0) + u'}';
}

} // namespace BackupEnvelope
