// What the conversion stores, whatever form the older values had: every integer column of every
// table holds integers (or nothing), never a text or a real, after the whole batch.
#include "ConvFixture.h"

#include "conversion/uTolviaConv.h"

namespace {

class StoredFormsConv : public ConvTest
{
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        old.FillShop();
    }
    // "table.column: the forms stored" for each integer column holding anything but integers.
    static QStringList OtherForms()
    {
        QStringList found;
        for (const TDBHashMap &table : Rows("Select name From sqlite_master Where type = 'table' And name Not Like 'sqlite%'")) {
            const QString name = table.GetString("name");
            for (const TDBHashMap &column : Rows(QStringLiteral("Select name, type From pragma_table_info('%1')").arg(name))) {
                if (!column.GetString("type").contains(QStringLiteral("int"), Qt::CaseInsensitive))
                    continue;
                const QString forms = Scalar(QStringLiteral("Select Group_Concat(Distinct typeof(\"%2\")) From \"%1\""
                                                            " Where typeof(\"%2\") Not In ('integer', 'null')")
                                                 .arg(name, column.GetString("name")))
                                          .toString();
                if (!forms.isEmpty())
                    found << QStringLiteral("%1.%2: %3").arg(name, column.GetString("name"), forms);
            }
        }
        return found;
    }
};

} // namespace

TEST_F(StoredFormsConv, TheBatchStoresOnlyIntegersInIntegerColumns)
{
    // Approvals with an empty, a blank and a missing instalment month, beside the shop's own; by
    // statements (plain values) and row by row (one approval of another form).
    for (const bool rowByRow : {false, true}) {
        SCOPED_TRACE(rowByRow);
        old.Exec("Delete From TB_VAN_HIST Where VAN_HIST_SEQ >= 10");
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 10}, {"VAN_HIST_APPROVAL_NO", "51"}, {"VAN_HIST_DIVISION_MONTH", ""}});
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 11}, {"VAN_HIST_APPROVAL_NO", "52"}, {"VAN_HIST_DIVISION_MONTH", " "}});
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 12}, {"VAN_HIST_APPROVAL_NO", "53"}, {"VAN_HIST_DIVISION_MONTH", QVariant()},
                                   {"CUST_NO", rowByRow ? QVariant("1") : QVariant(1)}});
        ASSERT_TRUE(ConvertAll()) << presenter.alerts.join(u'|').toStdString();
        EXPECT_EQ(OtherForms(), QStringList());
        EXPECT_EQ(Scalar("Select Group_Concat(Div_Month) From Tb_Van_Log Where Idx >= 10").toString(), "0,0,0");
    }
}
