#pragma once

#include "uLaundryIntrOrders.h"

class QComboBox;

// "통합조회": every customer's garments by status, period, process, hurry and staff, or by tag
// number; a touch chooses a reception (its date or customer) or a garment, the picture of a
// goods cell opens its photos; the found customers can be sent a message.
class TfLaundryIntrSearch : public TfLaundryIntrOrders, public LaundryListControls::TProcessRow
{
    Q_OBJECT
public:
    explicit TfLaundryIntrSearch(QWidget *parent = nullptr);
    ~TfLaundryIntrSearch() override;

    // "문자전송": the found customers who may be messaged, to the message screen.
    void btnMsgSendClick();
    // The staff list of the combo: "전체" and then every user.
    void SelectUser();

    TVoStaticText *lblUserId;
    QComboBox *cbUserId;
    TVoButton *btnMsgSend;

protected:
    void InitSearchCondition() override;
    TLaundryProcFilter ProcFilter() const override;
    QString StaffId() const override;
    int LayoutOwnRows(int y, int width) override;
    void GridMouseUp(int record, int column, const QPoint &at) override;
    void FirstShow() override;
};

extern TfLaundryIntrSearch *fLaundryIntrSearch;
