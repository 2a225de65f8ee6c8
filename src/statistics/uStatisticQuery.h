#pragma once

#include "foundation/uDBHashMap.h"

class TDBConnection;

// The statements of the statistics screens. Each function builds its SELECT, runs it on the
// caller's open connection with every key of the parameter map bound by name, and hands back
// the rows in the statement's order. Nothing the clerk chose enters the text: the period and
// the filters stay bound parameters.
//
// The period is the parameters `Fr_Date` and `To_Date`, each a day "yyyy-MM-dd" (a time after
// the day, as "yyyy-MM-dd 23:59:59.999", is read as its day). The end day is covered whole: a
// row stamped at 23:59:59.500 of the end day is counted.
//
// StatisticDiv groups the rows by day (0, period texts "yyyy-MM-dd"), month (1, "yyyy-MM") or
// year (2, "yyyy"); any other value raises TolviaError.
class TStatisticQuery
{
public:
    TStatisticQuery() = delete;

    // The daily business report. `Tag_UserId` (optional) keeps the garments (and the payment
    // shares of the garments) that carry that staff member's tag numbers.
    // Recv_Date, Free_Recv_Count, Pay_Recv_Count, Recv_RCharge, Recv_Customer_Count (customer-days).
    static TDBHashMapList Statistic01_Recv(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv);
    // Out_Date, Good_Count, Release_Customer_Count (customers once per period).
    static TDBHashMapList Statistic01_Release(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv);
    // Cancel_Date, Good_Count, Release_Customer_Count.
    static TDBHashMapList Statistic01_Cancel(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv);
    // Claim_Date, Claim_Count, Claim_Amt.
    static TDBHashMapList Statistic01_Claim(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv);
    // Payment_Date and the 24 sums of Recv_, Cancel_Recv_, Release_, Cancel_Release_, OutStanding_
    // and Cancel_OutStanding_ Cash_Amt, Card_Amt, Balance_Use_Amt, Mileage_Use_Amt.
    static TDBHashMapList Statistic01_Payment(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv);
    // Cancel_Date, Cancel_Cash_Amt, Cancel_Card_Amt, Cancel_Balance_Use_Amt, Cancel_Mileage_Use_Amt,
    // dated by the cancellation.
    static TDBHashMapList Statistic01_PaymentCancel(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv);

    // Sales by period: Recv_Date, Recv_Good_Count, Recv_Pay_Count, Recv_Free_Count, Recv_RChage.
    static TDBHashMapList Statistic02(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv);
    // Sales by goods: Group_Name, Recv_Date, Good_Idx, Good_Name, Good_Count, RCharge, ordered by
    // group name, goods name and period.
    static TDBHashMapList Statistic03(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv);
    // Release and payment rates: Recv_Date, Recv_Good_Count, Release_Good_Count, Stay_Good_Count,
    // RCharge, IAmt, OutStanding_Amt.
    static TDBHashMapList Statistic04(TDBConnection &ADBConnection, const TDBHashMap &AParameter, int StatisticDiv);
    // Staying laundry by customer: Complete_Count and Stay_Count of the garments still in the
    // shop, then every column of Tb_Customer (its own stored counts as Complete_Count_1 and
    // Stay_Count_1). Optional keys: Customer_Id, Recv_Date (received on or
    // before), Tag_No, Name (a Like pattern).
    static TDBHashMapList Statistic07(TDBConnection &ADBConnection, const TDBHashMap &AParameter);
};
