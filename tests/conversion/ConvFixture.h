#pragma once

#include "OldTolviaDb.h"
#include "RecordingPresenter.h"
#include "TempShop.h"

#include "conversion/uConvSteps.h"
#include "conversion/uTolviaConv.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

#include <QFile>

#include <memory>

#include <gtest/gtest.h>

// A shop with an older product's file beside it, set as the file to convert from.
class ConvTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConfigureLogger(shop.path(QStringLiteral("log/conv.log")), false);
        gSystemConfig.TolviaDatabase = old.path();
        gLoginInfo.User_Id = QStringLiteral("admin");
    }
    void TearDown() override
    {
        SetConvPageSize(m_pageSize);
        CloseLogger();
    }

    static TDBHashMapList Rows(const QString &sql)
    {
        TDBConnection c;
        c.DBOpen();
        return QueryRunner::Rows(c, sql);
    }
    // Each row of the select, then each journal row (those of one table code when given), as its
    // JSON text: what two runs of a step wrote, to compare.
    static QStringList Written(const QString &rowsSql, const QString &tableDiv = {})
    {
        QStringList written;
        for (const TDBHashMap &row : Rows(rowsSql))
            written << row.ToJsonString();
        const QString journal = QStringLiteral("Select Table_Div, Job_Code, Job_Data From Tb_SyncData%1 Order by Idx")
                                    .arg(tableDiv.isEmpty() ? QString() : QStringLiteral(" Where Table_Div = '%1'").arg(tableDiv));
        for (const TDBHashMap &row : Rows(journal))
            written << row.ToJsonString();
        return written;
    }
    static QVariant Scalar(const QString &sql)
    {
        TDBConnection c;
        c.DBOpen();
        return QueryRunner::Scalar(c, sql);
    }
    static void Exec(const QString &sql)
    {
        TDBConnection c;
        c.DBOpen();
        QueryRunner::Exec(c, sql);
    }
    static int Count(const QString &table) { return int(Scalar("Select Count(*) From " + table).toLongLong()); }
    // The rows the screen of that step lists after a load, in the model its grid shows.
    static void LoadStepRows(const QString &formName, std::unique_ptr<TConvRowsModel> &model)
    {
        const TConvStep *step = FindConvStep(formName);
        ASSERT_NE(step, nullptr);
        model = std::make_unique<TConvRowsModel>(step->Columns);
        TDBConnection c;
        c.DBOpen();
        ASSERT_NO_THROW(model->SetRows(step->Load(c)));
    }
    // The journal rows of a table code and job code.
    static int Journal(const QString &tableDiv, const QString &jobCode)
    {
        return int(Scalar(QStringLiteral("Select Count(*) From Tb_SyncData Where Table_Div = '%1' And Job_Code = '%2'")
                              .arg(tableDiv, jobCode))
                       .toLongLong());
    }
    QString Log() const
    {
        CloseLogger();
        QFile file(shop.path(QStringLiteral("log/conv.log")));
        const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        ConfigureLogger(shop.path(QStringLiteral("log/conv.log")), false);
        return text;
    }
    bool FailedWithCode1() const
    {
        return !presenter.alerts.isEmpty() && presenter.alerts.last().contains(QStringLiteral("[Code : 1]"));
    }

    const int m_pageSize = ConvPageSize();
    TempShop shop;
    RecordingPresenter presenter;
    OldTolviaDb old{shop.path(QStringLiteral("data/old.db3"))};
};
