#pragma once

#include "orders/transactions/uLaundryProcess.h"
#include "uikit/uVoDialog.h"

#include <QAbstractTableModel>
#include <QList>

class QTableView;
class TVoButton;

// One garment of the claim dialog: what the release tab hands over and what the clerk enters.
struct TClaimRow
{
    TLaundryClaimLine Claim;     // customer, garment, reason, claim amount, charged and paid
    QString GoodName;
    QString TagNo;
    QString TagColor;
    int TagDiv = 0;
    qint64 LaundryIdx = 0;
    qint64 LaundryProcIdx = 0;   // the garment's first chosen line
};

// The rows of the claim dialog; only the claim amount and the reason are edited.
class TClaimRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { cxSeq, cxTagNo, cxGoodName, cxRCharge, cxIAmt, cxCliamAmt, cxContent, kColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int Append(const TClaimRow &row);
    void AddCharge(int row, qint64 rcharge, qint64 iamt);
    void Clear();
    const QList<TClaimRow> &Rows() const { return m_rows; }

private:
    QList<TClaimRow> m_rows;
};

// "사고처리 등록": an accident or damage claim for the garments the release tab chose, a claim
// amount and a reason per garment. "저장" records them all in one transaction and closes with
// mrOk; "닫기", the title's close mark and Esc write nothing. The dialog frees itself when it
// closes, so every claim gets a fresh one.
class TfClaimRegister : public TVoDialog
{
    Q_OBJECT
public:
    TfClaimRegister();
    ~TfClaimRegister() override;

    // Appends a garment (claim amount 0, no reason); returns its row.
    int AddTableData(const QString &AGoodName, const QString &ATagNo, const QString &ATagColor, qint64 ARCharge,
                     qint64 AIAmt, int ATagDiv, qint64 ACustomerId, qint64 ALaundryIdx, qint64 ALaundryGoodIdx,
                     qint64 ALaundryProcIdx);
    // Adds a further chosen line of the row's garment.
    void SumCharge(int ARecordIndex, qint64 ARCharge, qint64 AIAmt);
    void TableClear();
    void FieldsClear() {}
    // The value entry of a cell: the on-screen keyboard for the reason, the number pad for the amount.
    void CellDblClick(const QModelIndex &index);
    void btnOkClick();

    TClaimRowsModel *Rows() const { return m_rows; }
    QTableView *cxTable01;
    TVoButton *btnOk, *btnClose;

private:
    void FormRealign();
    bool InsertLaundryClaim();

    TClaimRowsModel *m_rows;
    bool ARun = false;
};

extern TfClaimRegister *fClaimRegister;
