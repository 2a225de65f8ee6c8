#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class TfrmCustomer01;
class TVoButton;
class TVoShapePanel;

// The tabs of the laundry host form, by index.
enum TLaundryTab { ltReception = 0, ltRelease = 1, ltSearch = 2, ltPayment = 3, ltModify = 4, ltComplete = 5 };
inline constexpr int kLaundryTabCount = 6;

// The tab-frame interface: what the host form calls on the frames of tabs 1 to 5. A frame that
// lacks a member of the interface keeps the default, which does nothing. Every frame carries the
// customer summary panel, into which the host loads the customer.
class TLaundryTabFrame : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Remembers the host (the target of UM_CUSTOMER_CHANGED) and passes it on to the panel.
    virtual void SetParentForm(QWidget *parentForm);
    virtual void FieldsClear();
    virtual void TotalClear() {}
    virtual void SummaryClear() {}
    virtual void Table01Clear() {}
    virtual void SetBasicData() {}
    virtual void btnSearchClick() {}
    virtual void FormRealign();
    // The widget that takes the focus when the tab is entered.
    virtual QWidget *FocusWidget() { return this; }
    // The outstanding-payment tab's conditions "전일미수금" (1) and "출고미수금" (2).
    virtual void SetSearchCondition(int condition) { (void)condition; }

    TfrmCustomer01 *frmCustomer01 = nullptr;

protected:
    QWidget *AParentForm = nullptr;
};

// Makes the frame of a tab (1 to 5) for the normal or the wide design. The screens of those tabs
// register theirs at start-up; a tab without one shows that its screen is not ready yet.
using TLaundryTabFrameFactory = std::function<TLaundryTabFrame *()>;
void RegisterLaundryTabFrame(int tab, bool wide, TLaundryTabFrameFactory factory);
TLaundryTabFrame *CreateLaundryTabFrame(int tab, bool wide);

// The frame of a tab whose screen is not there yet: the customer panel and the notice
// "준비중인 화면입니다.".
class TLaundryPendingFrame : public TLaundryTabFrame
{
    Q_OBJECT
public:
    TLaundryPendingFrame(int tab, bool wide);
    void FormRealign() override;

    TVoShapePanel *pNotice;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layout();
};
