#pragma once

#include "QtPrinters.h"
#include "TempShop.h"
#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uLog.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>

// A shop of its own with an open connection, its log in log/routines.log, and writers of the
// few rows the routines read, through the table classes.
class ShopTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    qint64 addCustomer(const QString &name, const QString &phone, int status = 0, double discountRate = 0,
                       int smsAgree = 1);
    qint64 addReception(qint64 customerId, const QString &recvDate);
    // A garment of tag kind 2 by "admin" without branch prefix unless extra says otherwise.
    qint64 addGood(qint64 laundryIdx, const QString &tagNo, const QString &recvDate, const TDBHashMap &extra = {});
    // A rate event on every weekday of the period; its line for the goods and service carries
    // the same rate (or the fixed price of grade 0 with fixedPrice above 0).
    qint64 addEvent(const QString &name, const QString &from, const QString &to, int rate, int status = 0);
    void addEventLine(qint64 eventIdx, qint64 goodIdx, const QString &service, int rate, qint64 fixedPrice = 0);

    // The journal as "table code/job code" in writing order.
    QStringList journal() const;
    QString logText() const;
    void exec(const QString &sql) const;

    std::unique_ptr<TempShop> shop;
    std::unique_ptr<TDBConnection> db;
};
