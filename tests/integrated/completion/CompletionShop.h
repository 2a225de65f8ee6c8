#pragma once

// InstallRecordingSpeech and SpokenLines, the speech stand-in the completion tests listen to.
#include "RecordingSpeech.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"

#include <QString>
#include <QVariant>

// A shop of a few hundred garments for the shop-wide completion: 40 customers, 120 receptions
// in June 2024 of one to four garments each (300 garments, 1 to 3 service lines, some of three
// pieces), due three days after reception. Reception k (0-based) belongs to customer k % 38 + 1
// and is, by k % 6: received, in process, at the factory (all garments), completed into
// wardrobe k % 20 + 1, released, or mixed (its first garment completed into wardrobe 7, the
// others in process). Customer 38 refuses messages; 39 and 40 have no reception yet. Garment g
// (1-based over the shop) carries tag "2gggg" (kind 0, no branch prefix).
namespace CompletionShop {
inline constexpr int kReceptions = 120;
inline constexpr int kGarments = 300;

void Fill(TDBConnection &c);
// The kind 3 ("세탁물(완성) 메세지") template, in place of any the shop had; the sender number in use.
void AddCompletionTemplate(TDBConnection &c, const QString &message, int autoSend = 1, const QString &msgDiv = "SMS",
                           int reservedDiv = 0);
void AddSenderNumber(TDBConnection &c, const QString &callbackNo);

QString TagOf(int garment);
// One more reception of the customer with garments of the given statuses (completed ones into
// wardrobe 9), each of `lines` lines and `goodCount` pieces, named 셔츠, 바지, ... in turn;
// returns the reception number.
qint64 AddReception(TDBConnection &c, qint64 customerId, const QString &recvDate, const QStringList &statuses,
                    const QStringList &tags = {}, int lines = 1, int goodCount = 1);

void Exec(TDBConnection &c, const QString &sql, const TDBHashMap &params = {});
QVariant Cell(TDBConnection &c, const QString &sql, const TDBHashMap &params = {});
TDBHashMapList Rows(TDBConnection &c, const QString &sql, const TDBHashMap &params = {});
}
