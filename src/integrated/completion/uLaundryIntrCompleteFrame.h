#pragma once

#include "uLaundryIntrGridFrame.h"

class QLineEdit;

// The two completion tabs: "출고예정일" lists the garments due in a period and appends what a
// search finds; "체류세탁물" lists every garment still in work as soon as it is entered and its
// search only chooses among the listed ones. "완성처리" completes the chosen garments into one
// wardrobe slot and sends the completion messages.
class TfrmLaundryIntrCompleteFrame : public TfrmLaundryIntrGridFrame
{
    Q_OBJECT
public:
    // dueDate: the "출고예정일" tab (frmLaundryIntrCompleteFrame01), else "체류세탁물" (Frame02).
    TfrmLaundryIntrCompleteFrame(QWidget *parent, bool wide, bool dueDate);

    void FieldsClear() override;
    void SetBasicData() override;

    // The period of the due-date tab.
    TVoShapePanel *pCond01L = nullptr;
    QLineEdit *edFrDate = nullptr, *edToDate = nullptr;
    TVoButton *btnFrDate = nullptr, *btnToDate = nullptr;
    TVoShapePanel *lblTilt = nullptr;
    QList<TVoButton *> btnDate; // "최근 7일", "15일", "1개월", "3개월", "6개월", "12개월"
    TVoButton *btnSearch = nullptr;
    TVoButton *btnOK;

    void btnSearchClick();
    void btnOKClick();
    // One of the period buttons: the end today, the start the span before it.
    void btnDateClick(int index);

protected:
    void btnFindClick() override;
    int LayoutTabBars(int width) override;
    QList<TVoButton *> OperationButtons() const override { return {btnOK}; }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void ReloadList() override { SelectInComplete(); }
    QString ExcelName() const override;

private:
    void SelectInComplete();
    void ShowPeriodCalendar();
    const bool m_dueDate;
};
