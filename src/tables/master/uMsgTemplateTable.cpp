/*
 * Reads and writes the message templates of Tb_Msg_Template, all from one column description that
 * Spec() hands to the shared helpers. Insert and Update follow the same path: complete the
 * caller's map, run the statement, then give that same map to the journal, so the entry carries
 * the times and key added on the way. First-run rows go through Insert and are therefore
 * journalled like any other row. Rows of the older product are only read here, under their old
 * column names.
 */
#include "uMsgTemplateTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TMsgTemplateTable::Spec()
{
    // Built once, on the first call, and kept for the life of the program, so callers may hold on
    // to the reference.
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Msg_Template");
        s.TableDiv = TableDiv::MsgTemplate;
        s.Columns = {
            {QStringLiteral("Idx"), TColumnKind::Integer}, {QStringLiteral("Template_Div"), TColumnKind::Integer}, {QStringLiteral("Msg_Div"), TColumnKind::Text},
            {QStringLiteral("Reserved_Div"), TColumnKind::Integer}, {QStringLiteral("Subject"), TColumnKind::Text}, {QStringLiteral("Message"), TColumnKind::Text},
            {QStringLiteral("File_Count"), TColumnKind::Integer}, {QStringLiteral("File_Name01"), TColumnKind::Text}, {QStringLiteral("File_Name02"), TColumnKind::Text},
            {QStringLiteral("File_Name03"), TColumnKind::Text}, {QStringLiteral("Auto_Send"), TColumnKind::Integer}, {QStringLiteral("Reg_Time"), TColumnKind::Text},
            {QStringLiteral("Modify_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Id"), TColumnKind::Text},
        };
        // A select can be narrowed to one template by its key or by its occasion.
        s.Filters = {QStringLiteral("Idx"), QStringLiteral("Template_Div")};
        s.OrderBy = QStringLiteral("Idx");
        s.Paging = false;
        // The key settings stay as TTableSpec sets them, unlike in the tables without an Idx,
        // which clear GeneratedKey.
        return s;
    }();
    return spec;
}

// Makes no check for existing rows, so it belongs to the first run on an empty table.
void TMsgTemplateTable::InsertInitialData(TDBConnection &connection)
{
    // Cells are matched to these names by position, so a column added or moved here must be added
    // or moved in every row below. Idx is left out because Insert obtains it from the database.
    const QStringList columns{QStringLiteral("Template_Div"), QStringLiteral("Msg_Div"), QStringLiteral("Reserved_Div"), QStringLiteral("Subject"), QStringLiteral("Message"), QStringLiteral("Auto_Send"), QStringLiteral("File_Count"), QStringLiteral("File_Name01"), QStringLiteral("File_Name02"), QStringLiteral("File_Name03")};
    // One row for each Template_Div from 1 to 8; 0 gets no first-run row. All start with Auto_Send
    // 0 and File_Count 0.
    const QList<QStringList> rows{
        {QStringLiteral("1"), QStringLiteral("SMS"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral("고객님께서 맡기신 세탁물이 정상접수 되었습니다. 이용해주셔서 감사합니다. OOO 세탁소"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("2"), QStringLiteral("SMS"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral("고객님께서 맡기신 세탁물을 깨끗이 세탁하여 고객님께 인도완료하였습니다. OOO 세탁소"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("3"), QStringLiteral("SMS"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral("고객님께서 맡기신 세탁물을 깨끗이 세탁하였습니다. OOO 세탁소"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("4"), QStringLiteral("SMS"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral("고객님께서 맡기신 세탁물이 장기체류 중입니다. OOO 세탁소"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("5"), QStringLiteral("SMS"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral("안녕하세요~ 고객님! 항상 저희 OOO 세탁소를 이용해주셔서 감사드립니다."), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("6"), QStringLiteral("SMS"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral("고객님께서 맡기신 세탁물에서 오점 또는 문제점을 발견하였습니다. 확인부탁드립니다. OOO 세탁소 [촬영 이미지 첨부됨]"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("7"), QStringLiteral("SMS"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral("고객님의 미수금이 결제되었습니다. OOO 세탁소"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("8"), QStringLiteral("SMS"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral("고객님께서 맡기신 세탁물이 취소되었습니다. OOO 세탁소"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
    };
    MasterTableSql::InsertRows(Spec(), columns, rows, [&](TDBHashMap &map) { Insert(connection, map); });
}

TDBHashMapList TMsgTemplateTable::TolviaSelect(TDBConnection &connection)
{
    // Returns the rows whose SMS_MESSAGE_USE_YN is 'Y', in SMS_MESSAGE_NO order.
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_SMS_MESSAGE"), QStringLiteral("SMS_MESSAGE_USE_YN"), QStringLiteral("SMS_MESSAGE_NO"));
}

// Only the keys holding a value are bound; the optional columns are stored as null (times as now)
// when their key is absent or Null.
void TMsgTemplateTable::Insert(TDBConnection &connection, TDBHashMap &parameter)
{
    // The columns missing from this list (Template_Div, Msg_Div, Reserved_Div, File_Count,
    // Auto_Send, Modify_Id) have no fallback, so the caller must supply a value for each. AsGiven
    // stores the two times exactly as the map holds them.
    MasterTableSql::InsertOptional(connection, Spec(), parameter,
                                   QStringList{QStringLiteral("Idx"), QStringLiteral("Subject"), QStringLiteral("Message"), QStringLiteral("File_Name01"), QStringLiteral("File_Name02"), QStringLiteral("File_Name03"), QStringLiteral("Reg_Time"), QStringLiteral("Modify_Time")},
                                   MasterTableSql::TBoundTime::AsGiven);
    // Must directly follow the insert on the same connection, since another insert in between
    // would change the value read. It also tells the caller the key of the new row.
    parameter.Add(QStringLiteral("Idx"), connection.GetLastIncrementValue());
    TableShape::Journal(connection, Spec(), JobCode::Insert, parameter);
}

// One template always (Where Idx); a key given as Null sets the column to null.
void TMsgTemplateTable::Update(TDBConnection &connection, TDBHashMap &parameter)
{
    // Written into the caller's map rather than into the statement, so the row and its journal
    // entry show the same time.
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    QString sql = FormatSql(QStringLiteral(" Update Tb_Msg_Template"));
    // Only these columns can be changed; other keys in the map, such as Reg_Time, add nothing to
    // the statement.
    for (const char *column : {"Template_Div", "Msg_Div", "Reserved_Div", "Subject", "Message", "File_Count", "File_Name01",
                               "File_Name02", "File_Name03", "Auto_Send"}) {
        const QString name = QString::fromLatin1(column);
        // An absent key leaves its column untouched: a map with Idx 3, Message and Modify_Id
        // changes Message and the two Modify columns of row 3 and nothing else.
        if (!parameter.ContainsKey(name))
            continue;
        // Null has to be spelled out in the text, because WithoutNulls removes such a key from the
        // bound values and a placeholder would be left without one. For Subject the line ends in
        // "Subject = null" or "Subject = :Subject".
        sql += FormatSql(!parameter.HasValue(name) ? QStringLiteral("   #Set ,%1 = null").arg(name)
                                                                           : QStringLiteral("   #Set ,%1 = :%1").arg(name));
    }
    // These placeholders are present in every update, so the map must hold values for Idx and
    // Modify_Id.
    sql += MasterTableSql::Lines({QStringLiteral("   #Set ,Modify_Time = :Modify_Time"), QStringLiteral("   #Set ,Modify_Id = :Modify_Id"), QStringLiteral("  Where Idx = :Idx")});
    QueryRunner::Exec(connection, sql, parameter.WithoutNulls());
    // Gets the full map, Nulls included, so that the entry still shows which columns were cleared.
    TableShape::Journal(connection, Spec(), JobCode::Update, parameter);
}

