// The conversion of the price list: the choice lists (brands, patterns, remarks, colours), the goods
// groups and goods with their prices, the service rates, the sets and the repair and technical charges.

#include "uTolviaConv.h"

#include "uTolviaConvFrame.h"

#include "foundation/uDBConnection.h"
#include "foundation/uFunctionText.h"
#include "foundation/uLog.h"
#include "foundation/uMoneyRound.h"
#include "foundation/uOldTolviaConnection.h"
#include "tables/master/uBrandTable.h"
#include "tables/master/uColorTable.h"
#include "tables/master/uGoodGroupTable.h"
#include "tables/master/uGoodTable.h"
#include "tables/master/uPatternTable.h"
#include "tables/master/uRemarkTable.h"
#include "tables/master/uRepairChargeTable.h"
#include "tables/master/uServiceRateTable.h"
#include "tables/master/uSystemConfigTable.h"
#include "tables/master/uTechnicalChargeTable.h"
#include "tables/master/uTieGroupTable.h"
#include "tables/master/uTieListTable.h"

using namespace ConvFrame;

namespace {

// The columns of the small choice lists: number, name, order, times and who changed it.
TDBHashMap sortedListRow(const TDBHashMap &old, const char *prefix, const char *nameColumn)
{
    // The prefix must match the older table's column names exactly: "GOOD_BRAND" makes
    // GOOD_BRAND_NO, GOOD_BRAND_NAME, GOOD_BRAND_ORDER_NO and so on. A list whose older columns do
    // not follow this pattern cannot use this helper.
    const QString p = key(prefix);
    // The older number is kept as Idx rather than replaced by a new key. Only the name column
    // differs between the three lists, so the caller passes it in; Status starts at 0 for every
    // row.
    return TDBHashMap{{QStringLiteral("Idx"), old.GetInt(p + QStringLiteral("_NO"))},
                      {key(nameColumn), old.GetString(p + QStringLiteral("_NAME"))},
                      {QStringLiteral("Status"), 0},
                      {QStringLiteral("Sort_Seq"), old.GetInt(p + QStringLiteral("_ORDER_NO"))},
                      {QStringLiteral("Reg_Time"), old.DateTimeToString(p + QStringLiteral("_REG_DATE"))},
                      {QStringLiteral("Modify_Time"), old.DateTimeToString(p + QStringLiteral("_CHG_DATE"))},
                      {QStringLiteral("Modify_Id"), old.GetString(p + QStringLiteral("_CHG_ID"))}};
}

} // namespace

// Brands, patterns and remarks differ just in the table class, the column prefix and the name
// column. This step is registered as "BrandConv", which is not the method's name, so look for that
// text when tracing it.
bool TTolviaConv::Brand()
{
    return replaceAll<TBrandTable>(QStringLiteral("BrandConv"),
                                   [](const TDBHashMap &old) { return sortedListRow(old, "GOOD_BRAND", "Brand_Name"); });
}

bool TTolviaConv::Pattern()
{
    return replaceAll<TPatternTable>(QStringLiteral("Pattern"),
                                     [](const TDBHashMap &old) { return sortedListRow(old, "GOOD_PATTERN", "Pattern_Name"); });
}

// The remarks here are the choice list of the shop. The remark texts written on a single garment
// are carried over by LaundryGood.
bool TTolviaConv::Remark()
{
    return replaceAll<TRemarkTable>(QStringLiteral("Remark"),
                                    [](const TDBHashMap &old) { return sortedListRow(old, "GOOD_REMARK", "Remark_Name"); });
}

namespace {

// The names of the pivoted amounts AMT<grade><service>, grades from 0 and services from 1.
QStringList amountNames(int lastGrade, int lastService)
{
    // Grade is the outer loop, so (3, 3) gives 12 names running AMT01, AMT02, AMT03, AMT11 up to
    // AMT33, and (5, 5) gives 30 up to AMT55. Good() builds both its key list and its value list
    // from this order. Grade and service must stay single digits, or two pairs could share a name.
    QStringList names;
    for (int grade = 0; grade <= lastGrade; ++grade)
        for (int service = 1; service <= lastService; ++service)
            names << QStringLiteral("AMT%1%2").arg(grade).arg(service);
    return names;
}

// A goods row of the older file with its prices pivoted beside it under AMT<grade><service>.
TDBHashMapList readOldGoods(TDBConnection &c)
{
    // The older file stays attached for the whole read. Everything after this call is inside the
    // try, so that a failure at any point still reaches a detach.
    TOldTolviaConnection::AttachDB(c);
    TDBHashMapList goods;
    try {
        goods = TGoodTable::TolviaGoodSelect(c);
        // The prices of every good in one read, found again by the good's number; a price row
        // whose number is no whole number leaves each good to be read alone, as SQLite compares
        // such a value.
        QHash<qint64, TDBHashMap> pricesOf;
        // Once false this stays false: a single price row with a number of another type turns off
        // the lookup table for all goods. With no price rows at all it stays true and the table is
        // simply empty.
        bool byNumber = true;
        for (const TDBHashMap &prices : TGoodTable::TolviaProcSelect(c, TDBHashMap())) {
            const QVariant number = prices.GetVariant(QStringLiteral("GOOD_NO"));
            byNumber = byNumber && number.typeId() == QMetaType::LongLong;
            if (byNumber)
                pricesOf.insert(number.toLongLong(), prices);
        }
        // The amounts come after the good's own columns: one list of names for every good with
        // prices, made from the first one.
        static const QStringList amounts = amountNames(3, 3);
        // Goods with the same columns share one key list. It is rebuilt when a good's columns
        // differ from those it was made from, because the values below are placed by position in
        // it.
        std::shared_ptr<const TDBHashMapKeys> priced;
        QStringList pricedFrom;
        // A number enters seen on its first row and twice on its second. Three rows of good 7
        // therefore leave one 7 in twice, and the error names it once.
        QList<int> seen, twice;
        for (TDBHashMap &good : goods) {
            const int no = good.GetInt(QStringLiteral("GOOD_NO"));
            if (seen.contains(no)) {
                if (!twice.contains(no))
                    twice << no;
                // A repeated row gets no prices, since the read is bound to end in the error
                // below. The loop goes on so that all repeated numbers are collected.
                continue;
            }
            seen << no;
            // One query per good runs only when the lookup table cannot be used; otherwise this is
            // an empty list and costs no read.
            const TDBHashMapList alone =
                byNumber ? TDBHashMapList() : TGoodTable::TolviaProcSelect(c, TDBHashMap{{QStringLiteral("GOOD_NO"), no}});
            const auto found = pricesOf.constFind(no);
            // A good without prices keeps its own columns and gets no AMT names. Good() tests for
            // the name before it reads an amount and takes 0 when it is absent.
            if (byNumber ? found == pricesOf.constEnd() : alone.isEmpty())
                continue;
            // Either branch refers to a row that outlives this pass of the loop, in pricesOf or in
            // alone, so nothing is copied.
            const TDBHashMap &prices = byNumber ? *found : alone.first();
            if (!priced || good.Keys() != pricedFrom) {
                pricedFrom = good.Keys();
                QStringList names = pricedFrom;
                // An amount name the good already has is not added a second time; the key list
                // keeps one place for it, and the price overwrites what stood there.
                for (const QString &amount : amounts)
                    if (!names.contains(amount))
                        names << amount;
                priced = TDBHashMapKeys::Make(names);
            }
            // The values must line up with priced->Names: the good's own columns first, in their
            // order, then the amounts.
            QVariantList values;
            values.reserve(priced->Names.size());
            for (int i = 0; i < good.Count(); ++i)
                values << good.ValueAt(i);
            // The nulls bring the list to its full length before the amounts are set by index. A
            // good with none of the 12 amount names gets 12 nulls here, and all of them are
            // replaced in the next loop.
            for (int i = good.Count(); i < priced->Names.size(); ++i)
                values << QVariant();
            for (const QString &amount : amounts)
                values[priced->IndexOf(amount)] = prices.GetInt(amount);
            // The row is replaced inside goods, so the caller receives goods and prices as one
            // list in the order the goods were read.
            good = TDBHashMap(priced, std::move(values));
        }
        // A good whose price rows disagree on earning mileage comes once per flag: it cannot be
        // one row of the price list until the older file is corrected.
        if (!twice.isEmpty()) {
            // This runs inside the try, so the older file is detached before the error leaves the
            // method. The numbers are joined into one message, such as "7, 12", so that they can
            // be corrected in one go.
            QStringList numbers;
            for (int no : twice)
                numbers << QString::number(no);
            throw TOldRowsError(QStringLiteral("이전 자료의 상품번호 %1 의 가격에 마일리지 적립 여부가 서로 다릅니다.\\n"
                                               "이전 자료의 상품 가격을 확인해 주시기 바랍니다.")
                                    .arg(numbers.join(QStringLiteral(", "))));
        }
    } catch (...) {
        // Detaching has to come before the rethrow, and the bare throw passes the error on with
        // its own type.
        TOldTolviaConnection::DetachDB(c);
        throw;
    }
    TOldTolviaConnection::DetachDB(c);
    return goods;
}

} // namespace

// Groups keep their older numbers as Idx, which is what Good() writes into Group_Idx. The row
// function runs inside replaceAll and counts into these locals; the counts are logged only when
// the step succeeds.
bool TTolviaConv::GoodGroup()
{
    int converted = 0, withoutPicture = 0;
    const bool done = replaceAll<TGoodGroupTable>(QStringLiteral("GoodGroup"), [&](const TDBHashMap &old) {
        QString image = old.GetStringDef(QStringLiteral("GOOD_GROUP_IMAGE_NAME"), QString());
        // A picture name that names a path keeps no picture: the pictures are the images folder's.
        ++converted;
        // Clearing the name here makes the row below store an empty Image_Name instead of a path
        // with ".png" added. The group itself is still converted.
        if (!IsBareImageName(image)) {
            image.clear();
            ++withoutPicture;
        }
        // The older type G009000001 becomes "00" and any other type "01". A remaining picture name
        // gets its extension here: "shirt" is stored as "shirt.png", while an empty name stays
        // empty and does not become ".png".
        return TDBHashMap{{QStringLiteral("Idx"), old.GetInt(QStringLiteral("GOOD_GROUP_NO"))},
                          {QStringLiteral("Name"), old.GetString(QStringLiteral("GOOD_GROUP_NAME"))},
                          {QStringLiteral("Status"), 0},
                          {QStringLiteral("Group_Type"), old.GetString(QStringLiteral("GOOD_GROUP_TYPE_CD")) == u"G009000001"
                                                             ? QStringLiteral("00") : QStringLiteral("01")},
                          {QStringLiteral("Default_Service"), QStringLiteral("00")},
                          {QStringLiteral("Image_Name"), image.isEmpty() ? QStringLiteral("") : image + QStringLiteral(".png")},
                          {QStringLiteral("Sort_Seq"), old.GetInt(QStringLiteral("GOOD_GROUP_ORDER_NO"))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("GOOD_GROUP_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("GOOD_GROUP_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("GOOD_GROUP_CHG_ID"))}};
    });
    if (done)
        WriteLog(QStringLiteral("상품그룹 %1건 이관, 경로가 든 그림 이름 %2건은 그림 없이 이관").arg(converted).arg(withoutPicture), kUnit,
                 QStringLiteral("GoodGroup"), TLogLevel::Info);
    return done;
}

// The work is split in two: readOldGoods gathers the goods with their prices and detaches the
// older file, then the second function writes the rows. Prices are checked while writing, so that
// all goods with an unusable price can be named in one error.
bool TTolviaConv::Good()
{
    int converted = 0, withoutService = 0;
    const bool done = convert(kUnit, QStringLiteral("Good"), &readOldGoods, [&](TDBConnection &c, const TDBHashMapList &rows) {
        // The delete comes before the inserts because the goods keep their older numbers as Idx,
        // and rows of an earlier run could hold the same ones.
        TGoodTable::Delete(c, TDBHashMap());
        // The older pivoted amounts and the columns of a converted good, named once for all
        // goods: each good is one list of values in that order, its prices last.
        static const QStringList amounts = amountNames(5, 5);
        // There are 11 plain columns followed by 30 charges, 41 in all. The value list below is
        // matched to these names by position alone, so a column added or moved here must be added
        // or moved there too.
        static const std::shared_ptr<const TDBHashMapKeys> keys = [] {
            QStringList names{QStringLiteral("Idx"),       QStringLiteral("Group_Idx"),   QStringLiteral("Name"),
                              QStringLiteral("Status"),    QStringLiteral("Default_Service"), QStringLiteral("Image_Name"),
                              QStringLiteral("Mileage_Div"), QStringLiteral("Sort_Seq"), QStringLiteral("Reg_Time"),
                              QStringLiteral("Modify_Time"), QStringLiteral("Modify_Id")};
            // The first three letters are dropped and the digits kept: AMT23 becomes Charge23,
            // still grade 2 and service 3.
            for (const QString &amount : amounts)
                names << QStringLiteral("Charge") + amount.mid(3);
            return TDBHashMapKeys::Make(names);
        }();
        TBulkInsert insert = TGoodTable::BulkInsert(c);
        // A price past what the money paths hold names its good; once one does, nothing more is
        // written, and the step fails naming them all.
        TUnreadableRows unreadable;
        c.RunBatch([&] {
            for (const TDBHashMap &old : rows) {
                // The result is null for a process code that stands for no service. Such a good is
                // still written, with a null Default_Service, and is counted for the log.
                const QVariant service = serviceOfProcess(old.GetString(QStringLiteral("GOOD_BASIC_GOOD_PROC_CD")));
                // The order is that of keys. Goods bring no picture, so Image_Name is empty, and a
                // mileage flag other than "Y", a missing one included, counts as 0.
                QVariantList values{old.GetInt(QStringLiteral("GOOD_NO")),
                                    old.GetInt(QStringLiteral("GOOD_GROUP_NO")),
                                    old.GetString(QStringLiteral("GOOD_NAME")),
                                    0,
                                    service,
                                    QStringLiteral(""),
                                    old.GetStringDef(QStringLiteral("GOOD_MILEAGE_DIV"), QString()) == u"Y" ? 1 : 0,
                                    old.GetInt(QStringLiteral("GOOD_ORDER_NO")),
                                    old.DateTimeToString(QStringLiteral("GOOD_REG_DATE")),
                                    old.DateTimeToString(QStringLiteral("GOOD_CHG_DATE")),
                                    old.GetString(QStringLiteral("GOOD_CHG_ID"))};
                values.reserve(keys->Names.size());
                // This holds the first price out of range. A good with several of them is noted
                // once, with that first one.
                std::optional<qint64> beyond;
                for (const QString &amount : amounts) {
                    // readOldGoods adds amounts for grades 0 to 3 and services 1 to 3 only, so a
                    // name such as AMT45 is normally absent and its charge becomes 0.
                    const qint64 price = old.ContainsKey(amount) ? old.GetInt(amount) : 0;
                    if (!MoneyRound::InAmountRange(price) && !beyond)
                        beyond = price;
                    values << price;
                }
                // values.first() is the good's number, which is how the error names it. The loop
                // then moves on to the next good, so that later bad prices are found as well.
                if (beyond) {
                    unreadable.Note(values.first().toString(),
                                    TolviaError(QStringLiteral("가격 %1 은(는) %2원을 넘습니다")
                                                    .arg(*beyond)
                                                    .arg(FormatAmount(MoneyRound::kMaxAmount))));
                    continue;
                }
                // Goods after the first bad one are checked but no longer inserted. Those before
                // it have already gone to the insert; the throw after the batch is what fails the
                // step.
                if (unreadable.Any())
                    continue;
                TDBHashMap row(keys, std::move(values));
                insert.Insert(row);
                ++converted;
                if (service.isNull())
                    ++withoutService;
            }
        });
        // The throw waits until the loop is over, so the message covers every good that was noted.
        // Without a note the step carries on normally.
        unreadable.ThrowIfAny(QStringLiteral("상품(상품번호)"), QStringLiteral("가격"), QStringLiteral("상품 가격"));
    });
    if (done)
        WriteLog(QStringLiteral("상품 %1건 이관, 기본서비스 없음 %2건").arg(converted).arg(withoutService), kUnit,
                 QStringLiteral("Good"), TLogLevel::Info);
    return done;
}

// The colour value goes through SwapColorHex, as the garments' own colours do in LaundryGood, so
// the list and the garments hold colours in one form.
bool TTolviaConv::Color()
{
    return replaceAll<TColorTable>(QStringLiteral("Color"), [](const TDBHashMap &old) {
        return TDBHashMap{{QStringLiteral("Idx"), old.GetString(QStringLiteral("GOOD_COLOR_NO"))},
                          {QStringLiteral("Color"), SwapColorHex(old.GetString(QStringLiteral("GOOD_COLOR_RGB")))},
                          {QStringLiteral("Color_Name"), old.GetString(QStringLiteral("GOOD_COLOR_NAME"))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("GOOD_COLOR_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("GOOD_COLOR_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("GOOD_COLOR_CHG_ID"))}};
    });
}

namespace {

// The repair and technical items share the older table and their columns.
TDBHashMap chargeRow(const TDBHashMap &old)
{
    TDBHashMap row{{QStringLiteral("Idx"), old.GetInt(QStringLiteral("REPAIR_NO"))}, {QStringLiteral("Name"), old.GetString(QStringLiteral("REPAIR_NAME"))}};
    // The number is kept as text because RowAmount needs it to name the row if one of its amounts
    // cannot be used.
    const QString no = QString::number(old.GetInt(QStringLiteral("REPAIR_NO")));
    // Ten charges are written, but only four are read from the older row. REPAIR_AMT1 to
    // REPAIR_AMT4 fill Charge01 to Charge04, and Charge05 to Charge10 are 0. The number is padded
    // to two digits, so 4 gives "04" and 10 stays "10".
    for (int n = 1; n <= 10; ++n)
        row.Add(QStringLiteral("Charge%1").arg(n, 2, 10, QLatin1Char('0')),
                n <= 4 ? RowAmount(old, QStringLiteral("REPAIR_AMT%1").arg(n), QStringLiteral("복원료/기술료(번호)"), no,
                                   QStringLiteral("복원료/기술료"))
                       : 0);
    row.Add(QStringLiteral("Sort_Seq"), old.GetInt(QStringLiteral("REPAIR_ORDER_NO")));
    row.Add(QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("REPAIR_REG_DATE")));
    row.Add(QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("REPAIR_CHG_DATE")));
    row.Add(QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("REPAIR_CHG_ID")));
    return row;
}

} // namespace

bool TTolviaConv::ServiceRate()
{
    // The rates live in the older shop settings; a missing rate takes the first-run percentage.
    return convert(kUnit, QStringLiteral("ServiceRate"), [](TDBConnection &c) { return TSystemConfigTable::TolviaSelect(c); },
                   [](TDBConnection &c, const TDBHashMapList &rows) {
                       TServiceRateTable::Delete(c, TDBHashMap());
                       // The position is the grade, so the order matters: grade 0 defaults to 100,
                       // grade 3 to 70, and grades 4 and 5 to 0.
                       const double defaults[] = {100, 150, 200, 70, 0, 0};
                       for (const TDBHashMap &old : rows) {
                           TDBHashMap row;
                           // The older columns count from 1 and the new ones from 0. Grade 0 reads
                           // CHAIN_CONFIG_GOOD_PROC_AMT1_RATE into Rate00, and grade 5 reads the
                           // AMT6 column into Rate05.
                           for (int grade = 0; grade < 6; ++grade)
                               row.Add(QStringLiteral("Rate%1").arg(grade, 2, 10, QLatin1Char('0')),
                                       old.GetDoubleDef(QStringLiteral("CHAIN_CONFIG_GOOD_PROC_AMT%1_RATE").arg(grade + 1), defaults[grade]));
                           row.Add(QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("CHAIN_CONFIG_REG_DATE")));
                           row.Add(QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("CHAIN_CONFIG_CHG_DATE")));
                           row.Add(QStringLiteral("Modify_Id"), old.GetStringDef(QStringLiteral("CHAIN_CONFIG_CHG_ID"), QString()));
                           TServiceRateTable::Insert(c, row);
                       }
                   });
}

// A set keeps its older number as Idx. TielList writes the same TIE_GOOD_NO into Group_Idx, so
// members find their set without a link table; giving sets new keys here would break that.
bool TTolviaConv::TieGroup()
{
    return replaceAll<TTieGroupTable>(QStringLiteral("TieGroup"), [](const TDBHashMap &old) {
        return TDBHashMap{{QStringLiteral("Idx"), old.GetInt(QStringLiteral("TIE_GOOD_NO"))},
                          {QStringLiteral("Name"), old.GetString(QStringLiteral("TIE_GOOD_NAME"))},
                          {QStringLiteral("Sort_Seq"), old.GetInt(QStringLiteral("TIE_GOOD_ORDER_NO"))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("TIE_GOOD_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("TIE_GOOD_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("TIE_GOOD_CHG_ID"))}};
    });
}

// Good_Idx and Group_Idx are the older numbers, which match because goods and sets keep theirs. A
// member whose process code has no service is still written with a null Service_Code. An amount
// that cannot be used is reported under set and good, for example "12-7".
bool TTolviaConv::TielList()
{
    int converted = 0, withoutService = 0;
    const bool done = replaceAll<TTieListTable>(QStringLiteral("TieList"), [&](const TDBHashMap &old) {
        const QVariant service = serviceOfProcess(old.GetString(QStringLiteral("GOOD_PROC_CD")));
        ++converted;
        if (service.isNull())
            ++withoutService;
        // A set member is priced at the normal grade.
        return TDBHashMap{{QStringLiteral("Group_Idx"), old.GetInt(QStringLiteral("TIE_GOOD_NO"))},
                          {QStringLiteral("Good_Idx"), old.GetInt(QStringLiteral("GOOD_NO"))},
                          {QStringLiteral("Service_Code"), service},
                          {QStringLiteral("Good_Div"), 0},
                          {QStringLiteral("Tie_Charge"),
                           RowAmount(old, QStringLiteral("TIE_GOOD_PROC_AMT1"), QStringLiteral("묶음상품 목록(묶음번호-상품번호)"),
                                     QStringLiteral("%1-%2").arg(old.GetInt(QStringLiteral("TIE_GOOD_NO"))).arg(old.GetInt(QStringLiteral("GOOD_NO"))),
                                     QStringLiteral("묶음상품 목록"))},
                          {QStringLiteral("Sort_Seq"), old.GetInt(QStringLiteral("TIE_GOOD_PROC_ORDER_NO"))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("TIE_GOOD_PROC_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("TIE_GOOD_PROC_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("TIE_GOOD_PROC_CHG_ID"))}};
    });
    if (done)
        WriteLog(QStringLiteral("묶음상품 목록 %1건 이관, 서비스 없음 %2건").arg(converted).arg(withoutService), kUnit,
                 QStringLiteral("TieList"), TLogLevel::Info);
    return done;
}

// The two charge steps share chargeRow, which does not tell a repair from a technical item. Which
// older rows each step receives is therefore settled by the table class given here.
bool TTolviaConv::RepairCharge() { return replaceAll<TRepairChargeTable>(QStringLiteral("RepairCharge"), &chargeRow); }

bool TTolviaConv::TechnicalCharge() { return replaceAll<TTechnicalChargeTable>(QStringLiteral("TechnicalCharge"), &chargeRow); }
