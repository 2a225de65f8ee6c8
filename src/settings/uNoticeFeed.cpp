/*
 * Builds the request addresses and parameter texts for the notice boards and pop-up notifications,
 * and turns the answers into plain values. Feed text goes through wrapLinks before the XML reader
 * sees it; ParseNoticeFeed then walks down from rss to channel to item, with nextChild as the
 * single step and readItem consuming one item. Notification JSON is checked and handed on text by
 * text through a callback. Broken input ends in fail, which throws TolviaError. Apart from reading
 * gInstallConfig for the addresses, the functions keep no state between calls.
 */
#include "uNoticeFeed.h"

#include "foundation/uFunctionText.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

// A link's text becomes character data so that a bare "&" in it does not break the document;
// a link that is already character data is left alone.
QString wrapLinks(const QString &text)
{
    static const QString open = QStringLiteral("<link>");
    static const QString close = QStringLiteral("</link>");
    QString out;
    out.reserve(text.size() + 64);
    qsizetype from = 0;
    while (true) {
        const qsizetype start = text.indexOf(open, from);
        if (start < 0)
            break;
        // An opening tag without its closing tag ends the loop; the rest of the text is then
        // copied unchanged and the XML reader judges it.
        const qsizetype end = text.indexOf(close, start + open.size());
        if (end < 0)
            break;
        const QString inner = text.mid(start + open.size(), end - start - open.size());
        out += text.mid(from, start - from) + open;
        // For example "<link>/a?x=1&y=2</link>" becomes "<link><![CDATA[/a?x=1&y=2]]></link>". The
        // reader decodes no entities inside character data, so "&amp;" arrives in the item's Link
        // as written and NoticeLinkToOpen has to turn it back.
        out += inner.contains(QStringLiteral("<![CDATA[")) ? inner : QStringLiteral("<![CDATA[") + inner + QStringLiteral("]]>");
        out += close;
        from = end + close.size();
    }
    return out + text.mid(from);
}

[[noreturn]] void fail(const QString &message)
{
    throw TolviaError(message);
}

// Moves the reader to the next start element among the current element's children; false at its end.
bool nextChild(QXmlStreamReader &xml)
{
    // The caller must consume each child it is given to its end, with readElementText,
    // skipCurrentElement or readItem. Otherwise the child's own end tag would be taken for the end
    // of the parent. Text and comments between elements are passed over.
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::DTD)
            fail(QStringLiteral("DTD not accepted in a feed"));
        if (token == QXmlStreamReader::StartElement)
            return true;
        if (token == QXmlStreamReader::EndElement)
            return false;
    }
    // The reader is also at its end after an error, so callers ask hasError to tell the two apart.
    return false;
}

// Expects the reader on the item's start tag and leaves it on the end tag, ready for the next
// nextChild. If title or link occurs twice, the last one wins.
TNoticeItem readItem(QXmlStreamReader &xml)
{
    TNoticeItem item;
    bool hasTitle = false, hasLink = false;
    while (nextChild(xml)) {
        if (xml.name() == QLatin1String("title")) {
            item.Title = EllipsisText(xml.readElementText(QXmlStreamReader::IncludeChildElements), 28);
            hasTitle = true;
        } else if (xml.name() == QLatin1String("link")) {
            item.Link = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            hasLink = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        fail(xml.errorString());
    if (!hasTitle || !hasLink)
        fail(QStringLiteral("feed item without title or link"));
    return item;
}

} // namespace

QString NoticeFeedUrl()
{
    return gInstallConfig.SiteUrl + QStringLiteral("/bbs/rss.php");
}

QString NoticeFeedQuery(int feedNo)
{
    const char *table = feedNo == 1 ? "notice" : feedNo == 2 ? "market" : "community";
    return QStringLiteral("bo_table=") + QLatin1String(table);
}

void ParseNoticeFeed(const QString &text, int rows, QList<TNoticeItem> &items)
{
    QXmlStreamReader xml(wrapLinks(text));
    if (!nextChild(xml)) {
        if (xml.hasError())
            fail(xml.errorString());
        return; // an empty document shows nothing
    }
    if (xml.name() != QLatin1String("rss"))
        return;
    bool channel = false;
    while (!channel && nextChild(xml)) {
        if (xml.name() == QLatin1String("channel"))
            channel = true;
        else
            xml.skipCurrentElement();
    }
    if (!channel) {
        if (xml.hasError())
            fail(xml.errorString());
        return;
    }
    // The limit counts what the list already holds: with 2 items in it and rows at 5, at most 3
    // are added. The size is tested before the reader moves, so nothing behind the last wanted row
    // is parsed.
    while (items.size() < rows && nextChild(xml)) {
        if (xml.name() == QLatin1String("item"))
            items.append(readItem(xml));
        else
            xml.skipCurrentElement();
    }
    if (xml.hasError())
        fail(xml.errorString());
}

QString NoticeLinkToOpen(const QString &link)
{
    const QString address = QString(link).replace(QStringLiteral("&amp;"), QStringLiteral("&")).trimmed();
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {};
    return address;
}

QString NotificationUrl()
{
    return gInstallConfig.NotificationServiceUrl + QStringLiteral("/v1/update/getNotification");
}

QString NotificationRequestLine(const QString &joinNo)
{
    // Written by hand: the service reads the members in this order, which QJsonObject would sort.
    const QString quoted = QString::fromUtf8(QJsonDocument(QJsonArray{joinNo}).toJson(QJsonDocument::Compact));
    // Wrapping the number in an array lets Qt do the quoting and escaping; cutting the first and
    // last character drops the brackets, so ["123"] leaves "123" with its quotes.
    return QStringLiteral("{\"JOIN_NO\":%1,\"DATA_TYPE\":\"1\"}").arg(quoted.mid(1, quoted.size() - 2));
}

void ForEachNotification(const QString &answer, const std::function<void(const QString &)> &show)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        fail(QStringLiteral("notification answer is not a JSON object"));
    const QJsonValue data = document.object().value(QStringLiteral("DATA"));
    if (!data.isArray())
        fail(QStringLiteral("notification answer without DATA"));
    for (const QJsonValue &element : data.toArray()) {
        // An element that is not an object converts to an empty one and so fails the same string
        // test.
        const QJsonValue text = element.toObject().value(QStringLiteral("NOTIFICATION_TEXT"));
        if (!text.isString())
            fail(QStringLiteral("notification without NOTIFICATION_TEXT"));
        show(text.toString());
    }
}

QString NotificationPage(const QString &fragment)
{
    return QStringLiteral("<html><head><title>톨비아</title></head>") + fragment + QStringLiteral("</html>");
}
