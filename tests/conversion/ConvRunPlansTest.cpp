// The statements the long steps read their rows with, run by run and page by page: each takes
// its rows by their places in the step's order table, never by a scan or a sort per run.
#include "ConvFixture.h"

#include "foundation/uBulkInsert.h"
#include "foundation/uOldTolviaConnection.h"
#include "tables/master/uCustomerTable.h"
#include "tables/orders/uCidLogTable.h"
#include "tables/orders/uDeliveryInfoTable.h"
#include "tables/orders/uVanLogTable.h"

#include <sqlite3.h>

namespace {

int keepStatement(unsigned, void *context, void *statement, void *)
{
    char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
    if (sql)
        static_cast<std::vector<std::string> *>(context)->push_back(sql);
    sqlite3_free(sql);
    return 0;
}

QString planOf(sqlite3 *db, const std::string &sql)
{
    sqlite3_stmt *explain = nullptr;
    if (sqlite3_prepare_v2(db, ("Explain Query Plan " + sql).c_str(), -1, &explain, nullptr) != SQLITE_OK) {
        sqlite3_finalize(explain);
        return QString::fromUtf8(sqlite3_errmsg(db));
    }
    QStringList steps;
    while (sqlite3_step(explain) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(explain, 3)));
    sqlite3_finalize(explain);
    return steps.join(u'\n');
}

// The plans of the statements that `reads` runs over the order tables `order` laid out, those
// that read by the places of the order (its "p.rowid").
QStringList readPlans(const std::function<void(TDBConnection &)> &order, const std::function<void(TDBConnection &)> &reads)
{
    TDBConnection c;
    c.DBOpen();
    TOldTolviaConnection::AttachDB(c);
    order(c);
    std::vector<std::string> statements;
    c.RunBatch([&] { sqlite3_trace_v2(c.BatchHandle(), SQLITE_TRACE_STMT, keepStatement, &statements); });
    reads(c);
    QStringList plans;
    c.RunBatch([&] {
        sqlite3_trace_v2(c.BatchHandle(), 0, nullptr, nullptr);
        for (const std::string &sql : statements)
            if (sql.find("p.rowid >") != std::string::npos)
                plans << planOf(c.BatchHandle(), sql);
    });
    TOldTolviaConnection::DetachDB(c);
    return plans;
}

} // namespace

class ConvRunPlans : public ConvTest
{
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        old.MakeAll();
    }
};

TEST_F(ConvRunPlans, EachRunAndPageReadsItsRowsByTheirPlacesInTheOrder)
{
    using Work = std::function<void(TDBConnection &)>;
    const auto inRun = [](TBulkInsert (*bulk)(TDBConnection &), const std::function<void(TBulkInsert &)> &run) {
        return [bulk, run](TDBConnection &c) {
            TBulkInsert insert = bulk(c);
            c.RunBatch([&] { run(insert); });
        };
    };
    const struct {
        const char *step;
        Work order;
        Work reads;
        // The statements that read by the order's places: a page, or a run's rows, journal rows
        // (and links).
        int statements;
    } cases[] = {
        {"Customer", [](TDBConnection &c) { TCustomerTable::TolviaCustOrder(c); },
         [](TDBConnection &c) { TCustomerTable::TolviaCustSelect(c, {{"Limit", 10}, {"Offset", 0}}); }, 1},
        {"VanLog", [](TDBConnection &c) { TVanLogTable::TolviaOrder(c); },
         inRun(&TVanLogTable::BulkInsert, [](TBulkInsert &insert) { TVanLogTable::TolviaInsertSelect(insert, 0, 10); }), 2},
        {"CidLog",
         [](TDBConnection &c) {
             TCidLogTable::TolviaLinkTable(c);
             TCidLogTable::TolviaOrder(c);
         },
         [](TDBConnection &c) {
             TBulkInsert insert = TCidLogTable::BulkInsert(c);
             TBulkInsert link = TCidLogTable::TolviaLinkBulkInsert(c);
             c.RunBatch([&] { TCidLogTable::TolviaInsertSelect(insert, link, 0, 10, 0); });
         },
         3},
        {"DeliveryInfo",
         [](TDBConnection &c) {
             TCidLogTable::TolviaLinkTable(c);
             TDeliveryInfoTable::TolviaOrder(c);
         },
         inRun(&TDeliveryInfoTable::BulkInsert, [](TBulkInsert &insert) { TDeliveryInfoTable::TolviaInsertSelect(insert, 0, 10, 0); }),
         2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        const QStringList plans = readPlans(c.order, c.reads);
        ASSERT_EQ(plans.size(), c.statements);
        for (const QString &plan : plans) {
            EXPECT_TRUE(plan.startsWith(QStringLiteral("SEARCH p USING INTEGER PRIMARY KEY"))) << plan.toStdString();
            EXPECT_FALSE(plan.contains(QStringLiteral("SCAN"))) << plan.toStdString();
            EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << plan.toStdString();
        }
    }
}
