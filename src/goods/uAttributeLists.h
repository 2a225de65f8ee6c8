#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The attribute lists the reception's choice dialogs offer for a garment: the colours (Tb_Color,
// no status: a removed colour is deleted) and the patterns, brands and remarks (Status 0 in use,
// 9 removed; a removed row stays). Every screen that edits them saves through these functions.
namespace AttributeLists {

// ---- colours

struct TColorTile
{
    qint64 Idx = 0;
    QString Color = QStringLiteral("FFFFFF"); // BBGGRR, six hexadecimal digits
    QString Color_Name;
    bool New = true; // not yet in the table
};

// Every colour, ordered by key, into `tiles`. A stored colour that is not six hexadecimal digits
// ends the read with an error: the colours before it are in `tiles`, and `unshownKey` is the
// largest key from it on (0 when every colour was read), so that no new tile takes a stored key.
void SelectColor(QList<TColorTile> &tiles, qint64 &unshownKey);
// The key of a new tile: the largest key on screen or among the stored colours the screen could
// not show, + 1; 1 on an empty screen.
qint64 NewColorKey(const QList<TColorTile> &tiles, qint64 unshownKey = 0);
// Whether a colour text is six hexadecimal digits.
bool IsColorHex(const QString &hex);
// One transaction: the removed keys deleted, then each tile inserted (new) or updated. An insert
// registers the row; an update only sets Modify_Time. Raises, leaving the table as it was, when
// anything failed; the caller clears the new marks only after this returned.
void SaveColor(const QSet<qint64> &removed, const QList<TColorTile> &tiles);

// ---- patterns, brands, remarks

enum class TAttributeList { Pattern, Brand, Remark };

struct TAttributeRow
{
    std::optional<qint64> Idx; // none until stored
    std::optional<QString> Name;
};

// The name column of the list's table ("Pattern_Name", "Brand_Name", "Remark_Name").
QString NameColumn(TAttributeList list);
// The rows in use in their order.
QList<TAttributeRow> SelectAttributes(TAttributeList list);
// One transaction: every row of the table marked removed, then each row with a name written in
// use with Sort_Seq = its position (rows without a name are skipped, their positions not reused).
// Returns the rows with the keys the new ones were given, once committed; raises, leaving the
// table as it was, when anything failed.
QList<TAttributeRow> SaveAttributes(TAttributeList list, const QList<TAttributeRow> &rows);

} // namespace AttributeLists
