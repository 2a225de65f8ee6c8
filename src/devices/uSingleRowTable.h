#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"
#include "foundation/uTableShape.h"

#include <QString>
#include <QStringList>

class QJsonObject;
class TDBConnection;

// The statements of the single-row settings tables (printer, cash drawer, card terminal, receipt
// layout), the shape their TTableClass takes. They have no key and no times; their insert names
// the first column always and every other column only when the map holds its key, so an absent
// key takes the column's default.
struct SingleRowShape
{
    // The map an insert takes: nothing is added to it.
    using InsertMap = const TDBHashMap;

    static QString InsertSql(const TTableSpec &spec, const TDBHashMap &parameter);
    // Inserts and journals the map with job code "00".
    static void Insert(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter);
    // Deletes every row and journals the map with job code "02".
    static void Delete(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter);
    // Every row, no condition, no order.
    static TDBHashMapList Select(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter);
    static void JsonToMap(const TTableSpec &spec, const QJsonObject &row, TDBHashMap &map);
    // The older product's rows whose use flag is 'Y', keyed by its own column names.
    static TDBHashMapList TolviaSelect(TDBConnection &connection, const QString &oldTable, const QString &useFlag);
    // A spec of the table with these columns; integer columns are named in `integers`.
    static TTableSpec MakeSpec(const QString &table, const QString &tableDiv, const QStringList &columns,
                               const QStringList &integers);
};

// A single-row settings table: one row, replaced whole (Delete, then Insert). Each table is an
// instance named below; its source file defines its spec, its first-run row and its reader of the
// older product.
template <typename Row>
class TSingleRowTable : private TTableClass<TSingleRowTable<Row>, SingleRowShape>
{
    using Common = TTableClass<TSingleRowTable<Row>, SingleRowShape>;
    friend Common;

public:
    TSingleRowTable() = delete;
    using Common::Select;
    using Common::Insert;
    using Common::Delete;
    using Common::JsonToMap;
    static const TTableSpec &Spec();
    static void InsertInitialData(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
};

// Tb_PrinterDevice: the receipt printer and how it is reached.
using TPrinterDeviceTable = TSingleRowTable<struct PrinterDeviceRow>;
// Tb_SafeBox: the cash drawer behind the printer.
using TSafeBoxTable = TSingleRowTable<struct SafeBoxRow>;
// Tb_CardDevice: the card terminal.
using TCardDeviceTable = TSingleRowTable<struct CardDeviceRow>;
// Tb_PrintForm: the shop's receipt layout.
using TPrintFormTable = TSingleRowTable<struct PrintFormRow>;

template <> const TTableSpec &TPrinterDeviceTable::Spec();
template <> const TTableSpec &TSafeBoxTable::Spec();
template <> const TTableSpec &TCardDeviceTable::Spec();
template <> const TTableSpec &TPrintFormTable::Spec();
template <> void TPrinterDeviceTable::InsertInitialData(TDBConnection &connection);
template <> void TSafeBoxTable::InsertInitialData(TDBConnection &connection);
template <> void TCardDeviceTable::InsertInitialData(TDBConnection &connection);
template <> void TPrintFormTable::InsertInitialData(TDBConnection &connection);
template <> TDBHashMapList TPrinterDeviceTable::TolviaSelect(TDBConnection &connection);
template <> TDBHashMapList TSafeBoxTable::TolviaSelect(TDBConnection &connection);
template <> TDBHashMapList TCardDeviceTable::TolviaSelect(TDBConnection &connection);
template <> TDBHashMapList TPrintFormTable::TolviaSelect(TDBConnection &connection);

// The first-run agreement texts of the receipt layout that customers sign.
namespace PrintFormText {
extern const QString kShoesAgreeText;
extern const QString kStainRemoveAgreeText;
}
