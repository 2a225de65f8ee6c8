// The reception model's held reception (the rows kept aside and taken back) and the payment
// data the payment dialog is handed.
#include "uReceptionModel.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uWriteTransaction.h"
#include "tables/orders/uLaundryTmpTable.h"

// Pairs each field of a held row with its model column. TmpRows and SetTmpData both walk this one
// table, so a value comes back into the column it was taken from; a model column not listed here
// is not kept with a held reception. The array size is part of the type: when an entry is added or
// removed, the 46 has to change with it, since a list that is too short leaves entries with a null
// name.
const std::array<TTmpColumn, 46> kTmpColumns = {{
    {"Idx", cxIdx}, {"Tag_No", cxTagNo}, {"Good_Name", cxGoodName}, {"Proc_Name", cxProcName},
    {"NCharge", cxNCharge}, {"RCharge", cxRCharge}, {"Good_Count", cxCount}, {"Pattern_Name", cxPatternName},
    {"Brand_Name", cxBrandName}, {"Remark_Name", cxRemarkName}, {"OutScedule_Day", cxOutSceduleDay},
    {"Good_Group_Idx", cxGoodGroupIdx}, {"Good_Idx", cxGoodIdx}, {"Tie_Group_Idx", cxTieGroupIdx},
    {"Color_Idx", cxColorIdx}, {"Brand_Idx", cxBrandIdx}, {"Pattern_Idx", cxPatternIdx}, {"Tag_Color", cxTagColor},
    {"Tag_Div", cxTagKind}, {"Tag_Brn", cxTagBrn}, {"Tag_UserId", cxTagUserId}, {"Good_Group_Name", cxGoodGroupName},
    {"Service_Code", cxServiceCode}, {"Group_Image_Name", cxGroupImageName}, {"Good_Image_Name", cxGoodImageName},
    {"Color_Rgb", cxColorRgb}, {"Color_Name", cxColorName}, {"Remark_Idx", cxRemarkIdx}, {"Good_Div", cxGoodDiv},
    {"Re_Recv", cxReRecv}, {"Technical_Idx", cxTechnicalIdx}, {"repair_Idx", cxRepairIdx},
    {"Repair_Data01", cxRepairData01}, {"DCharge", cxDCharge}, {"ECharge", cxECharge}, {"SCharge", cxSCharge},
    {"CCharge", cxCCharge}, {"Event_Idx", cxEventIdx}, {"Cell_Merge", cxCellMerge}, {"Group_Type", cxGroupType},
    {"Event_Name", cxEventName}, {"Hurry_Yn", cxHurryYn}, {"Capture01", cxCapture01}, {"Capture02", cxCapture02},
    {"Capture03", cxCapture03}, {"No_Discount", cxNoDiscount},
}};

TDBHashMapList TReceptionModel::TmpRows() const
{
    // Customer_Id is added to each row beside the table's columns because HeldReception finds rows
    // by it. SetTmpData does not read it back, so the model keeps its own customer.
    TDBHashMapList rows;
    for (const TReceptionRow &row : m_rows) {
        TDBHashMap map;
        map.Add(QStringLiteral("Customer_Id"), m_customerId);
        for (const TTmpColumn &column : kTmpColumns) {
            const QString name = QString::fromLatin1(column.Name);
            // The no-discount flag travels as the number 1 or 0, and SetTmpData turns it back by
            // comparing with 1. A row without a usable number there falls back to 0, so the flag
            // is off.
            if (column.Column == cxNoDiscount)
                map.Add(name, row.Flag(cxNoDiscount) ? 1 : 0);
            else
                map.Add(name, row.Value(column.Column));
        }
        rows << map;
    }
    return rows;
}

void TReceptionModel::SetTmpData(const TDBHashMapList &rows)
{
    // The rows are built aside first, so the model still holds its old rows until ReplaceRows runs
    // the callback.
    QList<TReceptionRow> held;
    for (const TDBHashMap &map : rows) {
        TReceptionRow row;
        for (const TTmpColumn &column : kTmpColumns) {
            const QString name = QString::fromLatin1(column.Name);
            if (column.Column == cxNoDiscount)
                row.Set(cxNoDiscount, map.GetIntDef(name, 0) == 1);
            else
                row.Set(column.Column, map.GetVariant(name));
        }
        held << row;
    }
    // The size is taken before the callback moves the list away, so the count passed and the rows
    // swapped in agree.
    ReplaceRows(int(held.size()), [&] { m_rows = std::move(held); });
    // Goods are renumbered from the first record before the charges and totals are worked out, and
    // changed() comes last, when the model is complete.
    RenumberGoods(0);
    CalcChargeAndTotal();
    changed();
}

TReceptionPaymentData TReceptionModel::MakePaymentData() const
{
    // One pass over the rows splits them into goods and their charge lines. It relies on the lines
    // of a garment standing together: a garment whose rows were split would start twice, counting
    // its pieces again and resetting the lines gathered so far.
    TReceptionPaymentData data;
    // The clock is read once, so the goods, the lines and the laundry record carry the same moment
    // even if the pass crosses midnight.
    const QDateTime moment = ClockNow();
    const QString recvDate = moment.toString(QStringLiteral("yyyy-MM-dd"));
    const QString recvTime = moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    bool started = false;
    qint64 garmentIdx = 0;
    int number = 0;
    int position = 0;
    for (const TReceptionRow &row : m_rows) {
        // The started flag makes the first row open a garment even when its Idx is 0, which equals
        // the initial garmentIdx.
        if (!started || row.Int(cxIdx) != garmentIdx) {
            started = true;
            garmentIdx = row.Int(cxIdx);
            number = int(garmentIdx);
            // Line positions restart at 0 in each garment; number, the garment's Idx, is the
            // shared key of Goods, Images and Procs.
            position = 0;
            THashMap good;
            const std::pair<const char *, int> goodColumns[] = {
                {"Good_Group_Idx", cxGoodGroupIdx}, {"Good_Idx", cxGoodIdx}, {"Tie_Group_Idx", cxTieGroupIdx},
                {"Good_Group_Name", cxGoodGroupName}, {"Good_Name", cxGoodName}, {"Good_Group_Image", cxGroupImageName},
                {"Tie_Group_Name", cxTieGroupName}, {"Color_Idx", cxColorIdx}, {"Color_Name", cxColorName},
                {"Color_Rgb", cxColorRgb}, {"Brand_Idx", cxBrandIdx}, {"Brand_Name", cxBrandName},
                {"Pattern_Idx", cxPatternIdx}, {"Pattern_Name", cxPatternName}, {"Remark_Idx", cxRemarkIdx},
                {"Remark_Name", cxRemarkName}, {"Group_Type", cxGroupType}, {"Good_Div", cxGoodDiv},
                {"Tag_Div", cxTagKind}, {"Tag_Color", cxTagColor}, {"Tag_Brn", cxTagBrn}, {"Tag_UserId", cxTagUserId},
                {"Re_Recv", cxReRecv}, {"Hurry_Yn", cxHurryYn}, {"Out_Schedule_Date", cxOutSceduleDay},
                {"Good_Count", cxCount}};
            for (const auto &[key, column] : goodColumns)
                good.Add(QString::fromLatin1(key), row.Value(column));
            // The marker for an unused tag is handed on as an empty string, not as a tag number.
            good.Add(QStringLiteral("Tag_No"), row.Text(cxTagNo) == kTagNotUsed ? QVariant(QString()) : row.Value(cxTagNo));
            good.Add(QStringLiteral("Recv_Date"), recvDate);
            good.Add(QStringLiteral("Recv_Time"), recvTime);
            data.Goods.insert(number, good);
            THashMap image;
            image.Add(QStringLiteral("Image_Data01"), row.Value(cxCapture01));
            image.Add(QStringLiteral("Image_Data02"), row.Value(cxCapture02));
            image.Add(QStringLiteral("Image_Data03"), row.Value(cxCapture03));
            data.Images.insert(number, image);
            // Pieces are added on a garment's first line only. A garment of 2 pieces with three
            // charge lines adds 2, not 6, while the charges below are added on every line.
            data.Count += row.Int(cxCount);
            if (row.Text(cxGroupType) == gGroupTypeCodes[1])
                data.Shoes = true;
            data.Procs.insert(number, {});
        }
        THashMap line;
        // The model has a single work name per line. These three tests decide under which of the
        // service, repair and technical names it is handed on; the others get a null value.
        const bool service = !row.Text(cxServiceCode).isEmpty();
        const bool repair = row.Int(cxRepairIdx) != 0;
        const bool technical = row.Int(cxTechnicalIdx) != 0;
        line.Add(QStringLiteral("Service_Code"), row.Value(cxServiceCode));
        line.Add(QStringLiteral("Service_Name"), service ? row.Value(cxProcName) : QVariant());
        line.Add(QStringLiteral("Repair_Idx"), row.Value(cxRepairIdx));
        line.Add(QStringLiteral("Repair_Name"), repair ? row.Value(cxProcName) : QVariant());
        line.Add(QStringLiteral("Technical_Idx"), row.Value(cxTechnicalIdx));
        line.Add(QStringLiteral("Technical_Name"), technical ? row.Value(cxProcName) : QVariant());
        const std::pair<const char *, int> lineColumns[] = {
            {"NCharge", cxNCharge}, {"RCharge", cxRCharge}, {"DCharge", cxDCharge}, {"ECharge", cxECharge},
            {"SCharge", cxSCharge}, {"Event_Idx", cxEventIdx}, {"Event_Name", cxEventName},
            {"Cell_MergeString", cxCellMerge}, {"Repair_Data01", cxRepairData01}};
        for (const auto &[key, column] : lineColumns)
            line.Add(QString::fromLatin1(key), row.Value(column));
        line.Add(QStringLiteral("Recv_Time"), recvTime);
        data.Procs[number].insert(position++, line);
        data.NCharge += row.Int(cxNCharge);
        data.RCharge += row.Int(cxRCharge);
        // The payment's DCharge total gathers three parts that stay separate on the line: 300, 200
        // and 100 add 600.
        data.DCharge += row.Int(cxDCharge) + row.Int(cxSCharge) + row.Int(cxECharge);
        if (technical)
            data.Technical = true;
    }
    data.Laundry.Add(QStringLiteral("Idx"), 0);
    data.Laundry.Add(QStringLiteral("Customer_Id"), m_customerId);
    data.Laundry.Add(QStringLiteral("Recv_Date"), recvDate);
    return data;
}

namespace HeldReception {

void Insert(const TDBHashMapList &rows)
{
    // The delete and the inserts share the connection of one write. The delete is given no
    // customer to limit it, unlike Delete below, and with an empty list it is the only step.
    WriteTransaction::Write([&](TDBConnection &connection) {
        TLaundryTmpTable::Delete(connection, {});
        // Each row is copied, so whatever Insert does to its argument leaves the caller's list as
        // it was.
        for (TDBHashMap row : rows)
            TLaundryTmpTable::Insert(connection, row);
        return true;
    });
}

TDBHashMapList Select(qint64 customerId)
{
    TDBConnection connection;
    connection.DBOpen();
    // Matches the Customer_Id that TmpRows writes; the result has the form SetTmpData takes.
    return TLaundryTmpTable::Select(connection, {{QStringLiteral("Customer_Id"), customerId}});
}

void Delete(qint64 customerId)
{
    TDBConnection connection;
    connection.DBOpen();
    TLaundryTmpTable::Delete(connection, {{QStringLiteral("Customer_Id"), customerId}});
}

} // namespace HeldReception
