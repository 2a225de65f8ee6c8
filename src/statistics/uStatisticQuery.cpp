/*
 * Builds the SQL of the statistics reports and runs it on the given connection with the caller's
 * parameters. The queries by period check the period kind, take their text from a static
 * ShapedTexts of their own, which builds it at first use, and hand it to QueryRunner::Rows.
 * Statistic07 has no period and writes its text on every call. Where a text nests, the inner
 * levels sum per garment, customer or day and the outer one per period. The period queries name
 * Fr_Date and To_Date as parameters, and the mere presence of Tag_UserId narrows them to one staff
 * member's tag numbers.
 */
#include "uStatisticQuery.h"

#include "foundation/uBoundedMemo.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uTolviaError.h"
#include "tables/orders/uOrderShape.h"

#include <array>
#include <atomic>
#include <mutex>

namespace {

QString L(const char *line)
{
    return FormatSql(QString::fromUtf8(line));
}

QString L(const QString &line)
{
    return FormatSql(line);
}

// Has to run before period() and shapedText(): the first indexes a three-element array with the
// kind unchecked, and the second computes a slot number from it.
void checkDiv(int StatisticDiv)
{
    if (StatisticDiv < 0 || StatisticDiv > 2)
        throw TolviaError(QStringLiteral("StatisticDiv %1 is no period kind").arg(StatisticDiv));
}

// The period of a date or timestamp text: its day, month or year.
QString period(const QString &column, int StatisticDiv)
{
    // Cutting an ISO text from the left gives the period: "2019-03-05" becomes "2019-03-05",
    // "2019-03" or "2019", the same shapes TStatisticPeriod::Text writes, so rows can be matched
    // to periods by text.
    static const int lengths[] = {10, 7, 4};
    return QStringLiteral("substr(%1, 1, %2)").arg(column).arg(lengths[StatisticDiv]);
}

// A date text column within the period.
QString dayWithin(const QString &column)
{
    return QStringLiteral("%1 Between date(:Fr_Date) And date(:To_Date)").arg(column);
}

// A timestamp column within the period: from the first day's start up to the day after the end.
QString timeWithin(const QString &column)
{
    return OrderSql::DayRange(column, QStringLiteral("Fr_Date"), QStringLiteral("To_Date"));
}

// Only the presence of the key counts, not its value. A map without a key list is looked up each
// time and not remembered, since a null pointer could not tell two such maps apart.
bool byTag(const TDBHashMap &AParameter)
{
    // The answer for the key list of the last call on this thread, as a report's reads send one
    // map after another: the list is held, so that no other is made at its address meanwhile,
    // and a shared key list never changes.
    struct Known {
        std::shared_ptr<const TDBHashMapKeys> keys;
        bool byTag = false;
    };
    thread_local Known last;
    const std::shared_ptr<const TDBHashMapKeys> &keys = AParameter.KeyList();
    if (keys && last.keys == keys)
        return last.byTag;
    const bool tagged = AParameter.ContainsKey(QStringLiteral("Tag_UserId"));
    if (keys)
        last = Known{keys, tagged};
    return tagged;
}

// A query's text depends only on the period kind and on whether it is by tag: it is built once
// for each such shape, at its first use, and kept for the program's life. Six shapes at most,
// each looked at without a lock once it is built.
class ShapedTexts
{
public:
    ShapedTexts() = default;
    ShapedTexts(const ShapedTexts &) = delete;
    ShapedTexts &operator=(const ShapedTexts &) = delete;
    ~ShapedTexts()
    {
        for (std::atomic<const QString *> &text : m_texts)
            delete text.load();
    }

    // The first look takes no lock; acquire pairs with the release below, so a thread that sees
    // the pointer also sees the finished string. Under the lock the slot is read again, because
    // another thread may have filled it while this one waited. If build throws, the slot stays
    // null and the next call tries again. A filled slot is not replaced, so the returned reference
    // lasts as long as this object.
    template <typename Build>
    const QString &Get(int shape, Build build)
    {
        std::atomic<const QString *> &kept = m_texts.at(size_t(shape));
        if (const QString *text = kept.load(std::memory_order_acquire))
            return *text;
        std::lock_guard lock(m_guard);
        const QString *text = kept.load(std::memory_order_relaxed);
        if (!text) {
            text = new QString(build());
            kept.store(text, std::memory_order_release);
        }
        return *text;
    }

private:
    std::mutex m_guard;
    std::array<std::atomic<const QString *>, 6> m_texts{};
};

// Numbers the shapes 0 to 5: by month and by tag is 1 * 2 + 1 = 3, by year and by tag is 5. The
// builder may let nothing else shape the text, neither a parameter's value nor another key, as the
// first caller's text is served to all later ones of that shape.
template <typename Build>
const QString &shapedText(ShapedTexts &texts, const TDBHashMap &AParameter, int StatisticDiv, Build build)
{
    return texts.Get(StatisticDiv * 2 + (byTag(AParameter) ? 1 : 0), build);
}

// The garment condition of a staff member's tag numbers, or an empty line.
QString tagCondition(const TDBHashMap &AParameter)
{
    return byTag(AParameter) ? L("    And Tb_Laundry_Good.Tag_UserId = :Tag_UserId") : L("");
}

// The payment shares of the garments of a staff member's tag numbers, or nothing.
QString tagJoinOfPayments(const TDBHashMap &AParameter)
{
    if (!byTag(AParameter))
        return QString();
    // The way from a payment line to its garment goes through the charge line. The joins are
    // inner, so payment lines that lead to no garment with that Tag_UserId drop out of the sums.
    return L("   Inner Join Tb_Laundry_Proc On Tb_Laundry_Proc.Idx = Tb_Payment_Detail.Laundry_Proc_Idx")
           + L("   Inner Join Tb_Laundry_Good On Tb_Laundry_Good.Idx = Tb_Laundry_Proc.Laundry_Good_Idx")
           + L("     And Tb_Laundry_Good.Tag_UserId = :Tag_UserId");
}

// Garments of the release and the cancellation: stamped in the period, in the status, once per
// customer and period.
TDBHashMapList garmentsOut(TDBConnection &connection, const TDBHashMap &AParameter, int StatisticDiv,
                           const QString &timeColumn, const QString &status, const QString &dateName, bool ordered,
                           ShapedTexts &texts)
{
    checkDiv(StatisticDiv);
    // The slot number knows nothing of timeColumn, status or dateName, so each caller must bring a
    // ShapedTexts of its own; with a shared one, the cancellation would get the release's text.
    const QString &kept = shapedText(texts, AParameter, StatisticDiv, [&] {
        const QString stamp = QStringLiteral("Tb_Laundry_Good.") + timeColumn;
        // The inner level makes one row per period and customer, each carrying a 1, and the outer
        // level adds these up into the customer count. A customer with 3 garments on the 5th and 2
        // on the 20th gives one monthly row with 5 garments, so counts once by month, but gives
        // two rows by day. The count is keyed Release_Customer_Count for the cancellation too.
        const QString sql =
            L(QStringLiteral("Select %1, Sum(Good_Count) as Good_Count, Sum(Release_Customer_Count) as Release_Customer_Count")
                  .arg(dateName))
            + L("  From (")
            + L(QStringLiteral("  Select %1 as %2, Sum(Tb_Laundry_Good.Good_Count) as Good_Count, 1 as Release_Customer_Count")
                    .arg(period(stamp, StatisticDiv), dateName))
            + L("    From Tb_Laundry")
            + L("   Inner Join Tb_Laundry_Good On Tb_Laundry.Idx = Tb_Laundry_Good.Laundry_Idx")
            + L(QStringLiteral("   Where %1").arg(timeWithin(stamp)))
            + L(QStringLiteral("     And Tb_Laundry_Good.Laundry_Status = '%1'").arg(status))
            + tagCondition(AParameter)
            + L(QStringLiteral("   Group by %1, Tb_Laundry.Customer_Id").arg(period(stamp, StatisticDiv)))
            + L("  ) a")
            + L(QStringLiteral(" Group by %1").arg(dateName))
            + (ordered ? L(QStringLiteral(" Order by %1").arg(dateName)) : QString());
        return sql;
    });
    return QueryRunner::Rows(connection, kept, AParameter);
}

// The garments received in the period, not cancelled, with their live charge lines summed; the
// inner level of the reception, sales and rate queries.
QString receivedGarments(const TDBHashMap &AParameter, const QString &sums)
{
    // One row per garment is the point of this level. Joined directly, a garment with Good_Count 2
    // and three charge lines would add 6 to a count; summed here first, it adds 2. The join is
    // inner, so a garment whose charge lines are all cancelled is left out. The aliases given in
    // sums are the names the outer levels read from proc.
    return L(QStringLiteral("  Select Tb_Laundry_Good.Idx, %1").arg(sums))
           + L("    From Tb_Laundry_Good")
           + L("   Inner Join Tb_Laundry_Proc On Tb_Laundry_Good.Idx = Tb_Laundry_Proc.Laundry_Good_Idx")
           + L("     And Tb_Laundry_Proc.Cancel_YN = 0")
           + L(QStringLiteral("   Where %1").arg(dayWithin(QStringLiteral("Tb_Laundry_Good.Recv_Date"))))
           + L("     And Tb_Laundry_Good.Laundry_Status <> '05'")
           + tagCondition(AParameter)
           + L("   Group by Tb_Laundry_Good.Idx");
}

} // namespace

TDBHashMapList TStatisticQuery::Statistic01_Recv(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv)
{
    checkDiv(StatisticDiv);
    static ShapedTexts texts;
    const QString &kept = shapedText(texts, AParameter, StatisticDiv, [&] {
        const QString day = period(QStringLiteral("Recv_Date"), StatisticDiv);
        // The middle level groups by day and customer whatever the period kind, so the customer
        // count adds up days: a customer who comes on the 5th and the 20th counts 2 in that month.
        // Whether a garment is free or paid depends on the sum of its live charge lines. The outer
        // grouping repeats the period expression, because the name Recv_Date also means the inner
        // rows' full day.
        const QString sql =
            L(QStringLiteral("Select %1 as Recv_Date, Sum(Free_Recv_Count) as Free_Recv_Count,").arg(day))
            + L("       Sum(Pay_Recv_Count) as Pay_Recv_Count, Sum(Recv_RCharge) as Recv_RCharge,")
            + L("       Sum(Recv_Customer_Count) as Recv_Customer_Count")
            + L("  From (")
            + L("  Select Tb_Laundry_Good.Recv_Date,")
            + L("         Sum(Case When proc.RCharge = 0 Then Tb_Laundry_Good.Good_Count Else 0 End) as Free_Recv_Count,")
            + L("         Sum(Case When proc.RCharge > 0 Then Tb_Laundry_Good.Good_Count Else 0 End) as Pay_Recv_Count,")
            + L("         Sum(proc.RCharge) as Recv_RCharge, 1 as Recv_Customer_Count")
            + L("    From Tb_Laundry")
            + L("   Inner Join Tb_Laundry_Good On Tb_Laundry_Good.Laundry_Idx = Tb_Laundry.Idx")
            + L("   Inner Join (")
            + receivedGarments(AParameter, QStringLiteral("Sum(Tb_Laundry_Proc.RCharge) as RCharge"))
            + L("   ) proc On Tb_Laundry_Good.Idx = proc.Idx")
            + L("   Group by Tb_Laundry_Good.Recv_Date, Tb_Laundry.Customer_Id")
            + L("  ) a")
            + L(QStringLiteral(" Group by %1").arg(day))
            + L(" Order by Recv_Date");
        return sql;
    });
    return QueryRunner::Rows(ADBConnection, kept, AParameter);
}

TDBHashMapList TStatisticQuery::Statistic01_Release(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv)
{
    // Each function keeps its own static texts; the language makes their first construction safe
    // when several threads arrive together.
    static ShapedTexts texts;
    return garmentsOut(ADBConnection, AParameter, StatisticDiv, QStringLiteral("Out_Time"), QStringLiteral("04"),
                       QStringLiteral("Out_Date"), true, texts);
}

TDBHashMapList TStatisticQuery::Statistic01_Cancel(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv)
{
    static ShapedTexts texts;
    // Ordered too: the merge into the periods reads the rows in date order.
    return garmentsOut(ADBConnection, AParameter, StatisticDiv, QStringLiteral("Cancel_Time"), QStringLiteral("05"),
                       QStringLiteral("Cancel_Date"), true, texts);
}

TDBHashMapList TStatisticQuery::Statistic01_Claim(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv)
{
    checkDiv(StatisticDiv);
    static ShapedTexts texts;
    const QString &kept = shapedText(texts, AParameter, StatisticDiv, [&] {
        const QString stamp = QStringLiteral("Tb_Laundry_Claim.Reg_Time");
        QString sql = L(QStringLiteral("Select %1 as Claim_Date, Count(*) as Claim_Count, Sum(Tb_Laundry_Claim.Claim_Amt) as Claim_Amt")
                            .arg(period(stamp, StatisticDiv)))
                      + L("  From Tb_Laundry_Claim");
        // The garment table is joined only for a search by tag. Without it, claims are counted
        // straight from their own table, whether or not a garment row matches them.
        if (byTag(AParameter))
            sql += L(" Inner Join Tb_Laundry_Good On Tb_Laundry_Good.Idx = Tb_Laundry_Claim.Laundry_Good_Idx")
                   + L("   And Tb_Laundry_Good.Tag_UserId = :Tag_UserId");
        sql += L(QStringLiteral(" Where %1").arg(timeWithin(stamp)))
               + L(QStringLiteral(" Group by %1").arg(period(stamp, StatisticDiv)))
               + L(" Order by Claim_Date");
        return sql;
    });
    return QueryRunner::Rows(ADBConnection, kept, AParameter);
}

// The payment lines are first summed per period and kind (screen, payment and cancellation
// division), a few rows per period, and only those rows are spread into the report's columns.
TDBHashMapList TStatisticQuery::Statistic01_Payment(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv)
{
    checkDiv(StatisticDiv);
    static ShapedTexts texts;
    const QString &kept = shapedText(texts, AParameter, StatisticDiv, [&] {
        const QString stamp = QStringLiteral("Tb_Payment.Proc_Time");
        const QString recv = QStringLiteral("Payment_Screen = 0 and Payment_Div = 0");
        const QString release = QStringLiteral("Payment_Screen in (1, 5) and Payment_Div = 0");
        // The brackets matter once the cancelled condition is appended: And binds tighter than Or,
        // so without them uncancelled lines of screens 2 and 6 would land in the cancelled sums.
        // The three conditions exclude each other, so a line is counted under one of them at most.
        const QString outstanding = QStringLiteral("(Payment_Screen in (2, 6) or Payment_Div in (1, 2))");
        const QString cancelled = QStringLiteral(" and Cancel_Div = 1");
        // Each Cancel_ group is a part of the group before it: the plain sums include the
        // cancelled lines, and the cancelled share stands beside them. A cancelled receipt of 5000
        // in cash adds 5000 to both Recv_Cash_Amt and Cancel_Recv_Cash_Amt.
        const QList<std::pair<QString, QString>> groups{{QStringLiteral("Recv_"), recv},
                                                        {QStringLiteral("Cancel_Recv_"), recv + cancelled},
                                                        {QStringLiteral("Release_"), release},
                                                        {QStringLiteral("Cancel_Release_"), release + cancelled},
                                                        {QStringLiteral("OutStanding_"), outstanding},
                                                        {QStringLiteral("Cancel_OutStanding_"), outstanding + cancelled}};
        static const char *const amounts[] = {"Cash_Amt", "Card_Amt", "Balance_Use_Amt", "Mileage_Use_Amt"};
        QString sql = L("Select Payment_Date");
        // Six groups by four amounts make 24 columns, each named prefix plus amount, from
        // Recv_Cash_Amt to Cancel_OutStanding_Mileage_Use_Amt. Lines that fail a condition add 0,
        // so a period with rows gets a number in such a column, not a null.
        for (const auto &[prefix, condition] : groups)
            for (const char *amount : amounts)
                sql += L(QStringLiteral("      ,Sum(Case When %1 Then %2 Else 0 End) as %3%2")
                             .arg(condition, QLatin1String(amount), prefix));
        // "Group by 1, 2, 3, 4" goes by position: the period, Payment_Screen, Payment_Div and
        // Cancel_Div must stay the first four columns of the inner select, and the amounts must
        // follow them. The tag joins have to stand before the Where.
        sql += L("  From (")
               + L(QStringLiteral("  Select %1 as Payment_Date, Tb_Payment.Payment_Screen,").arg(period(stamp, StatisticDiv)))
               + L("         Tb_Payment_Detail.Payment_Div, Tb_Payment_Detail.Cancel_Div,")
               + L("         Sum(Tb_Payment_Detail.Cash_Amt) as Cash_Amt, Sum(Tb_Payment_Detail.Card_Amt) as Card_Amt,")
               + L("         Sum(Tb_Payment_Detail.Balance_Use_Amt) as Balance_Use_Amt,")
               + L("         Sum(Tb_Payment_Detail.Mileage_Use_Amt) as Mileage_Use_Amt")
               + L("    From Tb_Payment")
               + L("   Inner Join Tb_Payment_Detail On Tb_Payment.Idx = Tb_Payment_Detail.Payment_Idx")
               + tagJoinOfPayments(AParameter)
               + L(QStringLiteral("   Where %1").arg(timeWithin(stamp)))
               + L("   Group by 1, 2, 3, 4")
               + L("  ) a")
               + L(" Group by Payment_Date")
               + L(" Order by Payment_Date");
        return sql;
    });
    return QueryRunner::Rows(ADBConnection, kept, AParameter);
}

TDBHashMapList TStatisticQuery::Statistic01_PaymentCancel(TDBConnection &ADBConnection, const TDBHashMap &AParameter,
                                                          int StatisticDiv)
{
    checkDiv(StatisticDiv);
    static ShapedTexts texts;
    const QString &kept = shapedText(texts, AParameter, StatisticDiv, [&] {
        const QString stamp = QStringLiteral("Tb_Payment_Detail.Cancel_Time");
        // Dated by Cancel_Time, where Statistic01_Payment goes by Proc_Time: a payment made in
        // March and cancelled in April shows here in April, but among the cancelled sums there in
        // March. The conditions belong to the On of the detail join, so the tag joins, which open
        // joins of their own, must come after them.
        const QString sql =
            L(QStringLiteral("Select %1 as Cancel_Date,").arg(period(stamp, StatisticDiv)))
            + L("       Sum(Tb_Payment_Detail.Cash_Amt) as Cancel_Cash_Amt, Sum(Tb_Payment_Detail.Card_Amt) as Cancel_Card_Amt,")
            + L("       Sum(Tb_Payment_Detail.Balance_Use_Amt) as Cancel_Balance_Use_Amt,")
            + L("       Sum(Tb_Payment_Detail.Mileage_Use_Amt) as Cancel_Mileage_Use_Amt")
            + L("  From Tb_Payment")
            + L(" Inner Join Tb_Payment_Detail On Tb_Payment.Idx = Tb_Payment_Detail.Payment_Idx")
            + L("   And Tb_Payment_Detail.Cancel_Div = 1")
            + L(QStringLiteral("   And %1").arg(timeWithin(stamp)))
            + tagJoinOfPayments(AParameter)
            + L(QStringLiteral(" Group by %1").arg(period(stamp, StatisticDiv)))
            + L(" Order by Cancel_Date");
        return sql;
    });
    return QueryRunner::Rows(ADBConnection, kept, AParameter);
}

TDBHashMapList TStatisticQuery::Statistic02(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv)
{
    checkDiv(StatisticDiv);
    static ShapedTexts texts;
    const QString &kept = shapedText(texts, AParameter, StatisticDiv, [&] {
        const QString day = period(QStringLiteral("Recv_Date"), StatisticDiv);
        // proc has one row per garment, so joining it back to Tb_Laundry_Good by Idx does not
        // multiply Good_Count. A charge total of zero or less counts as free, so a garment with a
        // total falls into exactly one of the two counts. The charge sum is keyed Recv_RChage
        // here, unlike Recv_RCharge in Statistic01_Recv.
        const QString sql =
            L(QStringLiteral("Select %1 as Recv_Date, Sum(Good_Count) as Recv_Good_Count,").arg(day))
            + L("       Sum(Recv_Pay_Count) as Recv_Pay_Count, Sum(Recv_Free_Count) as Recv_Free_Count,")
            + L("       Sum(RCharge) as Recv_RChage")
            + L("  From (")
            + L("  Select Tb_Laundry_Good.Recv_Date, Sum(Tb_Laundry_Good.Good_Count) as Good_Count,")
            + L("         Sum(proc.NCharge) as NCharge, Sum(proc.RCharge) as RCharge, Sum(proc.IAmt) as IAmt,")
            + L("         Sum(Case When proc.RCharge > 0 Then Tb_Laundry_Good.Good_Count Else 0 End) as Recv_Pay_Count,")
            + L("         Sum(Case When proc.RCharge <= 0 Then Tb_Laundry_Good.Good_Count Else 0 End) as Recv_Free_Count")
            + L("    From (")
            + receivedGarments(AParameter, QStringLiteral("Sum(Tb_Laundry_Proc.NCharge) as NCharge, Sum(Tb_Laundry_Proc.RCharge) "
                                                          "as RCharge, Sum(Tb_Laundry_Proc.IAmt) as IAmt"))
            + L("    ) proc")
            + L("   Inner Join Tb_Laundry_Good On Tb_Laundry_Good.Idx = proc.Idx")
            + L("   Group by Tb_Laundry_Good.Recv_Date")
            + L("  ) Laundry")
            + L(QStringLiteral(" Group by %1").arg(day))
            + L(QStringLiteral(" Order by %1").arg(day));
        return sql;
    });
    return QueryRunner::Rows(ADBConnection, kept, AParameter);
}

TDBHashMapList TStatisticQuery::Statistic03(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv)
{
    checkDiv(StatisticDiv);
    static ShapedTexts texts;
    const QString &kept = shapedText(texts, AParameter, StatisticDiv, [&] {
        const QString day = period(QStringLiteral("Recv_Date"), StatisticDiv);
        // Sums per day and good first, then per period and good. Good_Name comes from the garment
        // row and is part of the grouping, so a good stored under two names gives two rows in a
        // period. The joins to Tb_Good and Tb_Good_Group are inner: garments whose good or group
        // has no row there are left out. Rows come by group name, good name and then period.
        const QString sql =
            L("Select Tb_Good_Group.Name as Group_Name, Laundry.*")
            + L("  From (")
            + L(QStringLiteral("  Select %1 as Recv_Date, Good_Idx, Good_Name, Sum(Good_Count) as Good_Count, Sum(RCharge) as RCharge")
                    .arg(day))
            + L("    From (")
            + L("    Select Tb_Laundry_Good.Recv_Date, Tb_Laundry_Good.Good_Idx, Tb_Laundry_Good.Good_Name,")
            + L("           Sum(Tb_Laundry_Good.Good_Count) as Good_Count, Sum(proc.RCharge) as RCharge")
            + L("      From (")
            + receivedGarments(AParameter, QStringLiteral("Sum(Tb_Laundry_Proc.RCharge) as RCharge"))
            + L("      ) proc")
            + L("     Inner Join Tb_Laundry_Good On Tb_Laundry_Good.Idx = proc.Idx")
            + L("     Group by Tb_Laundry_Good.Recv_Date, Tb_Laundry_Good.Good_Idx, Tb_Laundry_Good.Good_Name")
            + L("    ) Laundry")
            + L(QStringLiteral("   Group by %1, Good_Idx, Good_Name").arg(day))
            + L("  ) Laundry")
            + L(" Inner Join Tb_Good On Tb_Good.Idx = Laundry.Good_Idx")
            + L(" Inner Join Tb_Good_Group On Tb_Good_Group.Idx = Tb_Good.Group_Idx")
            + L(" Order by Tb_Good_Group.Name, Tb_Good.Name, Laundry.Recv_Date");
        return sql;
    });
    return QueryRunner::Rows(ADBConnection, kept, AParameter);
}

TDBHashMapList TStatisticQuery::Statistic04(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv)
{
    checkDiv(StatisticDiv);
    static ShapedTexts texts;
    const QString &kept = shapedText(texts, AParameter, StatisticDiv, [&] {
        const QString day = period(QStringLiteral("Recv_Date"), StatisticDiv);
        // The periods go by the reception date but the status is the present one: a garment
        // received in March and released in May counts as released under March. receivedGarments
        // has already dropped status '05', so the released and staying counts together make
        // Recv_Good_Count. The outstanding amount is charge less IAmt per garment, so 10000 and
        // 4000 give 6000.
        const QString sql =
            L(QStringLiteral("Select %1 as Recv_Date, Sum(Recv_Good_Count) as Recv_Good_Count,").arg(day))
            + L("       Sum(Release_Good_Count) as Release_Good_Count, Sum(Stay_Good_Count) as Stay_Good_Count,")
            + L("       Sum(RCharge) as RCharge, Sum(IAmt) as IAmt, Sum(OutStanding_Amt) as OutStanding_Amt")
            + L("  From (")
            + L("  Select Tb_Laundry_Good.Recv_Date, Sum(Tb_Laundry_Good.Good_Count) as Recv_Good_Count,")
            + L("         Sum(Case When Tb_Laundry_Good.Laundry_Status = '04' Then Tb_Laundry_Good.Good_Count Else 0 End)"
                " as Release_Good_Count,")
            + L("         Sum(Case When Tb_Laundry_Good.Laundry_Status <> '04' Then Tb_Laundry_Good.Good_Count Else 0 End)"
                " as Stay_Good_Count,")
            + L("         Sum(proc.RCharge) as RCharge, Sum(proc.IAmt) as IAmt, Sum(proc.RCharge - proc.IAmt) as OutStanding_Amt")
            + L("    From (")
            + receivedGarments(AParameter, QStringLiteral("Sum(Tb_Laundry_Proc.RCharge) as RCharge, Sum(Tb_Laundry_Proc.IAmt) as IAmt"))
            + L("    ) Proc")
            + L("   Inner Join Tb_Laundry_Good On Tb_Laundry_Good.Idx = Proc.Idx")
            + L("   Group by Tb_Laundry_Good.Recv_Date")
            + L("  ) Laundry")
            + L(QStringLiteral(" Group by %1").arg(day))
            + L(" Order by Recv_Date");
        return sql;
    });
    return QueryRunner::Rows(ADBConnection, kept, AParameter);
}

// One row per customer who has at least one garment outside statuses '04', '05' and '06'; the
// inner join drops everyone else. Garment rows are counted as 1 each, whatever their Good_Count.
// The text is put together on every call, because four optional keys change it independently,
// which makes 16 possible texts.
TDBHashMapList TStatisticQuery::Statistic07(TDBConnection &ADBConnection, const TDBHashMap &AParameter)
{
    // The counted garments come first: the customer table keeps columns of the same names (its
    // stored counts), which the rows then key Complete_Count_1 and Stay_Count_1.
    QString sql = L("Select Laundry.Complete_Count, Laundry.Stay_Count, Tb_Customer.*")
                  + L("  From Tb_Customer")
                  + L(" Inner Join (")
                  + L("  Select Tb_Laundry.Customer_Id as Customer_Id,")
                  + L("         Sum(Case When Tb_Laundry_Good.Laundry_Status = '03' Then 1 Else 0 End) as Complete_Count,")
                  + L("         Sum(Case When Tb_Laundry_Good.Laundry_Status = '03' Then 0 Else 1 End) as Stay_Count")
                  + L("    From Tb_Laundry")
                  + L("   Inner Join Tb_Laundry_Good On Tb_Laundry_Good.Laundry_Idx = Tb_Laundry.Idx")
                  + L("     And Tb_Laundry_Good.Laundry_Status NOT IN ('04', '05', '06')");
    // The presence of a key adds its condition, whatever its value. These three extend the On of
    // the garment join, so they must be appended before the Group by; they narrow which garments
    // are counted, and a customer left with none disappears from the result.
    if (AParameter.ContainsKey(QStringLiteral("Customer_Id")))
        sql += L("#And Tb_Laundry.Customer_Id = :Customer_Id");
    if (AParameter.ContainsKey(QStringLiteral("Recv_Date")))
        sql += L("#And +Tb_Laundry_Good.Recv_Date <= :Recv_Date");
    if (AParameter.ContainsKey(QStringLiteral("Tag_No")))
        sql += L("#And Tb_Laundry_Good.Tag_No = :Tag_No");
    sql += L("   Group by Tb_Laundry.Customer_Id")
           + L("  ) Laundry On Laundry.Customer_Id = Tb_Customer.Id");
    // The name filters customers rather than garments, so it stands outside the counting level,
    // after the join that closes it.
    if (AParameter.ContainsKey(QStringLiteral("Name")))
        sql += L(" Where Tb_Customer.Name Like +:Name");
    sql += L(" Order by Tb_Customer.Name");
    return QueryRunner::Rows(ADBConnection, sql, AParameter);
}
