#pragma once

// A shop with the first-run price list, rates, codes, sets, charges and attribute lists, and the
// means to count rows, read the journal and make a write fail half-way.
#include "TempShop.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "tables/master/uBrandTable.h"
#include "tables/master/uCodeGroupTable.h"
#include "tables/master/uCodeTable.h"
#include "tables/master/uColorTable.h"
#include "tables/master/uGoodGroupTable.h"
#include "tables/master/uGoodTable.h"
#include "tables/master/uPatternTable.h"
#include "tables/master/uRemarkTable.h"
#include "tables/master/uRepairChargeTable.h"
#include "tables/master/uServiceRateTable.h"
#include "tables/master/uTechnicalChargeTable.h"
#include "tables/master/uTieGroupTable.h"
#include "tables/master/uTieListTable.h"

#include <gtest/gtest.h>

class GoodsShop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TDBConnection c;
        c.DBOpen();
        c.SetJournalled(false);
        TCodeGroupTable::InsertInitialData(c);
        TCodeTable::InsertInitialData(c);
        TGoodGroupTable::InsertInitialData(c);
        TGoodTable::InsertInitialData(c);
        TServiceRateTable::InsertInitialData(c);
        TTieGroupTable::InsertInitialData(c);
        TTieListTable::InsertInitialData(c);
        TRepairChargeTable::InsertInitialData(c);
        TTechnicalChargeTable::InsertInitialData(c);
        TColorTable::InsertInitialData(c);
        TPatternTable::InsertInitialData(c);
        TBrandTable::InsertInitialData(c);
        TRemarkTable::InsertInitialData(c);
    }

    static void Exec(const QString &sql, const TDBHashMap &params = {})
    {
        TDBConnection c;
        c.DBOpen();
        QueryRunner::Exec(c, sql, params);
    }
    static qint64 Scalar(const QString &sql, const TDBHashMap &params = {})
    {
        TDBConnection c;
        c.DBOpen();
        return QueryRunner::Scalar(c, sql, params).toLongLong();
    }
    static TDBHashMapList Rows(const QString &sql, const TDBHashMap &params = {})
    {
        TDBConnection c;
        c.DBOpen();
        return QueryRunner::Rows(c, sql, params);
    }
    // Journal rows of a table since the fixture was made.
    static qint64 Journal(const QString &tableDiv)
    {
        return Scalar(QStringLiteral("Select Count(*) From Tb_SyncData Where Table_Div = :d"), {{"d", tableDiv}});
    }
    // The whole content of a table, to compare before and after a failed save.
    static QString Dump(const QString &table)
    {
        QString text;
        for (const TDBHashMap &row : Rows(QStringLiteral("Select * From %1 Order by rowid").arg(table)))
            text += row.ToJsonString() + u'\n';
        return text;
    }
    // Makes the next insert into the table with this condition fail inside the database.
    static void FailInsertWhen(const QString &table, const QString &condition)
    {
        Exec(QStringLiteral("Create Trigger Fail_Insert Before Insert On %1 When %2 Begin Select Raise(Abort, 'injected'); End")
                 .arg(table, condition));
    }
    static void FailUpdateWhen(const QString &table, const QString &condition)
    {
        Exec(QStringLiteral("Create Trigger Fail_Update Before Update On %1 When %2 Begin Select Raise(Abort, 'injected'); End")
                 .arg(table, condition));
    }

    TempShop shop;
};
