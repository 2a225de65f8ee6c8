#pragma once

// What the reception's touch tests share: the reception frame of the laundry screen as the main
// window shows it, and a customer's reception opened from the main window's search box with a
// coat at 8,000 touched on from the goods panel.
#include "WaitFor.h"
#include "gui/TouchSession.h"

#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uGoodsPanel.h"
#include "orders/reception/uLaundry01.h"
#include "orders/reception/uLaundryRegisterFrame.h"

#include <QMdiSubWindow>

class ReceptionTouchSession : public TouchSession
{
protected:
    static TfrmLaundryRegisterFrame *Reception()
    {
        QMdiSubWindow *sub = ShownScreen(QStringLiteral("fLaundry01"));
        auto *host = sub ? qobject_cast<TfLaundry01 *>(sub->widget()) : nullptr;
        return host ? host->frmLaundryRegisterFrame : nullptr;
    }
    // The customer 홍길동 (501) typed into the search box, then one coat on the reception grid.
    TfrmLaundryRegisterFrame *OpenWithACoat()
    {
        SearchCustomer(QStringLiteral("홍길동"));
        if (!WaitFor([&] { return Reception() && Reception()->frmCustomer01->CustomerId() == 501; }, 20000)) {
            ADD_FAILURE() << "the reception did not open";
            return nullptr;
        }
        TfrmLaundryRegisterFrame *frame = Reception();
        return AddCoat(frame) ? frame : nullptr;
    }
    // A touch on the coats' group button of the goods panel: one more line at 8,000.
    static bool AddCoat(TfrmLaundryRegisterFrame *frame)
    {
        TGoodsPanel *panel = frame->cxPageControl1;
        panel->SetPage(TGoodsPanel::pgGoodsA);
        const int before = frame->Rows().RecordCount();
        Click(panel->GroupNameButton(3));
        if (!WaitFor([&] { return frame->Rows().RecordCount() == before + 1; }, 10000)) {
            ADD_FAILURE() << "no garment on the grid";
            return false;
        }
        EXPECT_EQ(frame->Rows().Row(before).Int(cxRCharge), 8000);
        return true;
    }
};
