#pragma once

#include "uTableShape.h"

class QJsonObject;
class TDBConnection;

// The common methods of a table class, built on its spec and the shape that writes the
// statements from it: TableShape for most tables, OrderShape for the order tables (per-column
// insert and update rules), SingleRowShape for the single-row device tables (no key, replaced
// whole). A table class derives from TTableClass<itself, its shape> privately and names the
// methods its table has with `using`, so its header still lists exactly its own subset; a method
// with a rule of its own is written in the class.
template <typename Table, typename Shape = TableShape>
class TTableClass
{
protected:
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter)
    {
        return Shape::Select(connection, Table::Spec(), parameter);
    }
    // A page of the rows after a key, in the key's order (the order tables).
    static TDBHashMapList SelectAfter(TDBConnection &connection, qint64 after, int limit)
    {
        return Shape::SelectAfter(connection, Table::Spec(), after, limit);
    }
    static void Insert(TDBConnection &connection, typename Shape::InsertMap &parameter)
    {
        Shape::Insert(connection, Table::Spec(), parameter);
    }
    // The rows of a bulk job, each written as Insert writes it (the order tables).
    static auto BulkInsert(TDBConnection &connection) { return Shape::BulkInsert(connection, Table::Spec()); }
    static void Update(TDBConnection &connection, TDBHashMap &parameter)
    {
        Shape::Update(connection, Table::Spec(), parameter);
    }
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter)
    {
        Shape::Delete(connection, Table::Spec(), parameter);
    }
    static int Count(TDBConnection &connection, const TDBHashMap &parameter)
    {
        return Shape::Count(connection, Table::Spec(), parameter);
    }
    static int MaxSortSeq(TDBConnection &connection, const TDBHashMap &parameter)
    {
        return Shape::MaxSortSeq(connection, Table::Spec(), parameter);
    }
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map)
    {
        Shape::JsonToMap(Table::Spec(), row, map);
    }
    // JsonToMap straight from a row's JSON text; false for a text it leaves to JsonToMap.
    static bool JsonTextToMap(QByteArrayView json, TDBHashMap &map)
    {
        return Shape::JsonTextToMap(Table::Spec(), json, map);
    }
};
