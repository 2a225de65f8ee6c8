// The conversion of the discount events and their details.

#include "uTolviaConv.h"

#include "uTolviaConvFrame.h"

#include "foundation/uLog.h"
#include "tables/master/uEventDetailTable.h"
#include "tables/master/uEventTable.h"

using namespace ConvFrame;

// Builds one new row from each older event. A minimum amount out of range makes RowAmount throw,
// which fails the step with the event number in the message.
bool TTolviaConv::Event()
{
    return replaceAll<TEventTable>(QStringLiteral("Event"), [](const TDBHashMap &old) {
        // The dates keep their first ten characters, so "2024-03-01 00:00:00" becomes
        // "2024-03-01"; a shorter text stays as it is. Status is 0 for an event in force and 9 for
        // the rest.
        TDBHashMap row{{QStringLiteral("Idx"), old.GetInt(QStringLiteral("EVENT_NO"))},
                       {QStringLiteral("Name"), old.GetString(QStringLiteral("EVENT_NAME"))},
                       // Only an exact "Y" of the older flag gives an event in force.
                       {QStringLiteral("Status"), exactYes(old, "EVENT_FINISH_YN") ? 0 : 9},
                       {QStringLiteral("Start_Date"), old.GetString(QStringLiteral("EVENT_START_DATE")).left(10)},
                       {QStringLiteral("End_Date"), old.GetString(QStringLiteral("EVENT_END_DATE")).left(10)}};
        // Each pair holds the new column first and the older flag second; the loop below relies on
        // that order.
        const char *days[][2] = {{"Sunday", "EVENT_SUN"},   {"Monday", "EVENT_MON"}, {"Tuesday", "EVENT_TUE"},
                                 {"Wednesday", "EVENT_WED"}, {"Thursday", "EVENT_THU"}, {"Friday", "EVENT_FRI"},
                                 {"Saturday", "EVENT_SAT"}};
        for (const auto &day : days)
            row.Add(key(day[0]), exactYes(old, day[1]));
        // The discount lives in the details; the event keeps no service and no discount kind.
        row.Add(QStringLiteral("Minimun_Amount"), RowAmount(old, QStringLiteral("EVENT_LIMIT_AMT"), QStringLiteral("이벤트(이벤트번호)"),
                                                            QString::number(old.GetInt(QStringLiteral("EVENT_NO"))), QStringLiteral("이벤트")));
        row.Add(QStringLiteral("Discount_Rate"), 0);
        row.Add(QStringLiteral("Round_Div01"), 0);
        row.Add(QStringLiteral("Round_Div02"), 0);
        row.Add(QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("EVENT_REG_DATE")));
        row.Add(QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("EVENT_CHG_DATE")));
        row.Add(QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("EVENT_CHG_ID")));
        return row;
    });
}

// Each line is a plain list of values laid over one shared list of column names, so a value
// belongs to a column only by its position. A new column has to be added at the same place in both
// keys and values.
bool TTolviaConv::EventDetail()
{
    // Kept outside the row callback, which captures them by reference, so the totals are still
    // there for the log line.
    int converted = 0, withoutService = 0;
    // The columns of a converted line and the older amounts the charges take, named once for all
    // lines: each line is one list of values in that order.
    static const auto charges = [] {
        QStringList names;
        // The older names carry the bare number, 1 to 10, while the new ones below are padded.
        for (int n = 1; n <= 10; ++n)
            names << QStringLiteral("EVENT_APPLY_GOOD_EVENT_GOOD_PROC_AMT%1").arg(n);
        return names;
    }();
    // Holds 19 names: six leading columns, ten charges and three for time and user. The rows share
    // this one object through the pointer.
    static const std::shared_ptr<const TDBHashMapKeys> keys = [] {
        QStringList names{QStringLiteral("Event_Idx"),   QStringLiteral("Good_Group_Idx"), QStringLiteral("Good_Idx"),
                          QStringLiteral("Service_Code"), QStringLiteral("Discount_Div"),   QStringLiteral("Discount_Rate")};
        // Width two, base ten, filled with zeros: 1 gives DCharge01 and 10 gives DCharge10.
        for (int n = 1; n <= 10; ++n)
            names << QStringLiteral("DCharge%1").arg(n, 2, 10, QLatin1Char('0'));
        names << QStringLiteral("Reg_Time") << QStringLiteral("Modify_Time") << QStringLiteral("Modify_Id");
        return TDBHashMapKeys::Make(names);
    }();
    const bool done = replaceAll<TEventDetailTable>(QStringLiteral("EventDetail"), [&](const TDBHashMap &old) {
        // A process code that serviceOfProcess does not know gives a null service; the line is
        // still converted and is counted below.
        const QVariant service = serviceOfProcess(old.GetString(QStringLiteral("GOOD_PROC_CD")));
        // Discount_Div becomes 0 for the one code compared here and 1 for any other text, an empty
        // one included.
        QVariantList values{old.GetInt(QStringLiteral("EVENT_NO")),
                            old.GetInt(QStringLiteral("GOOD_GROUP_NO")),
                            old.GetInt(QStringLiteral("GOOD_NO")),
                            service,
                            old.GetString(QStringLiteral("EVENT_APPLY_GOOD_EVENT_APPLY_KIND_CD")) == u"S000500001" ? 0 : 1,
                            old.GetInt(QStringLiteral("EVENT_APPLY_GOOD_EVENT_RATE"))};
        values.reserve(keys->Names.size());
        // Names the line in a failure message: event 12 with good 345 reads "12-345".
        const QString line = QStringLiteral("%1-%2").arg(old.GetInt(QStringLiteral("EVENT_NO"))).arg(old.GetInt(QStringLiteral("GOOD_NO")));
        for (const QString &amount : charges)
            values << RowAmount(old, amount, QStringLiteral("이벤트 상세정보(이벤트번호-상품번호)"), line, QStringLiteral("이벤트 상세정보"));
        values << old.DateTimeToString(QStringLiteral("EVENT_APPLY_GOOD_REG_DATE"))
               << old.DateTimeToString(QStringLiteral("EVENT_APPLY_GOOD_CHG_DATE"))
               << old.GetString(QStringLiteral("EVENT_APPLY_GOOD_CHG_ID"));
        // The list is moved into the row and must not be read after this; service is a separate
        // copy, so its null test below still holds.
        TDBHashMap row(keys, std::move(values));
        ++converted;
        if (service.isNull())
            ++withoutService;
        return row;
    });
    // The counts are logged only after a commit, because a failed step may have counted lines that
    // were not kept.
    if (done)
        WriteLog(QStringLiteral("이벤트 상세 %1건 이관, 서비스 없음 %2건").arg(converted).arg(withoutService), kUnit,
                 QStringLiteral("EventDetail"), TLogLevel::Info);
    return done;
}
