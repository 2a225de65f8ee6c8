#pragma once

#include "foundation/uDBHashMap.h"

#include <QDialog>
#include <functional>

class QTableWidget;

// The modal pick list of the search box when several customers match. Result mrOk with the
// chosen customer, mrYes after its own "신규고객등록" opened the new-customer screen (with
// gArgs passed on), anything else: cancelled.
using TCustomerPickList = std::function<int(const TDBHashMapList &rows, int &customerId)>;

// The customer screens install their pick list here; until they do, TfCustomerPickList serves.
void SetCustomerPickList(TCustomerPickList pickList);
int ShowCustomerPickList(const TDBHashMapList &rows, int &customerId);

// The shell's plain pick list: number, name and telephone of each customer.
class TfCustomerPickList : public QDialog
{
    Q_OBJECT
public:
    TfCustomerPickList();
    void SetTableData(const TDBHashMapList &rows);
    int GetCustomerId() const;

    QTableWidget *grdCustomer;
};
