#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

struct sqlite3;

// A database file of the older product for the conversion tests, made table by table with the
// columns the conversion reads. Each table's maker also names an example value per column, so a
// test inserts a row by naming only the values it is about; a null QVariant writes NULL, a
// QByteArray a blob, and a
// column left out of the table (Drop) tests a missing one.
//
// A new older table gets one maker below (copy MakeGoodBrand) and a line in MakeAll.
class OldTolviaDb
{
public:
    explicit OldTolviaDb(const QString &path); // a new, empty file
    ~OldTolviaDb();
    OldTolviaDb(const OldTolviaDb &) = delete;
    OldTolviaDb &operator=(const OldTolviaDb &) = delete;

    QString path() const { return m_path; }

    void MakeGoodBrand();
    void MakeGoodColor();
    void MakeGoodPattern();
    void MakeGoodRemark();
    void MakeTagColor();
    void MakeHotKey();
    void MakeChainAdmin();
    void MakeChainAdminTag();
    void MakeChainConfig();
    void MakeServiceAddon();
    void MakeExtendCat();
    void MakeExtendPrinter();
    void MakeExtendSafeBox();
    void MakePrinter();
    void MakeExtendCid();
    void MakeGoodGroup();
    void MakeGood();
    void MakeGoodProc();
    void MakeTieGood();
    void MakeTieGoodProc();
    void MakeRepair();
    void MakeEvent();
    void MakeEventApplyGood();
    void MakeVanHist();
    void MakeCidHist();
    void MakeCollectGood();
    void MakeSendMsgConfig();
    void MakeSmsMessage();
    void MakeCustomer(); // TB_CUST with its phone, agreement, detail, money and history tables
    void MakeCustomerType();
    void MakeReception(); // TB_CUST_RECV, its garments and their service lines
    void MakeGoodImage();
    void MakeGoodClaim();
    void MakePayment(); // the payment acts and their lines
    void MakeAll();

    // One row: the example values of the table, with these in their place.
    void Insert(const QString &table, const QVariantMap &values = {});
    void Exec(const QString &sql);
    void Clear(const QString &table);

    // A shop's worth of rows in every table: the rows the batch and the screens convert.
    void FillShop();

private:
    using Columns = QList<QPair<QString, QVariant>>;
    void make(const QString &table, const Columns &columns);

    QString m_path;
    sqlite3 *m_db = nullptr;
    QHash<QString, Columns> m_tables;
};
