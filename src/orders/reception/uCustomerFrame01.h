#pragma once

#include "foundation/uDBHashMap.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QTimer;
class TVoButton;
class TVoShapePanel;
class TVoStaticText;

// The customer summary panel at the top of every laundry tab: four rows of label cells with the
// customer's numbers, phones, address, remarks, amounts, rank and counts, and three actions
// ("고객수정", "인쇄", "문자전송"). It is also the tab's store of the current customer: the tabs
// read the id, status, discount rate and message agreements from its hidden values.
class TfrmCustomer01 : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCustomer01(QWidget *parent = nullptr);

    void SetParentForm(QWidget *parentForm) { AParentForm = parentForm; }
    // The first row of each list fills the panel; an empty list changes nothing.
    void SetCustomerData(const TDBHashMapList &list);
    void SetCustomerRankData(const TDBHashMapList &list);
    // Loads both rows itself; a failure shows error code 1.
    void SelectCustomer(qint64 customerId);
    void FieldsClear();
    void FormRealign();
    // The bottom of the fourth row.
    int GetHeight() const;
    // The panel's height at the given width: a panel too narrow for its first row on one line
    // puts the row's right part (the actions, the type, 출고미수) on a second line.
    int HeightAt(int width) const;

    void btnModifyClick();
    void btnPrintClick();
    void btnSmsSendClick();

    // The values the tabs read.
    qint64 CustomerId() const;
    double DiscountRate() const;

    TVoShapePanel *spRow1, *spRow2, *spRow3, *spRow4;
    TVoShapePanel *spRow5; // 특이사항 on a line of its own where row 4 leaves it no room
    TVoStaticText *lblCustomerId, *lblCustomerName, *lblDiscountRate, *lblSmsAgree, *lblAdvAgree;
    TVoButton *btnDelete; // the red cross of the first row; the host binds it
    TVoButton *btnModify, *btnPrint, *btnSmsSend;
    TVoShapePanel *spCustomerType;
    std::array<TVoButton *, 3> btnCustomerProp;
    TVoStaticText *lblOutAmt, *lblInAmt;
    TVoShapePanel *spPhoneNoComment;
    TVoStaticText *lblPhoneNo;
    std::array<TVoStaticText *, 3> lblTelNoComment, lblTelNo;
    TVoStaticText *lblAddress, *lblComment;
    TVoStaticText *lblAmtRankRate, *lblAmtRank, *lblMileage, *lblStayCount, *lblCompleteCount, *lblVisitTime, *lblBalance;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The widths of the caption cells and of the two value blocks at the right of the rows.
    struct Columns
    {
        int caption, amount, right, middle;
    };
    Columns columnsAt(int width) const;
    bool wrapsAt(int width) const;
    bool commentApartAt(int width) const;
    void fitValue(TVoStaticText *label);
    int actionWidth() const;
    void layoutRows();
    void placePhones();
    void blink();

    QPointer<QWidget> AParentForm;
    bool ARun = false;
    bool AFirstRealign = true;
    bool m_blinkRed = false;
    int m_caption = 70, m_rightBlock = 175, m_middleBlock = 165;
    QTimer *m_blink;
    QList<TVoShapePanel *> m_captions;
};
