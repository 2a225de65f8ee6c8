/*
 * Lays down which tables a restore fills, in which order, and which table class reads and writes
 * the rows of each. One static list pairs every step with its operations:
 * RegisterRestoreTableSteps puts the operations into RestoreRegistry under the table code, and
 * RestoreTableSteps hands out the steps alone, in list order. The table code joins the two again,
 * so the registration has to come before a restore looks its steps up. Small helpers adapt the
 * static functions of a class to the registry's signatures, with variants for bulk inserts, backup
 * tables and the caller-ID settings.
 */
#include "uRestoreTableSteps.h"

#include "devices/uSingleRowTable.h"
#include "tables/master/uBrandTable.h"
#include "tables/master/uCidInfoTable.h"
#include "tables/master/uCodeGroupTable.h"
#include "tables/master/uCodeTable.h"
#include "tables/master/uColorTable.h"
#include "tables/master/uCustomerRankTable.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uCustomerTypeTable.h"
#include "tables/master/uEventDetailTable.h"
#include "tables/master/uEventTable.h"
#include "tables/master/uGoodGroupTable.h"
#include "tables/master/uGoodTable.h"
#include "tables/master/uHotKeyTable.h"
#include "tables/master/uMsgConfigTable.h"
#include "tables/master/uMsgTemplateTable.h"
#include "tables/master/uPatternTable.h"
#include "tables/master/uRemarkTable.h"
#include "tables/master/uRepairChargeTable.h"
#include "tables/master/uServiceRateTable.h"
#include "tables/master/uSystemConfigTable.h"
#include "tables/master/uTagColorTable.h"
#include "tables/master/uTagInfoTable.h"
#include "tables/master/uTechnicalChargeTable.h"
#include "tables/master/uTieGroupTable.h"
#include "tables/master/uTieListTable.h"
#include "tables/master/uUserTable.h"
#include "tables/master/uUserTagInfoTable.h"
#include "tables/master/uVersionTable.h"
#include "tables/orders/uCidLogTable.h"
#include "tables/orders/uCustomerJobLogTable.h"
#include "tables/orders/uDeliveryInfoTable.h"
#include "tables/orders/uLaundryClaimTable.h"
#include "tables/orders/uLaundryGoodTable.h"
#include "tables/orders/uLaundryImageTable.h"
#include "tables/orders/uLaundryProcTable.h"
#include "tables/orders/uLaundryTable.h"
#include "tables/orders/uPaymentDetailTable.h"
#include "tables/orders/uPaymentTable.h"
#include "tables/orders/uVanLogTable.h"

#include "foundation/uBulkInsert.h"
#include "foundation/uSecretBox.h"
#include "foundation/uSyncDataTable.h"

#include <QJsonObject>

namespace {

// Adapts a class's static JsonToMap and Insert. Bulk and JsonTextToMap keep their empty defaults;
// TRestoreRows tests the text reader before calling it and, without one, parses each row as a JSON
// document. The lambdas capture nothing, as several helper threads may run the first one at once.
template <typename Table>
TRestoreTableOps tableOps()
{
    return {[](const QJsonObject &row, TDBHashMap &map) { Table::JsonToMap(row, map); },
            [](TDBConnection &connection, TDBHashMap &map) { Table::Insert(connection, map); }};
}

// A table of many rows: its rows go through its bulk insert, written as its Insert writes them.
template <typename Table>
TRestoreTableOps bulkTableOps()
{
    TRestoreTableOps ops = tableOps<Table>();
    // Makes a new bulk insert at each call from the connection passed in; nothing is kept here
    // between steps.
    ops.Bulk = [](TDBConnection &connection) { return Table::BulkInsert(connection); };
    // On false, TRestoreRows parses the same text and calls JsonToMap with the same map. Both
    // readers therefore have to give equal columns for a row, and whatever this one added before
    // giving up is still in the map.
    ops.JsonTextToMap = [](QByteArrayView json, TDBHashMap &map) { return Table::JsonTextToMap(json, map); };
    return ops;
}

// The caller-ID settings hold the telecom password, which the database keeps only in its
// protected form: a backup from before protection (or from the older product) sends it as
// typed, and a protected one, made on this or another computer, is kept as it came.
TRestoreTableOps cidInfoOps()
{
    // No JsonTextToMap is given, so each row passes through this lambda and the password is
    // protected before Insert sees the map; a text reader added for speed would need the same
    // step. It runs on a helper thread: an exception is kept with the block and comes out of
    // TRestoreRows::Next after the rows before it.
    return {[](const QJsonObject &row, TDBHashMap &map) {
                TCidInfoTable::JsonToMap(row, map);
                const QString key = QStringLiteral("Cid_Login_Pwd");
                // A row without a password stays as it is, with nothing protected and no key
                // added.
                if (map.HasValue(key)) {
                    const QString stored = map.GetString(key);
                    // Protecting a protected text again would wrap it twice, and undoing it once
                    // would not give the password back.
                    if (!SecretBox::IsProtected(stored))
                        map.Add(key, SecretBox::Protect(stored));
                }
            },
            [](TDBConnection &connection, TDBHashMap &map) { TCidInfoTable::Insert(connection, map); }};
}

// The two backup tables are written by the class of the table they keep versions of.
template <typename Table>
TRestoreTableOps backupOps()
{
    // The same class serves two table codes: TCustomerTable fills Customer through bulkTableOps
    // and CustomerBackup through this pair. No bulk insert is given, so backup rows go in one at a
    // time.
    return {[](const QJsonObject &row, TDBHashMap &map) { Table::JsonToMapBackup(row, map); },
            [](TDBConnection &connection, TDBHashMap &map) { Table::InsertBackup(connection, map); }};
}

// One row of the list, split on the way out: Step goes to the caller of RestoreTableSteps, Ops
// into the registry. Declared together, a step cannot be listed without naming its operations.
struct TTableStep
{
    TRestoreStep Step;
    TRestoreTableOps Ops;
};

// Name, busy text, table code, progress text (every 100 rows; empty: none) and the class.
TTableStep step(const char *name, const char *boxText, const QString &tableDiv, const char *countText,
                TRestoreTableOps ops)
{
    // The last value is MarksRestore, true for the CodeGroup code alone. It follows the code and
    // not the position, so putting another table at the front of the list does not move the mark
    // along.
    return {{QString::fromUtf8(name), QString::fromUtf8(boxText), tableDiv, QString::fromUtf8(countText),
             tableDiv == TableDiv::CodeGroup},
            std::move(ops)};
}

// A table code may stand here once: Register replaces an earlier entry, so with a code listed
// twice both steps would run with the later operations. The first argument is just the name for
// the log and may differ from the code, as "SaveBox" does from SafeBox.
const QList<TTableStep> &tableSteps()
{
    // Built once, on the first call, and read by both functions below, so the registered codes and
    // the steps handed out cannot drift apart.
    static const QList<TTableStep> steps = {
        step("CodeGroup", "코드그룹 복원중입니다.", TableDiv::CodeGroup, "", tableOps<TCodeGroupTable>()),
        step("Code", "코드 복원중입니다.", TableDiv::Code, "", tableOps<TCodeTable>()),
        step("SystemConfig", "시스템 환경설정 복원중입니다.", TableDiv::SystemConfig, "", tableOps<TSystemConfigTable>()),
        step("CardDevice", "카드 단말기 설정 복원중입니다.", TableDiv::CardDevice, "", tableOps<TCardDeviceTable>()),
        step("PrintDevice", "프린터 설정 복원중입니다.", TableDiv::PrinterDevice, "", tableOps<TPrinterDeviceTable>()),
        step("PrintForm", "프린트 폼 설정 복원중입니다.", TableDiv::PrintForm, "", tableOps<TPrintFormTable>()),
        step("SaveBox", "금고설정 복원중입니다.", TableDiv::SafeBox, "", tableOps<TSafeBoxTable>()),
        step("CidInfo", "CID 설정 복원중입니다.", TableDiv::CidInfo, "CID 설정 처리중입니다.", cidInfoOps()),
        step("TagInfo", "택정보 복원중입니다.", TableDiv::TagInfo, "", tableOps<TTagInfoTable>()),
        step("TagColor", "택 색상정보 복원중입니다.", TableDiv::TagColor, "", tableOps<TTagColorTable>()),
        step("HotKey", "단축키 복원중입니다.", TableDiv::HotKey, "단축키 처리중입니다.", tableOps<THotKeyTable>()),
        step("User", "사용자 복원중입니다.", TableDiv::User, "", tableOps<TUserTable>()),
        step("UserBackup", "사용자 백업 복원중입니다.", TableDiv::UserBackup, "", backupOps<TUserTable>()),
        step("UserTagInfo", "사용자 택 정보 복원중입니다.", TableDiv::UserTagInfo, "", tableOps<TUserTagInfoTable>()),
        step("Color", "색상정보 복원중입니다.", TableDiv::Color, "", tableOps<TColorTable>()),
        step("Brand", "브랜드코드 복원중입니다.", TableDiv::Brand, "브랜드코드 처리중입니다.", tableOps<TBrandTable>()),
        step("Pattern", "무늬코드 복원중입니다.", TableDiv::Pattern, "무늬코드 처리중입니다.", tableOps<TPatternTable>()),
        step("Remark", "특이사항코드 복원중입니다.", TableDiv::Remark, "특이사항코드 처리중입니다.", tableOps<TRemarkTable>()),
        step("GoodGroup", "상품그룹 복원중입니다.", TableDiv::GoodGroup, "상품그룹 처리중입니다.", tableOps<TGoodGroupTable>()),
        step("Good", "상품 복원중입니다.", TableDiv::Good, "상품코드 처리중입니다.", tableOps<TGoodTable>()),
        step("ServiceRate", "서비스 할인/할증율 복원중입니다.", TableDiv::ServiceRate, "", tableOps<TServiceRateTable>()),
        step("TieGroup", "묶음그룹 복원중입니다.", TableDiv::TieGroup, "", tableOps<TTieGroupTable>()),
        step("TieList", "묶음목록 복원중입니다.", TableDiv::TieList, "", tableOps<TTieListTable>()),
        step("RepairCharge", "복원료 설정 복원중입니다.", TableDiv::RepairCharge, "수선/기술료코드 처리중입니다.",
             tableOps<TRepairChargeTable>()),
        step("TechnicalCharge", "기술료 설정 복원중입니다.", TableDiv::TechnicalCharge, "", tableOps<TTechnicalChargeTable>()),
        step("Customer", "고객 복원중입니다.", TableDiv::Customer, "고객 처리중입니다.", bulkTableOps<TCustomerTable>()),
        step("CustomerBackup", "고객백업 복원중입니다.", TableDiv::CustomerBackup, "고객백업 처리중입니다.",
             backupOps<TCustomerTable>()),
        step("CustomerRank", "고객순위 복원중입니다.", TableDiv::CustomerRank, "고객 집계내역 처리중입니다.",
             tableOps<TCustomerRankTable>()),
        step("CustomerType", "고객구분 복원중입니다.", TableDiv::CustomerType, "", tableOps<TCustomerTypeTable>()),
        step("Laundry", "접수정보 복원중입니다.", TableDiv::Laundry, "접수정보 처리중입니다.", bulkTableOps<TLaundryTable>()),
        step("LaundryGood", "접수상품정보 복원중입니다.", TableDiv::LaundryGood, "접수상품 처리중입니다.",
             bulkTableOps<TLaundryGoodTable>()),
        step("LaundryProc", "접수상품 처리정보 복원중입니다.", TableDiv::LaundryProc, "접수상품 처리정보 처리중입니다.",
             bulkTableOps<TLaundryProcTable>()),
        step("LaundryImage", "접수상품 이미지 복원중입니다.", TableDiv::LaundryImage, "접수상품 이미지 처리중입니다.",
             tableOps<TLaundryImageTable>()),
        step("LaundryClaim", "사고처리 복원중입니다.", TableDiv::LaundryClaim, "사고정보 처리중입니다.",
             tableOps<TLaundryClaimTable>()),
        step("DeliveryInfo", "배달/수거정보 복원중입니다.", TableDiv::DeliveryInfo, "수거/배달 정보 처리중입니다.",
             tableOps<TDeliveryInfoTable>()),
        step("Event", "이벤트 복원중입니다.", TableDiv::Event, "이벤트 처리중입니다.", tableOps<TEventTable>()),
        step("EventDetail", "이벤트상세 복원중입니다.", TableDiv::EventDetail, "이벤트 상세 처리중입니다.",
             tableOps<TEventDetailTable>()),
        step("Payment", "결제정보 복원중입니다.", TableDiv::Payment, "결제정보 처리중입니다.", bulkTableOps<TPaymentTable>()),
        step("PaymentDetail", "결제상세정보 복원중입니다.", TableDiv::PaymentDetail, "결제상세정보 처리중입니다.",
             bulkTableOps<TPaymentDetailTable>()),
        step("VanLog", "밴로그 복원중입니다.", TableDiv::VanLog, "", tableOps<TVanLogTable>()),
        step("CidLog", "CID로그 복원중입니다.", TableDiv::CidLog, "CID 수신이력 처리중입니다.", tableOps<TCidLogTable>()),
        step("CustomerJobLog", "고객처리 로그 복원중입니다.", TableDiv::CustomerJobLog, "고객 처리이력 처리중입니다.",
             tableOps<TCustomerJobLogTable>()),
        step("MsgSetting", "메시지 설정 복원중입니다.", TableDiv::MsgSetting, "", tableOps<TMsgConfigTable>()),
        step("MsgTemplate", "메시지 템플릿 복원중입니다.", TableDiv::MsgTemplate, "메시지 템플릿 처리중입니다.",
             tableOps<TMsgTemplateTable>()),
    };
    return steps;
}

} // namespace

// Calling it again is harmless to the entries: each is replaced by an equal one.
void RegisterRestoreTableSteps()
{
    for (const TTableStep &entry : tableSteps())
        RestoreRegistry::Register(entry.Step.TableDiv, entry.Ops);
    // Stored here, not run: the version row is written when the restore calls the writer with its
    // connection.
    RestoreRegistry::SetVersionWriter([](TDBConnection &connection) { TVersionTable::InsertInitialData(connection); });
}

QList<TRestoreStep> RestoreTableSteps()
{
    QList<TRestoreStep> steps;
    // Copies the steps without their operations and registers nothing itself.
    for (const TTableStep &entry : tableSteps())
        steps << entry.Step;
    return steps;
}
