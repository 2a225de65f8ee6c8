#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

#include <QString>

class QJsonObject;
class TDBConnection;

// The orders a shop-wide list of SearchList may be asked for; each stands for one fixed order
// clause of the query, so no order text passes between the screens and the query.
enum class TSearchListOrder {
    Reception,            // reception, garment, line
    CustomerName,         // customer name and number, then reception, garment, line
    CustomerDateTag,      // customer number, reception date, tag number, then reception, garment, line
    CustomerReceptionTag  // customer number, reception, garment, line, then tag number
};

// Service lines (Tb_Laundry_Proc), and the order queries that join receptions, garments, lines,
// customers, photos and payments. The outstanding amount of a line is RCharge - IAmt.
class TLaundryProcTable : private TTableClass<TLaundryProcTable, OrderShape>
{
    friend class TTableClass<TLaundryProcTable, OrderShape>;

public:
    TLaundryProcTable() = delete;
    // Storage, restore and conversion.
    using TTableClass::Select;
    using TTableClass::SelectAfter;
    static int TolviaCount(TDBConnection &connection);
    // A page (Limit, Offset) of the older lines in use of the converted garments, in the order of
    // their registration and older numbers, laid out on the first page (which also makes the link
    // table anew) until TolviaOrderDrop.
    static TDBHashMapList TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static void TolviaOrderDrop(TDBConnection &connection);
    static void TolviaLinkInsert(TDBConnection &connection, const TDBHashMap &parameter);
    // The same link rows for the whole run of the service-line step (no journal: the links are work rows).
    static TBulkInsert TolviaLinkBulkInsert(TDBConnection &connection);
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Update;
    using TTableClass::Delete;
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);
    static bool JsonTextToMap(QByteArrayView json, TDBHashMap &map);
    using TTableClass::Count;

    // Customer totals.
    static TDBHashMapList SelectMsgSendList(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList CustomerRank01(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList VerifyOutStandingAmt(TDBConnection &connection);
    static TDBHashMapList VerifyStayCount(TDBConnection &connection);

    // Order search. ASortString is empty or one of the fixed sort specs ("Order by a.Idx, b.Tag_No Desc").
    // Laundry_Status, Tag_No and Tag_Brn are texts of double-quoted values ("00", "01") or
    // QStringLists of the values; either way each value is bound on its own.
    static TDBHashMapList SearchList(TDBConnection &connection, const TDBHashMap &parameter, const QString &ASortString);
    static TDBHashMapList SearchList(TDBConnection &connection, const TDBHashMap &parameter, TSearchListOrder AOrder);
    static TDBHashMapList SearchTotal(TDBConnection &connection, const TDBHashMap &parameter);

    // Completion and release lists.
    static TDBHashMapList SelectInComplate(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectComplate(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectNotOutList(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectStayLaundry(TDBConnection &connection, const TDBHashMap &parameter);

    // Outstanding amounts and payments.
    static TDBHashMapList SelectOutAmtList(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectInAmtList(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectOutStandingAmtList(TDBConnection &connection, const TDBHashMap &parameter, int AChoiceDiv);
    static TDBHashMapList SumOutStandingAmtList(TDBConnection &connection, const TDBHashMap &parameter, int AChoiceDiv);
    static TDBHashMapList SelectPaymentInfo(TDBConnection &connection, const TDBHashMap &parameter);

    static const TOrderTableSpec &Spec();
    // The order clause of a sort spec of SearchList; raises for anything outside the fixed set.
    static QString SearchOrderClause(const QString &ASortString);
    // The fixed sort spec an order stands for (one of the set SearchOrderClause accepts).
    static QString SearchOrderSpec(TSearchListOrder AOrder);
};
