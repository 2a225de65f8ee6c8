#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The message templates as the settings screen edits them, and their save.

// One editor tile of a template.
struct TMsgTemplateTile
{
    qint64 Key = 0;        // the template's Idx; provisional for a new tile
    bool New = false;      // not stored yet
    bool Hidden = false;   // deleted on screen
    int Kind = 0;          // Template_Div 0..8; new tiles are always 0
    QString MsgDiv = QStringLiteral("SMS");
    int ReservedDiv = 0;   // 0..4, kReservedDivNames
    QString Subject;       // stored for kind 0 only
    QString Message;
    bool AutoSend = false;
};

inline const QStringList kReservedDivNames{QStringLiteral("즉시전송"), QStringLiteral("30분 후"), QStringLiteral("1시간 후"),
                                           QStringLiteral("2시간 후"), QStringLiteral("3시간 후")};
// The key of the add tile: it sorts after every template.
inline constexpr qint64 kAddTileKey = 99999;

// The tiles of the template rows, in Idx order.
QList<TMsgTemplateTile> SelectMsgTemplateTiles();
// Writes every tile in key order in one transaction: a stored hidden tile is deleted, a new
// visible one inserted (its generated Idx becomes its key), a stored visible one updated; a new
// hidden tile writes nothing. The fixed kinds 1 to 8 are only ever updated and keep an empty
// subject. An inserted tile then counts as stored. Raises on failure, with nothing written.
void SaveMsgTemplate(QList<TMsgTemplateTile> &tiles, const QString &userId);
