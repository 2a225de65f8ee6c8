#pragma once

#include "uLaundryGarmentFrame.h"

// "미수금결제" (tab 3 of the laundry host form): the customer's charge lines not wholly paid,
// under the condition "전체미수금", "전일미수금" (garments in the shop) or "출고미수금" (released
// garments); the chosen garments are paid through the outstanding-payment dialog ("결제완료"),
// and "인쇄" prints the outstanding list of the condition.
class TfrmLaundryPaymentFrame : public TfrmLaundryGarmentFrame
{
    Q_OBJECT
public:
    explicit TfrmLaundryPaymentFrame(bool wide = false);

    void FieldsClear() override;
    void SetBasicData() override;
    void btnSearchClick() override;
    void SetSearchCondition(int condition) override;
    QWidget *FocusWidget() override { return TLaundryTabFrame::FocusWidget(); }

    void btnOKClick();
    void btnPrintClick();
    int ChoiceDiv() const;

    static QList<TGarmentColumn> Columns(bool wide);

    // 선택 / 수량 (lblChoiceCount), 전일미수(금), 출고미수(금), 총미수액 / 합계금액.
    TVoStaticText *lblInAmt, *lblOutAmt, *lblTotalAmt;
    TVoShapePanel *pSearchCaption;
    TVoButton *btnSearchCond01, *btnSearchCond02, *btnSearchCond03;
    TVoShapePanel *lblSearchCond01, *lblSearchCond02, *lblSearchCond03;
    TVoButton *btnPrint; // and btnSearch: "조회"

protected:
    void SumChoiceTotals() override;
    int LayoutSearchBar(int height) override;

private:
    bool SelectOutstandingAmt();
};

class TfrmLaundryPaymentFrame_Wide : public TfrmLaundryPaymentFrame
{
    Q_OBJECT
public:
    TfrmLaundryPaymentFrame_Wide() : TfrmLaundryPaymentFrame(true) {}
};
