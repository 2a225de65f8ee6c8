#pragma once

#include <QList>
#include <QString>

#include <functional>

// The maker's notices: the three RSS feeds of the product web site and the notification
// service's pop-up pages. Parsing only; the home screen sends the requests and shows the result.

struct TNoticeItem
{
    QString Title; // cut with EllipsisText at 28
    QString Link;  // as the feed gives it, entities of a bare link kept ("&amp;")
};

// Feed 1 notices, 2 market, anything else community, under gInstallConfig.SiteUrl: the
// address and its query "bo_table=...", which goes in as the request's parameter line (the
// HTTP thread joins the address and the parameters with "?" itself).
QString NoticeFeedUrl();
QString NoticeFeedQuery(int feedNo);

// The first `rows` items of an RSS 2.0 channel in document order. Never expands an entity
// declared by the document: a document with a DTD is refused. A failure (not XML, no rss or
// channel, an item without title or link) raises TolviaError after `items` received the rows
// read until then.
void ParseNoticeFeed(const QString &text, int rows, QList<TNoticeItem> &items);

// The address a board row opens: "&amp;" back to "&"; only http and https addresses are
// returned, anything else gives an empty text.
QString NoticeLinkToOpen(const QString &link);

// The notification request: URL under gInstallConfig.NotificationServiceUrl and its one
// parameter line, the JSON text {"JOIN_NO":...,"DATA_TYPE":"1"} in that order.
QString NotificationUrl();
QString NotificationRequestLine(const QString &joinNo);

// Hands each NOTIFICATION_TEXT of the answer's DATA array to `show`, in order. Raises
// TolviaError on an answer that is not a JSON object, lacks DATA or holds an element without
// the text; the pages handed over before stay shown.
void ForEachNotification(const QString &answer, const std::function<void(const QString &)> &show);

// The page a notification is shown as: the product word as title around the fragment.
QString NotificationPage(const QString &fragment);
