// The amounts of the receptions' service lines, claims, events, repair and technical charges and
// set members, refused by the conversion past what the money paths hold.
#include "ConvFixture.h"

#include "foundation/uSyncDataTable.h"

#include <functional>

namespace {

class AmountRangeConv : public ConvTest
{
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        old.MakeAll();
    }
    // The reception and garment the lines and claims belong to, converted.
    void ConvertGarment()
    {
        old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 1}});
        old.Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 1}});
        ASSERT_TRUE(TTolviaConv::Laudry());
        ASSERT_TRUE(TTolviaConv::LaundryGood());
    }
};

} // namespace

// Each older amount past 999,999,999 either way fails its step, naming every such row, and leaves
// the table and the journal as they were; the same rows at the edge of the range come over.
TEST_F(AmountRangeConv, AnAmountPastTheMoneyRangeFailsItsStepNamingTheRows)
{
    const qint64 past = 1'000'000'000;
    const struct {
        const char *table;
        const char *column;
        qint64 bad;
        QList<QVariantMap> rows; // the two offending older rows, the bad amount added to each
        bool (*step)();
        const char *named;    // the rows as the message names them
        const char *newTable;
        bool garment;         // the rows hang on a converted garment
    } cases[] = {
        {"TB_CUST_RECV_GOOD_PROC", "CUST_RECV_GOOD_PROC_NORMAL_AMT", past, {{{"CUST_RECV_GOOD_PROC_SEQ", 1}}, {{"CUST_RECV_GOOD_PROC_SEQ", 2}}},
         &TTolviaConv::LaundryProc, "처리순번) 1-1-1, 1-1-2 ", "Tb_Laundry_Proc", true},
        {"TB_CUST_RECV_GOOD_PROC", "CUST_RECV_GOOD_PROC_RECV_AMT", -past, {{{"CUST_RECV_GOOD_PROC_SEQ", 1}}, {{"CUST_RECV_GOOD_PROC_SEQ", 2}}},
         &TTolviaConv::LaundryProc, "처리순번) 1-1-1, 1-1-2 ", "Tb_Laundry_Proc", true},
        {"TB_CUST_RECV_GOOD_PROC", "CUST_RECV_GOOD_PROC_VAT_AMT", Q_INT64_C(4611686018427387904),
         {{{"CUST_RECV_GOOD_PROC_SEQ", 1}}, {{"CUST_RECV_GOOD_PROC_SEQ", 2}}}, &TTolviaConv::LaundryProc, "처리순번) 1-1-1, 1-1-2 ",
         "Tb_Laundry_Proc", true},
        {"TB_CUST_RECV_GOOD_PROC", "CUST_RECV_GOOD_PROC_PAID_AMT", past, {{{"CUST_RECV_GOOD_PROC_SEQ", 1}}, {{"CUST_RECV_GOOD_PROC_SEQ", 2}}},
         &TTolviaConv::LaundryProc, "처리순번) 1-1-1, 1-1-2 ", "Tb_Laundry_Proc", true},
        {"TB_CUST_RECV_GOOD_CLAIM", "CUST_RECV_GOOD_CLAIM_AMT", past, {{{"CUST_RECV_GOOD_CLAIM_CD", "C1"}}},
         &TTolviaConv::LaundryClaim, "(접수상품) 1 ", "Tb_Laundry_Claim", true},
        {"TB_EVENT", "EVENT_LIMIT_AMT", past, {{{"EVENT_NO", 3}}}, &TTolviaConv::Event, "이벤트번호) 3 ", "Tb_Event", false},
        {"TB_EVENT_APPLY_GOOD", "EVENT_APPLY_GOOD_EVENT_GOOD_PROC_AMT3", -past, {{{"EVENT_NO", 1}, {"GOOD_NO", 4}}},
         &TTolviaConv::EventDetail, "상품번호) 1-4 ", "Tb_Event_Detail", false},
        {"TB_REPAIR", "REPAIR_AMT2", past, {{{"REPAIR_NO", 5}}}, &TTolviaConv::RepairCharge, "(번호) 5 ", "Tb_Repair_Charge", false},
        {"TB_REPAIR", "REPAIR_AMT4", -past, {{{"REPAIR_NO", 6}, {"GOOD_PROC_CD", "S000300005"}}}, &TTolviaConv::TechnicalCharge,
         "(번호) 6 ", "Tb_Technical_Charge", false},
        {"TB_TIE_GOOD_PROC", "TIE_GOOD_PROC_AMT1", past, {{{"TIE_GOOD_NO", 1}, {"GOOD_NO", 2}}}, &TTolviaConv::TielList,
         "상품번호) 1-2 ", "Tb_Tie_List", false},
    };
    bool garment = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        if (c.garment && !garment) {
            ASSERT_NO_FATAL_FAILURE(ConvertGarment());
            garment = true;
        }
        old.Clear(c.table);
        if (QLatin1String(c.table) == QLatin1String("TB_EVENT_APPLY_GOOD")) {
            old.Clear("TB_EVENT");
            old.Insert("TB_EVENT", {{"EVENT_NO", 1}});
        }
        if (QLatin1String(c.table) == QLatin1String("TB_TIE_GOOD_PROC")) {
            old.Clear("TB_TIE_GOOD");
            old.Insert("TB_TIE_GOOD", {{"TIE_GOOD_NO", 1}});
        }
        for (QVariantMap values : c.rows) {
            values.insert(QLatin1String(c.column), c.bad);
            old.Insert(c.table, values);
        }
        const int before = Count(c.newTable);
        const int journal = Count("Tb_SyncData");
        presenter.alerts.clear();
        EXPECT_FALSE(c.step());
        const QString told = presenter.alerts.isEmpty() ? QString() : presenter.alerts.last();
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.named))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("999,999,999원을 넘습니다"))) << told.toStdString();
        EXPECT_EQ(Count(c.newTable), before);
        EXPECT_EQ(Count("Tb_SyncData"), journal);

        const qint64 edge = c.bad > 0 ? 999'999'999 : -999'999'999;
        old.Exec(QStringLiteral("Update %1 Set %2 = %3").arg(QLatin1String(c.table), QLatin1String(c.column)).arg(edge));
        EXPECT_TRUE(c.step()) << presenter.alerts.join(u'|').toStdString();
        EXPECT_EQ(Count(c.newTable), int(c.rows.size()));
    }
}
