#pragma once

#include "uListSettingDialog.h"

#include <QVector>

class QTableWidget;

// "고객구분 설정": the customer types with their discount rates, edited in the grid and stored
// together in one transaction.
class TfCustomerTypeSetting : public TListSettingDialog
{
    Q_OBJECT
public:
    TfCustomerTypeSetting();
    ~TfCustomerTypeSetting() override;

    enum Column { colDelete, colName, colRate, colIdx, colDeleted, colCount };

    QTableWidget *grdType;

    // Where the delete glyph of the row was last drawn, in viewport coordinates.
    QRect ButtonClientRect(int row) const;
    void SetButtonClientRect(int row, const QRect &rect);
    QRect DeleteHitArea(int row) const override { return ButtonClientRect(row); }
    // Whether an operation (the load, the save) runs.
    bool Running() const { return ARun; }

protected:
    void FirstShow() override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SelectCustomerType();
    void addRow(qint64 idx, const QString &name, int rate);
    void btnAddClick();
    void btnSaveClick();
    void FormRealign();

    bool ARun = false;
    QVector<QRect> AButtonClientRect;
};

extern TfCustomerTypeSetting *fCustomerTypeSetting;

void ShowCustomerTypeSetting();
