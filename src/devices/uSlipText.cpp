/*
 * Formats the small pieces from which slips are put together and fetches the rows they need. Text
 * for the paper is turned into code page 949 before it is measured, because cell widths count
 * bytes and a Hangul syllable takes two. DateOf and CustomerRow raise on bad input, and GuardedJob
 * passes such exceptions to ReportJobFailure.
 */
#include "uSlipText.h"

#include "tables/master/uCustomerTable.h"
#include "foundation/uFunctionText.h"

#include "uPrinterTexts.h"

#include "foundation/uCp949.h"
#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"

#include <QDateTime>

#include <algorithm>

namespace SlipText {

QString DayName(const QDate &date)
{
    const int day = date.dayOfWeek();
    // An invalid QDate has day 0, which would index before the array; it yields an empty name
    // instead.
    return day >= 1 && day <= 7 ? gDayNames[size_t(day - 1)] : QString();
}

QDate DateOf(const QString &text)
{
    // Only the first ten characters count, so "2024-01-31 10:20" is accepted, while "2024-02-30"
    // raises as no real date.
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw TolviaError(QStringLiteral("날짜 형식이 올바르지 않습니다 : %1").arg(text));
    return date;
}

QString DateDayAndTime(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" (") + DayName(moment.date())
           + QStringLiteral(") ") + moment.toString(QStringLiteral("hh:mm"));
}

QByteArray AmountCell(const QString &label, qint64 value, int width)
{
    // The 32 spaces make the text longer than the cell, and the cut then keeps its right end. On
    // 42 columns AmountWidth is 9, so 12000 becomes three spaces and "12,000".
    return ToCp949(label) + CutAnsiString(ToCp949(QString(32, u' ') + FormatAmount(value)), width, true);
}

QByteArray BlankCell(int columns)
{
    // For 42 columns this is 22 spaces, two more than an 11-byte label with its 9-byte amount.
    return QByteArray(qMax(0, columns / 2 + 1), ' ');
}

// The order of the tests decides when several references are set; a missing or zero index counts
// as not set.
QString ServiceText(const TDBHashMap &line)
{
    if (!line.GetStringDef(QStringLiteral("Service_Code"), QString()).isEmpty())
        return line.GetStringDef(QStringLiteral("Service_Name"), QString());
    if (line.GetIntDef(QStringLiteral("Repair_Idx"), 0) != 0)
        return line.GetStringDef(QStringLiteral("Repair_Name"), QString());
    if (line.GetIntDef(QStringLiteral("Technical_Idx"), 0) != 0)
        return line.GetStringDef(QStringLiteral("Technical_Name"), QString());
    return QString();
}

QString MaskedCardNo(const QString &cardNo)
{
    // Everything after the fourth digit is printed, so cardNo must hold just the leading digits:
    // "941012" gives "9410-12**-****-****".
    return cardNo.left(4) + u'-' + cardNo.mid(4) + QStringLiteral("**-****-****");
}

QString InstalmentText(qint64 months)
{
    return months < 2 ? QStringLiteral("일시불") : QStringLiteral("%1개월").arg(months, 2, 10, QLatin1Char('0'));
}

void ReportJobFailure(const std::exception &e, const QString &routine, bool showCode)
{
    if (showCode)
        ShowErrorCode(ErrorCode::Failed, PrinterTexts::Unit(), routine, 0, e);
    else
        WriteLog(exceptionMessage(e), PrinterTexts::Unit(), routine);
}

TDBHashMap CustomerRow(TDBConnection &connection, qint64 customerId)
{
    const TDBHashMapList rows = TCustomerTable::Select(connection, TDBHashMap{{QStringLiteral("Id"), customerId}});
    if (rows.isEmpty())
        throw TolviaError(QStringLiteral("고객 정보가 없습니다 : %1").arg(customerId));
    return rows.first();
}

// Works on its own copy of the list. Rows with equal Idx keep their order, and a row without Idx
// sorts as 0.
TDBHashMapList InIdxOrder(TDBHashMapList rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const TDBHashMap &a, const TDBHashMap &b) {
        return a.GetIntDef(QStringLiteral("Idx"), 0) < b.GetIntDef(QStringLiteral("Idx"), 0);
    });
    return rows;
}

} // namespace SlipText
