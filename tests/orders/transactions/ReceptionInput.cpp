/*
 * Builds the maps a counter reception is saved from and hands them to TLaundryProcess. The
 * constructor starts the reception map, garment() files a garment and its charge lines under the
 * same number in goods and procs, and save() passes them on with a payment made by PaymentMap.
 * Garments are numbered from 1, while their lines and the entries of Chosen are numbered from 0.
 */
#include "ReceptionInput.h"

#include "foundation/uParams.h"

THashMap PaymentMap(qint64 customerId, const Money &money)
{
    THashMap map;
    map.Add("Customer_Id", customerId);
    // Discount, VAT and top-up stay out of the total: 20,000 cash, 10,000 card and 2,000 VAT give
    // 30,000.
    map.Add("Total_Amt", money.cash + money.card + money.balance + money.mileage);
    map.Add("Cash_Amt", money.cash);
    map.Add("Card_Amt", money.card);
    map.Add("Balance_Use_Amt", money.balance);
    map.Add("Mileage_Use_Amt", money.mileage);
    map.Add("DCharge", money.discount);
    map.Add("Vat", money.vat);
    map.Add("Mileage_Div", money.mileageDiv);
    map.Add("Balance_Add_Amt", money.topUp);
    map.Add("In_Amt", money.inAmt);
    map.Add("Out_Amt", money.outAmt);
    map.Add("Payment_Screen", 0);
    map.Add("Receipt_Issue", 0);
    return map;
}

Reception::Reception(qint64 customerId, const QString &recvDate)
{
    laundry.Add("Customer_Id", customerId);
    // garment() copies this date into its maps, so a later change reaches just the garments added
    // after it.
    laundry.Add("Recv_Date", recvDate);
}

int Reception::garment(qint64 goodIdx, const QString &tagNo, std::initializer_list<qint64> charges, int pieces,
                       const QString &tagUser)
{
    // Counting from the size keeps the numbers 1, 2, 3 without a gap as long as no garment is
    // removed in between.
    const int number = int(goods.size()) + 1;
    const QString date = laundry.GetString("Recv_Date");
    THashMap garment;
    const std::pair<const char *, QVariant> values[] = {
        {"Good_Group_Idx", 1}, {"Good_Idx", goodIdx}, {"Good_Group_Name", "세탁"}, {"Good_Name", "셔츠"},
        {"Group_Type", "00"}, {"Good_Div", 0}, {"Tag_Div", gSystemConfig.TagDiv}, {"Tag_Color", "FFFF00"},
        {"Tag_Brn", ""}, {"Tag_No", tagNo}, {"Tag_UserId", tagUser}, {"Re_Recv", 0}, {"Hurry_Yn", 0},
        {"Recv_Date", date}, {"Recv_Time", date + " 10:00:00.000"}, {"Out_Schedule_Date", date},
        {"Good_Count", pieces}};
    for (const auto &[key, value] : values)
        garment.Add(key, value);
    goods.insert(number, garment);
    QMap<int, THashMap> lines;
    for (const qint64 charge : charges) {
        THashMap line;
        // The charge is for the whole line; the number of pieces does not multiply it.
        const std::pair<const char *, QVariant> lineValues[] = {
            {"Service_Code", "00"}, {"Service_Name", "드라이"}, {"NCharge", charge}, {"RCharge", charge},
            {"DCharge", 0}, {"ECharge", 0}, {"SCharge", 0}, {"Cell_MergeString", ""},
            {"Recv_Time", date + " 10:00:00.000"}};
        for (const auto &[key, value] : lineValues)
            line.Add(key, value);
        lines.insert(int(lines.size()), line);
    }
    procs.insert(number, lines);
    return number;
}

bool Reception::save(TLaundryProcess &process, THashMap &payment)
{
    // A successful save leaves the new Idx values in these maps, where garmentIdx() and lineIdx()
    // read them.
    return process.PaymentProc(laundry, goods, images, procs, payment);
}

TLaundryGoodIdxList Chosen(std::initializer_list<qint64> garments)
{
    TLaundryGoodIdxList list;
    for (const qint64 idx : garments) {
        THashMap entry;
        entry.Add("Idx", idx);
        list.insert(int(list.size()), entry);
    }
    return list;
}
