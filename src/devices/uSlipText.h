#pragma once

#include "foundation/uDBHashMap.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <exception>

class QDateTime;
class TDBConnection;

// Pieces that the slips and lists share: dates with their day names, the labelled amount cells
// of the two-cell rows, the service text of a charge line, the card number as printed.
namespace SlipText {

// "월" .. "일" for Monday .. Sunday.
QString DayName(const QDate &date);
// The date that a "yyyy-MM-dd..." text begins with; raises when it holds none.
QDate DateOf(const QString &text);
// "yyyy-MM-dd (요일) hh:mm" of a moment.
QString DateDayAndTime(const QDateTime &moment);

// An 11-byte label and the amount "#,##0" right-aligned in width bytes.
QByteArray AmountCell(const QString &label, qint64 value, int width);
// The place of an absent left cell, so that the right cell keeps its column.
QByteArray BlankCell(int columns);
// Width of an amount in a two-cell row of paper `columns` wide.
inline int AmountWidth(int columns)
{
    return columns / 2 - 12;
}

// What a charge line did: the service when it has a service code, else the repair, else the
// technical service.
QString ServiceText(const TDBHashMap &line);
// The stored leading digits of a card with the rest masked: "9410-12**-****-****".
QString MaskedCardNo(const QString &cardNo);
// "일시불", or "03개월" for an instalment of two months or more.
QString InstalmentText(qint64 months);

// Runs one print job: true when it ran through. Otherwise the exception's message is logged
// under the routine and, with showCode, the failure's error-code alert is shown; false.
void ReportJobFailure(const std::exception &e, const QString &routine, bool showCode);
template <typename Job>
bool GuardedJob(const QString &routine, bool showCode, Job job)
{
    try {
        job();
        return true;
    } catch (const std::exception &e) {
        ReportJobFailure(e, routine, showCode);
        return false;
    }
}

// The customer's row; raises when there is none.
TDBHashMap CustomerRow(TDBConnection &connection, qint64 customerId);
// The rows sorted by Idx, as the slips list garments and charge lines.
TDBHashMapList InIdxOrder(TDBHashMapList rows);

} // namespace SlipText
