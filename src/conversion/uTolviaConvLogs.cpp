// The conversion of the histories: the card approvals, the caller-ID calls and the pick-ups and deliveries.

#include "uTolviaConv.h"

#include "uOldRowReader.h"
#include "uTolviaConvFrame.h"

#include "foundation/uDBConnection.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uOutsideNumber.h"
#include "tables/orders/uCidLogTable.h"
#include "tables/orders/uDeliveryInfoTable.h"
#include "tables/orders/uVanLogTable.h"

using namespace ConvFrame;

namespace {

// The instalment months of an older card approval, kept as a text: nothing or blanks are a lump
// sum (0), up to nine digits the months; anything else is no number of months.
std::optional<qint64> InstalmentMonths(const QString &text)
{
    const QString months = text.trimmed();
    if (months.isEmpty())
        return 0;
    if (months.size() > 9)
        return std::nullopt;
    for (const QChar c : months)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return months.toLongLong();
}

// The day ("yyyy-MM-dd") of an older date-time, read without the round trip through the local
// time zone where its text allows (OldTimeDay).
QString dayOf(const TDBHashMap &old, const char *column)
{
    if (const std::optional<QString> day = OldTimeDay(old.GetVariant(key(column))))
        return *day;
    return old.DateTimeToString(key(column), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

namespace {

// The columns of a converted card exchange in the order the journal has them: the cancellation
// time only for a cancelled approval, the original approval only for a cancellation. Each of
// the four shapes is one key list for all its rows.
const std::shared_ptr<const TDBHashMapKeys> &vanLogKeys(bool cancelled, bool original)
{
    const auto make = [](bool withCancelTime, bool withOriginal) {
        QStringList names{QStringLiteral("Idx"), QStringLiteral("Customer_Id"), QStringLiteral("App_Gnb"), QStringLiteral("Cancel_Div")};
        if (withCancelTime)
            names << QStringLiteral("Cancel_Time");
        names << QStringLiteral("Terminal_No") << QStringLiteral("Wcc") << QStringLiteral("Card_No") << QStringLiteral("Div_Month")
              << QStringLiteral("Total_Amt") << QStringLiteral("App_Amt") << QStringLiteral("App_Vat") << QStringLiteral("App_No")
              << QStringLiteral("App_Date") << QStringLiteral("App_Time");
        if (withOriginal)
            names << QStringLiteral("Org_App_Date") << QStringLiteral("Org_App_No");
        names << QStringLiteral("Buyer_Cd") << QStringLiteral("Buyer_Name") << QStringLiteral("Card_Isuuer_Cd")
              << QStringLiteral("Card_Issuer_Name") << QStringLiteral("Store_No") << QStringLiteral("Proc_Time") << QStringLiteral("Proc_Id");
        return TDBHashMapKeys::Make(names);
    };
    static const std::shared_ptr<const TDBHashMapKeys> shapes[2][2] = {{make(false, false), make(false, true)},
                                                                       {make(true, false), make(true, true)}};
    return shapes[cancelled ? 1 : 0][original ? 1 : 0];
}

} // namespace

bool TTolviaConv::VanLog()
{
    return convertAttached(QStringLiteral("VanLog"), [](TDBConnection &c) {
        TVanLogTable::Delete(c, TDBHashMap());
        const int total = TVanLogTable::TolviaOrder(c);
        TConvProgress progress(QStringLiteral("카드 결제이력"), total);
        TBulkInsert insert = TVanLogTable::BulkInsert(c);
        // A history of plain values is converted by statements over runs of rows, the same rows
        // and journal rows as row by row; any other takes the row-by-row way, which reads every
        // form of value and names the approvals it cannot convert.
        if (TVanLogTable::TolviaUnusualRows(c) == 0) {
            TIndexesSetAside indexes(c, QStringLiteral("Tb_Van_Log"));
            inRuns(c, total, progress, [&insert](qint64 after, qint64 upTo) { TVanLogTable::TolviaInsertSelect(insert, after, upTo); });
            TVanLogTable::TolviaOrderDrop(c);
            indexes.Restore();
            return;
        }
        // An approval that two cancellations name comes once per cancellation, side by side: it
        // cannot be one row of the log until the older file is corrected. The rest is still read,
        // so that the message names every such approval; nothing is kept.
        QStringList twice, unreadable;
        qint64 previous = 0;
        bool first = true;
        forEachPage(c, [&c](const TDBHashMap &request) { return TVanLogTable::TolviaSelect(c, request); },
                    [&](const TDBHashMap &old) {
            const qint64 seq = old.GetInt(QStringLiteral("VAN_HIST_SEQ"));
            const bool repeated = !first && seq == previous;
            previous = seq;
            first = false;
            const auto named = [&] {
                return QStringLiteral("%1(승인일자 %2, 승인번호 %3)")
                    .arg(seq)
                    .arg(old.GetStringDef(QStringLiteral("VAN_HIST_APPROVAL_DT"), QString()),
                         old.GetStringDef(QStringLiteral("VAN_HIST_APPROVAL_NO"), QString()));
            };
            if (repeated && !twice.contains(named()))
                twice << named();
            if (!twice.isEmpty())
                return true;
            const QString kind = old.GetString(QStringLiteral("VAN_HIST_APPROVAL_GBN"));
            const qint64 cancelled = old.GetInt(QStringLiteral("Cancel_Div"));
            // The months and the amounts must be numbers the log can hold: an approval whose are
            // not is named, and the rest is still read to name them all.
            const std::optional<qint64> amount = OldAmount(old, QStringLiteral("VAN_HIST_APPROVAL_AMT"));
            const std::optional<qint64> vat = OldAmount(old, QStringLiteral("VAN_HIST_APPROVAL_VAT"));
            const std::optional<qint64> total = amount && vat ? outsideNumber::add(*amount, *vat) : std::nullopt;
            const std::optional<qint64> months = InstalmentMonths(old.GetStringDef(QStringLiteral("VAN_HIST_DIVISION_MONTH"), QString()));
            if (!total || !months) {
                if (!unreadable.contains(named()))
                    unreadable << named();
                return false;
            }
            if (!unreadable.isEmpty())
                return false;
            const auto text = [&old](const QString &column) { return old.GetStringDef(column, QString()); };
            // A cancellation names the approval it cancels by that approval's date and number.
            const bool original = kind == u"D2" || kind == u"CR";
            QVariantList values{seq, old.GetInt(QStringLiteral("CUST_NO")), kind, cancelled};
            values.reserve(26);
            if (cancelled == 1)
                values << old.DateTimeToString(QStringLiteral("Cancel_Time"));
            values << text(QStringLiteral("VAN_HIST_POS_MACHINE_NO")) << QStringLiteral("") << text(QStringLiteral("VAN_HIST_CARD_NO"))
                   << *months << *total << *amount << *vat
                   << text(QStringLiteral("VAN_HIST_APPROVAL_NO")) << text(QStringLiteral("VAN_HIST_APPROVAL_DT"))
                   << text(QStringLiteral("VAN_HIST_APPROVAL_TM"));
            if (original)
                values << text(QStringLiteral("VAN_HIST_APPROVAL_DT")) << text(QStringLiteral("VAN_HIST_APPROVAL_NO"));
            values << text(QStringLiteral("VAN_HIST_BUYER_CD")) << text(QStringLiteral("VAN_HIST_BUYER_NAME"))
                   << text(QStringLiteral("VAN_HIST_SELLER_CD")) << text(QStringLiteral("VAN_HIST_SELLER_NAME")) << QStringLiteral("")
                   << old.DateTimeToString(QStringLiteral("VAN_HIST_REG_DATE")) << text(QStringLiteral("VAN_HIST_REG_ID"));
            TDBHashMap row(vanLogKeys(cancelled == 1, original), std::move(values));
            insert.Insert(row);
            return true;
        }, &progress);
        TVanLogTable::TolviaOrderDrop(c);
        if (!twice.isEmpty())
            throw TOldRowsError(QStringLiteral("이전 자료의 카드결제이력 %1 에 취소 이력이 둘 이상 있습니다.\\n"
                                               "이전 자료의 카드결제이력을 확인해 주시기 바랍니다.")
                                    .arg(twice.join(QStringLiteral(", "))));
        if (!unreadable.isEmpty())
            throw TOldRowsError(QStringLiteral("이전 자료의 카드결제이력 %1 의 할부개월 또는 승인금액을 읽을 수 없습니다.\\n"
                                               "이전 자료의 카드결제이력을 확인해 주시기 바랍니다.")
                                    .arg(unreadable.join(QStringLiteral(", "))));
    });
}

bool TTolviaConv::CidLog()
{
    return convertAttached(QStringLiteral("StartConv"), [](TDBConnection &c) {
        TCidLogTable::Delete(c, TDBHashMap());
        TConvProgress progress(QStringLiteral("CID 수신이력"), TCidLogTable::TolviaCount(c));
        TBulkInsert insert = TCidLogTable::BulkInsert(c);
        TBulkInsert link = TCidLogTable::TolviaLinkBulkInsert(c);
        // Calls of plain values go by statements over runs of calls, the same rows, journal rows
        // and links as call by call; any other history call by call, which reads every form.
        const int calls = TCidLogTable::TolviaOrder(c);
        if (TCidLogTable::TolviaUnusualRows(c) == 0) {
            const qint64 lastIdx = OldReader::LastIdx(c, TCidLogTable::Spec().Shape.Table);
            TIndexesSetAside indexes(c, QStringLiteral("Tb_CidLog"));
            inRuns(c, calls, progress, [&](qint64 after, qint64 upTo) {
                TCidLogTable::TolviaInsertSelect(insert, link, after, upTo, lastIdx);
            });
            TCidLogTable::TolviaOrderDrop(c);
            indexes.Restore();
            return;
        }
        TCidLogTable::TolviaOrderDrop(c);
        TUnreadableRows unreadable;
        forEachPage(c, [&c](const TDBHashMap &request) { return TCidLogTable::TolviaSelect(c, request); },
                    [&](const TDBHashMap &old) {
            // A number that cannot be a phone number is no call to keep.
            const QString caller = PhoneNoDigits(old.GetStringDef(QStringLiteral("PHONE_NUMBER"), QString()));
            if (caller.isEmpty())
                return false;
            QString date;
            try {
                date = dayOf(old, "CID_HIST_RECV_DATE");
            } catch (const TolviaError &e) {
                unreadable.Note(QString::number(old.GetIntDef(QStringLiteral("CID_HIST_SEQ"), 0)), e);
                return false;
            }
            if (unreadable.Any())
                return false;
            TDBHashMap row{{QStringLiteral("Customer_Id"), old.GetInt(QStringLiteral("CUST_NO"))},
                           {QStringLiteral("Tel_No"), QStringLiteral("")},
                           {QStringLiteral("Caller_No"), caller},
                           {QStringLiteral("Recv_Date"), date},
                           {QStringLiteral("Recv_Time"), old.DateTimeToString(QStringLiteral("CID_HIST_RECV_DATE"))},
                           {QStringLiteral("Ci_Seqno"), QStringLiteral("")},
                           {QStringLiteral("Mi_SeqNo"), QStringLiteral("")},
                           {QStringLiteral("Call_State"), QStringLiteral("")},
                           {QStringLiteral("Proc_Link"), 0}};
            insert.Insert(row);
            TDBHashMap linkRow{{QStringLiteral("Idx"), row.GetInt(QStringLiteral("Idx"))},
                               {QStringLiteral("Old_Idx"), old.GetInt(QStringLiteral("CID_HIST_SEQ"))},
                               {QStringLiteral("Old_Reg_Date"), date}};
            link.Insert(linkRow);
            return true;
        }, &progress);
        unreadable.ThrowIfAny(QStringLiteral("CID 수신이력(순번)"), QStringLiteral("수신시간"), QStringLiteral("CID 수신이력"));
    }, [](TDBConnection &c) {
        // The links of the calls are made anew outside the transaction: a run that fails leaves
        // them empty, so that the requests then find no call rather than those of an earlier run.
        TCidLogTable::TolviaLinkTable(c);
    });
}

bool TTolviaConv::DeliveryInfo()
{
    return convertAttached(QStringLiteral("DeliveryInfo"), [](TDBConnection &c) {
        TDeliveryInfoTable::Delete(c, TDBHashMap());
        TBulkInsert insert = TDeliveryInfoTable::BulkInsert(c);
        // Requests of plain values go by statements over runs of requests, as in the call step.
        const int requests = TDeliveryInfoTable::TolviaOrder(c);
        if (TDeliveryInfoTable::TolviaUnusualRows(c) == 0) {
            const qint64 lastIdx = OldReader::LastIdx(c, TDeliveryInfoTable::Spec().Shape.Table);
            TConvProgress runs(QString(), requests);
            inRuns(c, requests, runs, [&](qint64 after, qint64 upTo) {
                TDeliveryInfoTable::TolviaInsertSelect(insert, after, upTo, lastIdx);
            }, false);
            TDeliveryInfoTable::TolviaOrderDrop(c);
            return;
        }
        TDeliveryInfoTable::TolviaOrderDrop(c);
        forEachPage(c, [&c](const TDBHashMap &request) { return TDeliveryInfoTable::TolviaSelect(c, request); },
                    [&insert](const TDBHashMap &old) {
            const auto text = [&old](const QString &column) { return old.GetStringDef(column, QString()); };
            const QString kind = old.GetString(QStringLiteral("COLLECT_GOOD_TYPE_CD"));
            const QString state = old.GetString(QStringLiteral("COLLECT_GOOD_STATE_CD"));
            const QString place = old.GetString(QStringLiteral("COLLECT_GOOD_RECV_POSITION_CD"));
            TDBHashMap row{{QStringLiteral("Idx"), QVariant()},
                           {QStringLiteral("Customer_Id"), old.GetInt(QStringLiteral("CUST_NO"))},
                           {QStringLiteral("Cid_Idx"), old.GetIntDef(QStringLiteral("Cid_Idx"), 0)},
                           {QStringLiteral("Delivery_Div"), kind == u"S003300001" ? 1 : 0},
                           {QStringLiteral("Delivery_Status"), codeOf<int>(state, {{"S003500001", 0}, {"S003500002", 1}}, 2)},
                           {QStringLiteral("Reg_Place"), codeOf<int>(place, {{"S003400001", 0}, {"S003400002", 1}, {"S003400003", 2}}, 3)},
                           {QStringLiteral("Request_Time"), old.DateTimeToString(QStringLiteral("COLLECT_GOOD_RECV_DATE")).left(16)},
                           {QStringLiteral("Delivery_Content"), text(QStringLiteral("COLLECT_GOOD_TEXT"))},
                           {QStringLiteral("Comment"), text(QStringLiteral("COLLECT_GOOD_REMARK"))},
                           {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("COLLECT_GOOD_REG_DATE"))},
                           {QStringLiteral("Reg_Id"), text(QStringLiteral("COLLECT_GOOD_REG_ID"))},
                           {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("COLLECT_GOOD_CHG_DATE"))},
                           {QStringLiteral("Modify_Id"), text(QStringLiteral("COLLECT_GOOD_CHG_ID"))}};
            insert.Insert(row);
            return true;
        }, nullptr);
    });
}
