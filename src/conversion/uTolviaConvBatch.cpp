// The batch of every step in its order, the sync journal's reset and the checks that correct the
// customers' outstanding amounts and garment counts after the conversion.

#include "uTolviaConv.h"

#include "uTolviaConvFrame.h"

#include "foundation/uDBConnection.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uCustomerTable.h"
#include "tables/orders/uLaundryProcTable.h"

using namespace ConvFrame;

// Passes an empty reader, so convert hands the lambda an empty list and the deletion is the whole
// work of the transaction. The step is not in ConvertAllSteps, so a caller that wants the journal
// emptied has to call it itself.
bool TTolviaConv::SynDataDelete()
{
    return convert(kUnit, QStringLiteral("SynDelete"), TRead(),
                   [](TDBConnection &c, const TDBHashMapList &) { TSyncDataTable::Delete(c, TDBHashMap()); });
}

namespace {

// Writes the recomputed pair of each listed customer (both columns, the one that agreed too).
void correctCustomers(TDBConnection &c, const TDBHashMapList &rows, const char *first, const char *second)
{
    // Taken once before the loop, so the customers corrected in one run share the same
    // Modify_Time.
    const QString now = WriteTransaction::NowText();
    for (const TDBHashMap &listed : rows) {
        // The target column names also lead to the recomputed ones: In_Amt is filled from
        // Cal_In_Amt. A query that feeds this must therefore return Id and both columns under the
        // Cal_ prefix.
        TDBHashMap row{{QStringLiteral("Id"), listed.GetInt(QStringLiteral("Id"))},
                       {key(first), listed.GetInt(QStringLiteral("Cal_") + key(first))},
                       {key(second), listed.GetInt(QStringLiteral("Cal_") + key(second))},
                       {QStringLiteral("Modify_Time"), now},
                       {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
        TCustomerTable::Update(c, row);
    }
}

} // namespace

// The query runs inside the write callback, so reading the listed customers and correcting them
// share one transaction. VerifyStayCount reads before its transaction instead.
bool TTolviaConv::VerifyOutStandingAmt()
{
    return convert(kUnit, QStringLiteral("VerifyOutStandingAmt"), TRead(), [](TDBConnection &c, const TDBHashMapList &) {
        correctCustomers(c, TLaundryProcTable::VerifyOutStandingAmt(c), "In_Amt", "Out_Amt");
    });
}

bool TTolviaConv::VerifyStayCount()
{
    // The list is read in full before the transaction begins and reaches the writer as rows. An
    // exception in either callback ends in convert's handler and gives false.
    return convert(kUnit, QStringLiteral("VerifyStayCount"),
                   [](TDBConnection &c) { return TLaundryProcTable::VerifyStayCount(c); },
                   [](TDBConnection &c, const TDBHashMapList &rows) { correctCustomers(c, rows, "Stay_Count", "Complete_Count"); });
}

// The two checks must stay behind Customer, which deletes and refills the customer table they
// write their corrections to; run earlier, their results would be lost. The list is built on the
// first call and lives until the program ends, which keeps the returned reference valid.
const QList<TConvBatchStep> &ConvertAllSteps()
{
    // Begins with a space because it is appended straight to the subject. It must stay above
    // steps, whose initializer reads it.
    static const QString wait = QStringLiteral(" 이관중입니다.\\n잠시만 기다려 주시기 바랍니다.");
    static const QList<TConvBatchStep> steps = {
        {QStringLiteral("브랜드코드") + wait, &TTolviaConv::Brand},
        {QStringLiteral("환경설정") + wait, &TTolviaConv::SystemConfig},
        {QStringLiteral("카드단말기 설정") + wait, &TTolviaConv::CardDevice},
        {QStringLiteral("프린터 설정") + wait, &TTolviaConv::PrinterDevice},
        {QStringLiteral("프린터 폼") + wait, &TTolviaConv::PrintForm},
        {QStringLiteral("CID 설정") + wait, &TTolviaConv::CidInfo},
        {QStringLiteral("택 색상") + wait, &TTolviaConv::TagColor},
        {QStringLiteral("단축키") + wait, &TTolviaConv::HotKey},
        {QStringLiteral("사용자") + wait, &TTolviaConv::User},
        {QStringLiteral("사용자 택 정보") + wait, &TTolviaConv::UserTagInfo},
        {QStringLiteral("색상코드") + wait, &TTolviaConv::Color},
        {QStringLiteral("무늬코드") + wait, &TTolviaConv::Pattern},
        {QStringLiteral("특이사항") + wait, &TTolviaConv::Remark},
        {QStringLiteral("상품그룹") + wait, &TTolviaConv::GoodGroup},
        {QStringLiteral("상품정보") + wait, &TTolviaConv::Good},
        {QStringLiteral("서비스 할인/할증율") + wait, &TTolviaConv::ServiceRate},
        {QStringLiteral("묶음 그룹") + wait, &TTolviaConv::TieGroup},
        {QStringLiteral("묶음 목록") + wait, &TTolviaConv::TielList},
        {QStringLiteral("복원료") + wait, &TTolviaConv::RepairCharge},
        {QStringLiteral("기술료") + wait, &TTolviaConv::TechnicalCharge},
        {QStringLiteral("고객") + wait, &TTolviaConv::Customer},
        {QStringLiteral("고객타입") + wait, &TTolviaConv::CustomerType},
        {QStringLiteral("접수정보") + wait, &TTolviaConv::Laudry},
        {QStringLiteral("점수상품정보") + wait, &TTolviaConv::LaundryGood},
        {QStringLiteral("접수상품 처리정보") + wait, &TTolviaConv::LaundryProc},
        {QStringLiteral("접수상품 이미지") + wait, &TTolviaConv::LaundryImage},
        {QStringLiteral("사고처리정보") + wait, &TTolviaConv::LaundryClaim},
        {QStringLiteral("이벤트") + wait, &TTolviaConv::Event},
        {QStringLiteral("이벤트 상세정보") + wait, &TTolviaConv::EventDetail},
        {QStringLiteral("결제정보") + wait, &TTolviaConv::Payment},
        {QStringLiteral("결제상세정보") + wait, &TTolviaConv::PaymentDetail},
        {QStringLiteral("카드결제 이력") + wait, &TTolviaConv::VanLog},
        {QStringLiteral("CID 수신이력") + wait, &TTolviaConv::CidLog},
        {QStringLiteral("수거/배달정보") + wait, &TTolviaConv::DeliveryInfo},
        {QStringLiteral("메시지 설정") + wait, &TTolviaConv::MsgSetting},
        {QStringLiteral("메시지 템플릿") + wait, &TTolviaConv::MsgTemplate},
        {QStringLiteral("미수금 검증 및 수정중입니다.\\n잠시만 기다려 주시기 바랍니다."), &TTolviaConv::VerifyOutStandingAmt},
        {QStringLiteral("완성/체류건수 검증 및 수정중입니다.\\n잠시만 기다려 주시기 바랍니다."), &TTolviaConv::VerifyStayCount},
    };
    return steps;
}

// Each routine commits on its own, so a stop at the fifth step leaves the first four converted.
// Nothing here undoes them, and another call starts again at the first step.
bool ConvertAll()
{
    for (const TConvBatchStep &step : ConvertAllSteps()) {
        // The text has to go up first, since the routine returns only when its step is over.
        ShowIngBox(step.BusyText);
        if (!step.Routine())
            return false;
    }
    return true;
}
