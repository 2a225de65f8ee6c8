#pragma once

#include "uTableShape.h"

class QJsonObject;
class TDBConnection;

// The common methods of a table class, built on its TTableSpec. A table class derives from
// TTableClass<itself> privately and names the methods its table has with `using`, so its header
// still lists exactly its own subset; a method with a rule of its own is written in the class.
template <typename Table>
class TTableClass
{
protected:
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter)
    {
        return TableShape::Select(connection, Table::Spec(), parameter);
    }
    static void Insert(TDBConnection &connection, TDBHashMap &parameter)
    {
        TableShape::Insert(connection, Table::Spec(), parameter);
    }
    static void Update(TDBConnection &connection, TDBHashMap &parameter)
    {
        TableShape::Update(connection, Table::Spec(), parameter);
    }
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter)
    {
        TableShape::Delete(connection, Table::Spec(), parameter);
    }
    static int Count(TDBConnection &connection, const TDBHashMap &parameter)
    {
        return TableShape::Count(connection, Table::Spec(), parameter);
    }
    static int MaxSortSeq(TDBConnection &connection, const TDBHashMap &parameter)
    {
        return TableShape::MaxSortSeq(connection, Table::Spec(), parameter);
    }
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map)
    {
        TableShape::JsonToMap(Table::Spec(), row, map);
    }
};
