#pragma once

#include "ReceptionInput.h"
#include "RecordingPresenter.h"
#include "TempShop.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uHashMap.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

// Every table's rows in storage order, as one text per table: the whole database compared.
QStringList DatabaseSnapshot(TDBConnection &db, const QStringList &except = {});

// A small shop: goods that earn mileage and goods that do not, the users' tag counters at
// "01001" (tag kind 2), and one customer with nothing on the books.
class LaundryShop : public ::testing::Test
{
protected:
    static constexpr qint64 kMileageGood = 1;
    static constexpr qint64 kPlainGood = 2;

    void SetUp() override;
    void TearDown() override;

    TDBConnection &db() { return *m_db; }
    QVariant cell(const QString &sql, const TDBHashMap &params = {});
    TDBHashMapList rows(const QString &sql, const TDBHashMap &params = {});
    TDBHashMap customer(qint64 id);
    TDBHashMap customer() { return customer(customerId); }
    // The shop earns mileage on every payment at these rates (percent).
    void earnMileage(double cashRate = 1.0, double cardRate = 1.5);
    // Today's reception of the customer: a garment of goods that earn mileage with lines of
    // 12,000 and 3,000 and a photo, a plain one of 8,000, tags "01001" and "01002", a delivery.
    Reception twoGarmentsWithDeliveryAndPhoto();
    // Another customer, with counters as earlier days left them.
    qint64 addCustomer(const TDBHashMap &counters = {});
    // Sets counters of the customer row directly, as earlier days left them.
    void setCustomer(qint64 id, const TDBHashMap &counters);
    // The journal rows after the first `from` as "table code/job code".
    QStringList journal(int from = 0);
    int journalCount();
    // An earlier reception of the customer: one garment in the given status with unpaid lines.
    qint64 earlierGarment(qint64 customerId, const QString &status, std::initializer_list<qint64> unpaid,
                          const QString &recvDate = QStringLiteral("2024-06-01"));

    TempShop shop;
    RecordingPresenter presenter;
    qint64 customerId = 0;

private:
    std::unique_ptr<TDBConnection> m_db;
};
