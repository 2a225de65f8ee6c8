#pragma once

#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"

#include <QString>
#include <QVariant>

// A shop with garments of four customers waiting to be handed back, received on 2024-06-10 to
// 2024-06-12, due two days later:
//  - 김외상 (credit): tag 11001, two lines of 5,000 (2,000 paid) and 3,000 (unpaid), completed on
//    06-13; tag 11002, 4,000 paid whole, in process. 6,000 outstanding.
//  - 이현금 (cash): tag 22001 on its own reception, 8,000 unpaid, received; three pieces.
//  - 박카드 (card): tag "AB33001" (prefix "AB"), 12,000 with 2,000 paid, completed on 06-13.
//  - 최거부 (refuses messages): tag 44001, 1,000 unpaid.
// Beside them a garment released, one cancelled and one in accident, and a cancelled line on
// 11002, none of which the release lists.
namespace ReleaseShop {
struct Ids
{
    qint64 credit = 0, cash = 0, card = 0, refuses = 0;
    qint64 creditReception = 0, cashReception = 0;
};
Ids Fill(TDBConnection &c);
// The release template (kind 2) and the sender number in use.
void AddReleaseTemplate(TDBConnection &c, const QString &message, int autoSend = 1, const QString &msgDiv = "SMS",
                        int reservedDiv = 0);
void AddSenderNumber(TDBConnection &c, const QString &callbackNo);

QVariant Cell(TDBConnection &c, const QString &sql, const TDBHashMap &params = {});
TDBHashMapList Rows(TDBConnection &c, const QString &sql, const TDBHashMap &params = {});
void Exec(TDBConnection &c, const QString &sql, const TDBHashMap &params = {});
}
