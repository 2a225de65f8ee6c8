// The conversion of the customers and their types.

#include "uTolviaConv.h"

#include "uCustomerConvRows.h"
#include "uTolviaConvFrame.h"

#include "foundation/uDBConnection.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uParams.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uCustomerTypeTable.h"

using namespace ConvFrame;

namespace {

QString numbersText(const QList<qint64> &numbers)
{
    QStringList texts;
    for (qint64 n : numbers)
        texts << QString::number(n);
    return texts.join(QStringLiteral(", "));
}

} // namespace

bool TTolviaConv::Customer()
{
    return convertAttached(QStringLiteral("Customer"), [](TDBConnection &c) {
        // The customers the shop has now are kept in the backup before they go.
        TDBHashMap backup{{QStringLiteral("Backup_Id"), gLoginInfo.User_Id}};
        TCustomerTable::Backup(c, backup);
        TCustomerTable::Delete(c, TDBHashMap());
        TIndexesSetAside indexes(c, QStringLiteral("Tb_Customer"));
        // A customer the register cannot hold (no detail or money row, a value that is no
        // number) fails the step, and the message says which ones: the rest is still read.
        QList<qint64> unreadable;
        QString firstProblem;
        TConvProgress progress(QStringLiteral("고객"), TCustomerTable::TolviaCustOrder(c));
        TBulkInsert insert = TCustomerTable::BulkInsert(c);
        CustomerConvRows customers;
        forEachPage(c, [&c](const TDBHashMap &request) { return TCustomerTable::TolviaCustSelect(c, request); },
                    [&](const TDBHashMap &old) {
                        TDBHashMap row;
                        try {
                            row = customers.Row(old);
                        } catch (const TolviaError &e) {
                            unreadable << old.GetIntDef(QStringLiteral("Own_Cust_No"), 0);
                            if (firstProblem.isEmpty())
                                firstProblem = e.message();
                            return false;
                        }
                        if (!unreadable.isEmpty())
                            return false;
                        insert.Insert(row);
                        return true;
                    }, &progress);
        TCustomerTable::TolviaCustOrderDrop(c);
        indexes.Restore();
        if (!unreadable.isEmpty())
            throw TOldRowsError(QStringLiteral("이전 자료의 고객번호 %1 의 상세정보 또는 금액정보를 읽을 수 없습니다.\\n"
                                               "이전 자료의 고객정보를 확인해 주시기 바랍니다. (%2)")
                                    .arg(numbersText(unreadable), firstProblem));
    });
}

bool TTolviaConv::CustomerType()
{
    return replaceAll<TCustomerTypeTable>(QStringLiteral("CustomerType"), [](const TDBHashMap &old) {
        // A type's rate becomes the rate of its customers: one the customer card would not take
        // fails the step, naming the type.
        const double rate = old.GetDouble(QStringLiteral("CUST_TYPE_DISC_RATE"));
        if (!NumberRanges::kRate.Contains(rate))
            throw TOldRowsError(QStringLiteral("이전 자료의 고객구분 %1 의 할인율 %2 을(를) 읽을 수 없습니다.\\n"
                                               "이전 자료의 고객구분을 확인해 주시기 바랍니다. (0 ~ %3)")
                                    .arg(old.GetIntDef(QStringLiteral("CUST_TYPE_NO"), 0))
                                    .arg(rate)
                                    .arg(NumberRanges::kRate.Max));
        return TDBHashMap{{QStringLiteral("Idx"), old.GetInt(QStringLiteral("CUST_TYPE_NO"))},
                          {QStringLiteral("Name"), textOf(old, "CUST_TYPE_NAME")},
                          {QStringLiteral("Discount_Rate"), rate},
                          {QStringLiteral("Comment"), QStringLiteral("")},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("CUST_TYPE_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("CUST_TYPE_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), textOf(old, "CUST_TYPE_CHG_ID")}};
    });
}
