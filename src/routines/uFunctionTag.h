#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uParams.h"

#include <QString>

class TDBConnection;

// A user's current tag and the check against the day's garments; the arithmetic of the tag
// numbers themselves is foundation/uTagNumber.h.

// The parts of the duplicate check and of the user's tag row that do not touch the database.

// The map of the received-garment table's duplicate check: the garments received today.
TDBHashMap TagNoDupCheckParams(const QString &userId, const QString &tagNo, int tagDiv, const QString &tagBrn);
// A user's tag before the stored row is read: shop prefix and kind, white, the kind's first
// number; with the shop's shared counter (TagUseDiv 0) every user works on the row of "admin".
TTagInfo DefaultUserTagInfo(const QString &userId);
// Takes the current number and colour from the user's Tb_User_TagInfo row.
void ApplyUserTagInfoRow(TTagInfo &tagInfo, const TDBHashMap &row);
// The update map of the user's Tb_User_TagInfo row, changed by the logged-in user.
TDBHashMap UserTagInfoUpdateParams(const TTagInfo &tagInfo);

// True when the tag was issued today, by the same tag user with the same kind and branch
// prefix, to a garment that is not cancelled. Runs on the caller's connection, so inside its
// transaction; database errors reach the caller.
bool CheckTagNoDuplicate(TDBConnection &connection, const QString &userId, const QString &tagNo, int tagDiv,
                         const QString &tagBrn);
// The same on a connection of its own.
bool CheckTagNoDuplicate(const QString &userId, const QString &tagNo, int tagDiv, const QString &tagBrn);
// The user's current tag (the row of "admin" with the shared counter); a user without a stored
// row starts at the kind's first number in white. Database errors reach the caller.
void LoadUserTagInfo(TDBConnection &connection, const QString &userId, TTagInfo &tagInfo);
// Stores the record's number and colour as the current tag of its User_Id, journalled, on a
// connection of its own. Database errors reach the caller.
void UpdateUserTagInfo(const TTagInfo &tagInfo);
