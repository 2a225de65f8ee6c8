#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uListRowsModel.h"
#include "foundation/uParams.h"
#include "orders/release/uLaundryGarmentModel.h"
#include "orders/release/uLaundryPaymentData.h"
#include "orders/release/uLaundryTabLines.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class TPrinterControl;

// The shop-wide outstanding-amount screen ("통합 미수금 관리") without its widgets: the debtors
// of the shop, the unpaid garments of one of them, the checks before the outstanding-payment
// dialog, the message recipients and the two printed lists.
namespace IntrOutstanding {

// The condition buttons "전체미수금", "전일미수금" (garments in the shop, "후불") and
// "출고미수금" (released garments, "외상출고").
enum class TCondition { All, InShop, Released };

inline constexpr int kPaymentScreen = 6; // Payment_Screen of this screen

// The choice division of the goods query and the goods list: 1 in the shop, 2 released, 0 all.
int ChoiceDiv(TCondition condition);
// The active customers whose stored total of the condition is at least 1 (either total for "all").
TDBHashMap CustomerParams(TCondition condition);
TDBHashMapList SelectCustomer(TCondition condition);
// The customer's unpaid lines of the condition, in reception, garment and line order.
TDBHashMapList SelectOutstandingAmt(qint64 customerId, TCondition condition);

// The refusal when the listed garments are not the chosen customer's.
QString OtherCustomersGoods();
QString NoMessageableCustomer();

// The chosen garments as the outstanding-payment dialog takes them; nothing (after the refusal
// was shown) when none is chosen, they owe nothing, a chosen garment belongs to another customer
// than the chosen one (or none is chosen), or the customer has withdrawn.
std::optional<LaundryPayment::THandOver> PreparePayment(const TLaundryGarmentModel &goods, qint64 chosenCustomerId);

// "인쇄" over the customer list: the debtors of the condition; over the goods list: the unpaid
// goods of the customer under the condition. False when nothing was printed.
bool PrintDebtors(TPrinterControl &printer, TCondition condition);
bool PrintGoods(TPrinterControl &printer, qint64 customerId, TCondition condition);

// The workbook names the two "엑셀저장" propose.
QString CustomerExcelFileName(const QDateTime &now);
QString GoodsExcelFileName(const QDateTime &now);

} // namespace IntrOutstanding

// One debtor of the customer list.
struct TOutstandingCustomerRow
{
    qint64 Id = 0;
    QString Name;
    QString PhoneNo;
    qint64 InAmt = 0;  // the stored in-shop total ("전일미수")
    qint64 OutAmt = 0; // the stored released total ("출고미수")
    int SmsRecvAgree = 0;
    int AdvRecvAgree = 0;
    bool Check = false; // the one chosen customer
};

// The customer list of the screen; the wide design adds the running number "순번" in front.
class TOutstandingCustomerModel : public TListRowsModel
{
    Q_OBJECT
public:
    enum Column { cxSeq01, cxCustomerName01, cxPhoneNo01, cxInAmt01, cxOutAmt01 };
    static constexpr int CheckRole = Qt::UserRole + 1;

    explicit TOutstandingCustomerModel(bool wide, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The model column of a screen column; -1 when the design does not show it.
    int ShownColumn(Column column) const;
    // The design widths of the shown columns, in model order.
    QList<int> DesignWidths() const;

    void Load(const TDBHashMapList &rows);
    void Clear();
    int RowCount() const { return int(m_rows.size()); }
    const TOutstandingCustomerRow &Row(int row) const { return m_rows.at(row); }
    // The row becomes the one chosen customer; -1 chooses none.
    void Choose(int row);
    // The chosen row, -1 when none is.
    int ChosenRow() const;
    qint64 TotalInAmt() const;
    qint64 TotalOutAmt() const;

    // "문자전송" over the customer list: each listed customer who agreed to messages and to
    // advertising and has a mobile number of 8 to 12 digits, in list order, with the two totals.
    QList<TMsgSendList> DebtorRecipients() const;
    // "문자전송" over the goods list: the row's customer with the goods list's count and amounts;
    // nothing when the customer refused or has no usable number.
    std::optional<TMsgSendList> GoodsRecipient(int row, qint64 count, qint64 inAmt, qint64 outAmt) const;

private:
    QList<Column> m_columns;
    QList<TOutstandingCustomerRow> m_rows;
};

// The goods list of the chosen customer. The normal design shows one row per unpaid garment (its
// lines summed), the wide design one row per unpaid line with the garment's and the reception's
// cells merged; either way "전일미수" and "출고미수" are the garment's whole unpaid remainder, and
// a click chooses the garment (in the wide design's reception date the whole reception).
class TOutstandingGoodsModel : public TLaundryGarmentModel
{
    Q_OBJECT
public:
    explicit TOutstandingGoodsModel(bool wide, QObject *parent = nullptr);

    static QList<TGarmentColumn> GoodsColumns(bool wide);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Replaces the list with the query's lines, nothing chosen.
    void LoadOutstanding(const TDBHashMapList &lines);
    bool Wide() const { return m_wide; }
    // The garment's unpaid remainder in the shop and released.
    qint64 GarmentInAmt(int row) const;
    qint64 GarmentOutAmt(int row) const;

    // The garments listed and their remainders; the chosen garments (each once) and theirs.
    TTabSums Listed() const { return SumTabLines(*this, false); }
    TTabSums Chosen() const { return SumTabLines(*this, true); }

private:
    struct Owed { qint64 In = 0; qint64 Out = 0; };
    Owed owed(int row) const;

    const bool m_wide;
    int m_inColumn = -1, m_outColumn = -1;
    QHash<qint64, Owed> m_owed; // per garment
};
