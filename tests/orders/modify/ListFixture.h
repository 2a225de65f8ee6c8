#pragma once

#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"

#include <QList>
#include <QString>

#include <initializer_list>

// Receptions written as the reception payment leaves them, straight into the order tables, so
// that a list test states exactly the garments and lines it needs.
namespace ListFixture {

struct Line
{
    QString service;     // "00".."02"; empty for a repair or technical line
    qint64 rCharge = 0;
    qint64 iAmt = 0;
    qint64 repairIdx = 0;
    qint64 technicalIdx = 0;
    qint64 nCharge = -1; // -1: the received charge
    qint64 dCharge = 0;
};

struct Garment
{
    QString goodName;
    QString tagNo;
    QString status = QStringLiteral("01");
    qint64 count = 1;
    int hurry = 0;
    QList<Line> lines;
    QString colorRgb;
    QString outTime;
    int cancelled = 0;   // the lines' Cancel_YN
};

inline Garment G(const QString &goodName, const QString &tagNo, const QList<Line> &lines, const QString &status = "01",
                 qint64 count = 1, int hurry = 0)
{
    Garment g;
    g.goodName = goodName;
    g.tagNo = tagNo;
    g.lines = lines;
    g.status = status;
    g.count = count;
    g.hurry = hurry;
    return g;
}

void AddCustomer(TDBConnection &db, qint64 id, const QString &name);
// The reception and its garments and lines; returns the reception's Idx.
qint64 AddReception(TDBConnection &db, qint64 customerId, const QString &recvDate, const QList<Garment> &garments);

} // namespace ListFixture
