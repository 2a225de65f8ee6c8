#pragma once

#include "foundation/uDBHashMap.h"
#include "uikit/uVoDialog.h"

#include <functional>

class QTableWidget;

// The modal pick list "고객조회" when a customer search found several customers. Result mrOk with
// the chosen customer, mrYes after its own "신규고객등록" opened the new-customer screen (with
// gArgs passed on), anything else: cancelled.
using TCustomerPickList = std::function<int(const TDBHashMapList &rows, int &customerId)>;

// Tests of the search box install their own pick list here; empty: TfCustomer03.
void SetCustomerPickList(TCustomerPickList pickList);
int ShowCustomerPickList(const TDBHashMapList &rows, int &customerId);

class TfCustomer03 : public TVoDialog
{
    Q_OBJECT
public:
    TfCustomer03();
    ~TfCustomer03() override;

    enum Column { cxId, cxName, cxStatus, cxPhoneNo, cxTelNo01, cxAddress, cxTelNo02, cxTelNo03, colCount };

    // One row per customer in list order; the list stays the caller's.
    void SetTableData(const TDBHashMapList &rows);
    int GetCustomerId() const { return AId; }
    QString GetCustomerName() const { return AName; }

    QTableWidget *cxTable01;
    TVoButton *btnNew;
    TVoButton *btnOk;
    TVoButton *btnClose;

protected:
    void FirstShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnOkClick();
    void btnNewClick();
    void FormRealign();

    int AId = 0;
    QString AName;
    quintptr AEventHandler = 0;
    bool ADoubleClick = false;
};

extern TfCustomer03 *fCustomer03;
