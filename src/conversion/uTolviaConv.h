#pragma once

#include <QList>
#include <QString>

// The conversion from the older product: one routine per target table. Each opens its own
// connection, reads the older rows with the older file attached only for the read, replaces its
// table in one transaction with the journal rows, and reports its own failure (error box of code
// 1 and the log line under its literal). True when the new content is committed.
class TTolviaConv
{
public:
    TTolviaConv() = delete;

    static bool Brand();
    static bool SystemConfig();
    static bool CardDevice();
    static bool PrinterDevice();
    static bool PrintForm();
    static bool CidInfo();
    static bool TagColor();
    static bool HotKey();
    static bool User();
    static bool UserTagInfo();
    static bool Color();
    static bool Pattern();
    static bool Remark();
    static bool GoodGroup();
    static bool Good();
    static bool ServiceRate();
    static bool TieGroup();
    static bool TielList();
    static bool RepairCharge();
    static bool TechnicalCharge();
    static bool Event();
    static bool EventDetail();
    static bool VanLog();
    static bool CidLog();
    static bool DeliveryInfo();
    static bool MsgSetting();
    static bool MsgTemplate();

    static bool SynDataDelete();
    static bool VerifyOutStandingAmt();
    static bool VerifyStayCount();

    static bool Customer();
    static bool CustomerType();
    static bool Laudry();
    static bool LaundryGood();
    static bool LaundryProc();
    static bool LaundryImage();
    static bool LaundryClaim();
    static bool Payment();
    static bool PaymentDetail();
};

// The busy box's text of a long step while it runs: "<subject> 이관중입니다." with the total and
// the rows done so far. The steps show it every 100 rows (every 10 for photos).
QString ConvProgressText(const QString &subject, int total, int done);

// How many older rows a long step reads at a time (50,000); only one page is held in memory.
int ConvPageSize();
void SetConvPageSize(int rows);

// The cash drawer has no routine of its own in the batch: its step screen converts it with this,
// reporting under "TfSafeBoxConv" and "StartConv".
bool SafeBoxStartConv();

// One step of the menu's batch run: the busy text shown before it and its routine.
struct TConvBatchStep
{
    QString BusyText;
    bool (*Routine)();
};
// The batch in its order.
const QList<TConvBatchStep> &ConvertAllSteps();
// Runs the batch, each step's text in the busy box before it, and stops at the first step that
// answers false (that step has shown its failure). True when every step committed.
bool ConvertAll();
