#pragma once

#include "uDBHashMap.h"

#include <QString>

class TDBConnection;

// The change journal Tb_SyncData: every write of a table class leaves one row here in the
// writer's transaction, which the upload thread later sends to the backup service. A
// connection that journals nothing (TDBConnection::SetJournalled) writes no row.
namespace TSyncDataTable {
void Insert(TDBConnection &connection, const QString &tableDiv, const QString &jobCode, const QString &jobData);
// The same row with its text given in UTF-8, as TDBHashMap::ToJsonUtf8 writes a row's JSON.
void InsertUtf8(TDBConnection &connection, const QString &tableDiv, const QString &jobCode, QByteArray jobData);
// One row for every row of a select, in the select's order: `jobData` is the SQL of the row's
// text over `from` (the select's From, Where and Order by, without parameters).
void InsertSelect(TDBConnection &connection, const QString &tableDiv, const QString &jobCode, const QString &jobData,
                  const QString &from);
TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter); // the 5 oldest rows
void Delete(TDBConnection &connection, const TDBHashMap &parameter);           // by Idx, or all rows
int Count(TDBConnection &connection, const TDBHashMap &parameter);
}

// Job codes of the journal.
namespace JobCode {
inline const QString Insert = QStringLiteral("00");
inline const QString Update = QStringLiteral("01");
inline const QString Delete = QStringLiteral("02");
inline const QString Restore = QStringLiteral("03"); // request to the backup service, never a row
inline const QString Cancel = QStringLiteral("05");  // payment details cancelled
}

// Table codes of the journal, one per table.
namespace TableDiv {
inline const QString TagColor = QStringLiteral("000");
inline const QString SystemConfig = QStringLiteral("002");
inline const QString HotKey = QStringLiteral("004");
inline const QString User = QStringLiteral("006");
inline const QString UserBackup = QStringLiteral("007");
inline const QString UserTagInfo = QStringLiteral("008");
inline const QString Color = QStringLiteral("009");
inline const QString Pattern = QStringLiteral("010");
inline const QString Brand = QStringLiteral("012");
inline const QString Remark = QStringLiteral("014");
inline const QString GoodGroup = QStringLiteral("016");
inline const QString Good = QStringLiteral("018");
inline const QString ServiceRate = QStringLiteral("022");
inline const QString TieGroup = QStringLiteral("024");
inline const QString TieList = QStringLiteral("026");
inline const QString RepairCharge = QStringLiteral("027");
inline const QString TechnicalCharge = QStringLiteral("028");
inline const QString CodeGroup = QStringLiteral("030");
inline const QString Code = QStringLiteral("032");
inline const QString Customer = QStringLiteral("034");
inline const QString CustomerBackup = QStringLiteral("035");
inline const QString CustomerRank = QStringLiteral("036");
inline const QString CustomerType = QStringLiteral("037");
inline const QString Event = QStringLiteral("039");
inline const QString EventDetail = QStringLiteral("040");
inline const QString TagInfo = QStringLiteral("041");
inline const QString Laundry = QStringLiteral("042");
inline const QString LaundryGood = QStringLiteral("043");
inline const QString LaundryProc = QStringLiteral("044");
inline const QString CardDevice = QStringLiteral("045");
inline const QString PrinterDevice = QStringLiteral("046");
inline const QString PrintForm = QStringLiteral("047");
inline const QString SafeBox = QStringLiteral("048");
inline const QString Version = QStringLiteral("049");
inline const QString Payment = QStringLiteral("050");
inline const QString PaymentDetail = QStringLiteral("051");
inline const QString LaundryImage = QStringLiteral("052");
inline const QString VanLog = QStringLiteral("053");
inline const QString DeliveryInfo = QStringLiteral("054");
inline const QString LaundryClaim = QStringLiteral("055");
inline const QString CidInfo = QStringLiteral("056");
inline const QString CidLog = QStringLiteral("057");
inline const QString MsgTemplate = QStringLiteral("059");
inline const QString MsgSetting = QStringLiteral("060");
inline const QString CustomerJobLog = QStringLiteral("061");
}
