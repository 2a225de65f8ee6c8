#pragma once

#include "orders/transactions/uLaundryProcess.h"

#include "foundation/uHashMap.h"

#include <QString>

#include <initializer_list>

// The money a payment dialog hands over; Total_Amt is the sum of the four money amounts.
struct Money
{
    qint64 cash = 0, card = 0, balance = 0, mileage = 0;
    qint64 discount = 0, vat = 0, topUp = 0, inAmt = 0, outAmt = 0;
    int mileageDiv = 0;
};
THashMap PaymentMap(qint64 customerId, const Money &money);

// The input of one reception as the reception screen builds it.
struct Reception
{
    explicit Reception(qint64 customerId, const QString &recvDate = QStringLiteral("2024-06-14"));
    // Adds a garment with one line per charge; returns its garment number.
    int garment(qint64 goodIdx, const QString &tagNo, std::initializer_list<qint64> charges, int pieces = 1,
                const QString &tagUser = QStringLiteral("admin"));
    bool save(TLaundryProcess &process, THashMap &payment);
    qint64 garmentIdx(int number) const { return goods.value(number).GetInt("Idx"); }
    qint64 lineIdx(int number, int line) const { return procs.value(number).value(line).GetInt("Idx"); }

    THashMap laundry;
    TLaundryGoodData goods;
    TLaundryImageData images;
    TLaundryProcData procs;
};

// The garments a release or outstanding-payment screen chose, in its order.
TLaundryGoodIdxList Chosen(std::initializer_list<qint64> garments);
