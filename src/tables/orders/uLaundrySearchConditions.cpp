/*
 * Turns a condition code of the garment lists into the parameters of the order search, then
 * filters and names the lines that come back. AddLaundrySearchConditions works before the query,
 * and the keys it adds decide which conditions the search text gets. TLaundryProcFilter and
 * LaundryProcName work on the result rows and share one per-thread record of where their columns
 * stand.
 */
#include "uLaundrySearchConditions.h"

#include "foundation/uTagNumber.h"
#include "foundation/uTolviaError.h"

namespace {

// "05" is left out on purpose: it is the status the cancel condition (code 4) asks for on its own.
const QStringList kAll = {"00", "01", "02", "03", "04", "06"};
const QStringList kInShop = {"00", "01", "02", "03"};

// The first to the last millisecond of the days.
void addTimeRange(TDBHashMap &params, const QString &name, const QString &from, const QString &to)
{
    // Takes bare dates: "2024-03-01" becomes "2024-03-01 00:00:00.000". An empty date still gives
    // a text that is not null, so the search would still get a period condition.
    params.Add(QStringLiteral("Fr_") + name, from + QStringLiteral(" 00:00:00.000"));
    params.Add(QStringLiteral("To_") + name, to + QStringLiteral(" 23:59:59.999"));
}

void addDates(TDBHashMap &params, const QString &name, const QString &from, const QString &to)
{
    // No time is added, because as text "2024-03-01" sorts before "2024-03-01 00:00:00.000" and
    // the first day would drop out of the period.
    params.Add(QStringLiteral("Fr_") + name, from);
    params.Add(QStringLiteral("To_") + name, to);
}

} // namespace

// The place in the list is the condition code, so the order must match the switch below and the
// length kLaundrySearchCondCount.
const QStringList &LaundrySearchCondNames()
{
    static const QStringList names = {"전체", "접수", "출고", "미출고", "취소", "수정", "완성", "출고예정", "사고", "택번호"};
    return names;
}

void AddLaundrySearchConditions(TDBHashMap &params, int searchCond, const QString &frDate, const QString &toDate,
                                const QString &tagText)
{
    // Checked before anything is added, so params is unchanged when this raises.
    if (searchCond < 0 || searchCond >= kLaundrySearchCondCount)
        throw TolviaError(QStringLiteral("조회조건이 올바르지 않습니다 : %1").arg(searchCond));
    params.Add(QStringLiteral("Cancel_YN"), searchCond == 4 ? 1 : 0);
    QStringList statuses;
    switch (searchCond) {
    case 0:
        statuses = kAll;
        // SearchList joins the periods with Or only when Date, Out_Time, Completion_Time and
        // Change_Time are all present; with one missing, the rest would all have to hold. With the
        // four, a garment received in January and released in March is found by a search of March.
        addDates(params, QStringLiteral("Date"), frDate, toDate);
        addTimeRange(params, QStringLiteral("Out_Time"), frDate, toDate);
        addTimeRange(params, QStringLiteral("Completion_Time"), frDate, toDate);
        addTimeRange(params, QStringLiteral("Change_Time"), frDate, toDate);
        break;
    case 1: statuses = kAll; addDates(params, QStringLiteral("Date"), frDate, toDate); break;
    case 2: statuses = {"04"}; addTimeRange(params, QStringLiteral("Out_Time"), frDate, toDate); break;
    case 3: statuses = kInShop; addDates(params, QStringLiteral("Date"), frDate, toDate); break;
    case 4: statuses = {"05"}; addTimeRange(params, QStringLiteral("Cancel_Time"), frDate, toDate); break;
    case 5: statuses = kAll; addTimeRange(params, QStringLiteral("Change_Time"), frDate, toDate); break;
    case 6: statuses = {"03"}; addTimeRange(params, QStringLiteral("Completion_Time"), frDate, toDate); break;
    case 7: statuses = kInShop; addDates(params, QStringLiteral("Out_Schedule_Date"), frDate, toDate); break;
    // SearchList compares the Claim_Time period with the garment's Modify_Time, so the period
    // follows the last change to the row.
    case 8: statuses = {"06"}; addTimeRange(params, QStringLiteral("Claim_Time"), frDate, toDate); break;
    // The dates are not used and statuses stays empty, so a tag is found whatever its period or
    // status.
    case kLaundrySearchTagCond: {
        // An 8-character text is searched as a 5-digit and as a 6-digit number of the same
        // prefix; what was typed goes to the query as values of their own.
        QString tagNo, tagBrn, sixNo, sixBrn;
        SplitTagNo(tagText, tagNo, tagBrn, false);
        SplitTagNo(tagText, sixNo, sixBrn, true);
        QStringList numbers{tagNo};
        // Without a prefix only the first split's number is searched, and the null leaves the
        // prefix out of the query.
        if (tagBrn.isEmpty()) {
            params.Add(QStringLiteral("Tag_Brn"), QVariant());
        } else {
            QStringList prefixes{tagBrn};
            if (!sixNo.isEmpty())
                numbers.append(sixNo);
            if (!sixBrn.isEmpty())
                prefixes.append(sixBrn);
            params.Add(QStringLiteral("Tag_Brn"), prefixes);
        }
        params.Add(QStringLiteral("Tag_No"), numbers);
        break;
    }
    // Codes 0 to 9 each have a case. If the count were raised without adding one, the search would
    // have neither status nor period and would list every line not cancelled.
    default: break;
    }
    // A null, unlike a list, makes SearchList write no status condition at all.
    params.Add(QStringLiteral("Laundry_Status"), statuses.isEmpty() ? QVariant() : QVariant(statuses));
}

namespace {

// The columns of a line the filter and the name read, their places found once for the rows of
// one result (a long list's lines are read one after another): by place as by name.
enum { kServiceCode, kRepairIdx, kTechnicalIdx, kHurryYn, kServiceName, kRepairName, kTechnicalName };
const QList<int> &procPlaces(const TDBHashMap &row)
{
    // The names must stand in the order of the enum above, whose values index the result: kHurryYn
    // is 3, the fourth name. Each thread keeps its own record, so no lock is needed.
    thread_local TDBColumnPlaces places({QStringLiteral("Service_Code"), QStringLiteral("Repair_Idx"),
                                         QStringLiteral("Technical_Idx"), QStringLiteral("Hurry_Yn"),
                                         QStringLiteral("Service_Name"), QStringLiteral("Repair_Name"),
                                         QStringLiteral("Technical_Name")});
    return places.In(row);
}

} // namespace

bool TLaundryProcFilter::Dropped(const TDBHashMap &row) const
{
    // With the default switches nothing can be dropped, so the row is not read at all.
    if (Dry && WaterWashing && Iron && Repair && Technical && !Hurry)
        return false;
    const QList<int> &at = procPlaces(row);
    const QString code = row.StringAtDef(at[kServiceCode], QString());
    // One switched-off kind is enough to drop a line: with Repair off, a line of code "00" and
    // Repair_Idx 5 goes even though Dry is on. Codes other than "00", "01" and "02" are untouched
    // by the first three switches.
    return (!Dry && code == QStringLiteral("00")) || (!WaterWashing && code == QStringLiteral("01"))
           || (!Iron && code == QStringLiteral("02")) || (!Repair && row.IntAtDef(at[kRepairIdx], 0) != 0)
           || (!Technical && row.IntAtDef(at[kTechnicalIdx], 0) != 0) || (Hurry && row.IntAtDef(at[kHurryYn], 0) != 1);
}

QString LaundryProcName(const TDBHashMap &row)
{
    const QList<int> &at = procPlaces(row);
    // The code decides, not the name: a line with a service code shows its Service_Name even when
    // that is empty, and does not go on to the repair.
    if (!row.StringAtDef(at[kServiceCode], QString()).isEmpty())
        return row.StringAtDef(at[kServiceName], QString());
    const QString repair = row.StringAtDef(at[kRepairName], QString());
    if (!repair.isEmpty())
        return repair;
    return row.StringAtDef(at[kTechnicalName], QString());
}
