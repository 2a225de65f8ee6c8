/*
 * Keeps a table of frame makers by tab and design, and supplies the behaviour the tab frames
 * share. A maker has to be registered before its tab is created, otherwise CreateLaundryTabFrame
 * returns the pending frame with its notice. The shared methods pass their call on to the customer
 * panel and do nothing while a frame has none.
 */
#include "uLaundry01Tabs.h"

#include "uCustomerFrame01.h"
#include "uLaundry01Look.h"

#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoShapePanel.h"

#include <QHash>

namespace {

QHash<int, TLaundryTabFrameFactory> &factories()
{
    // A local static is built on first use, so makers can register during start-up whatever order
    // the source files are initialised in.
    static QHash<int, TLaundryTabFrameFactory> registered;
    return registered;
}

int factoryKey(int tab, bool wide)
{
    // Each tab takes two neighbouring keys: tab 2 has 4 for the normal design and 5 for the wide
    // one.
    return tab * 2 + (wide ? 1 : 0);
}

} // namespace

void TLaundryTabFrame::SetParentForm(QWidget *parentForm)
{
    AParentForm = parentForm;
    if (frmCustomer01)
        frmCustomer01->SetParentForm(parentForm);
}

void TLaundryTabFrame::FieldsClear()
{
    if (frmCustomer01)
        frmCustomer01->FieldsClear();
}

void TLaundryTabFrame::FormRealign()
{
    if (frmCustomer01)
        frmCustomer01->FormRealign();
}

void RegisterLaundryTabFrame(int tab, bool wide, TLaundryTabFrameFactory factory)
{
    // A second registration for the same tab and design replaces the first.
    factories().insert(factoryKey(tab, wide), std::move(factory));
}

TLaundryTabFrame *CreateLaundryTabFrame(int tab, bool wide)
{
    const auto found = factories().constFind(factoryKey(tab, wide));
    // An empty std::function throws when called, so it is treated like a missing entry.
    if (found != factories().constEnd() && found.value())
        return found.value()();
    return new TLaundryPendingFrame(tab, wide);
}

TLaundryPendingFrame::TLaundryPendingFrame(int tab, bool wide)
{
    setObjectName(QStringLiteral("frmLaundryPendingFrame%1%2").arg(tab).arg(wide ? QStringLiteral("_Wide") : QString()));
    setAutoFillBackground(true);
    frmCustomer01 = new TfrmCustomer01(this);
    pNotice = new TVoShapePanel(this);
    pNotice->setObjectName(QStringLiteral("pNotice"));
    pNotice->SetCaption(QStringLiteral("준비중인 화면입니다."));
    pNotice->SetColor(clWhite);
    pNotice->SetBorderColor(LaundryLook::kBorderColor);
    pNotice->SetFontColor(RGBColor(128, 128, 128));
    pNotice->setFont(TextFont(GetFontSize(18, 20, 24), true));
}

void TLaundryPendingFrame::FormRealign()
{
    TLaundryTabFrame::FormRealign();
    layout();
}

void TLaundryPendingFrame::resizeEvent(QResizeEvent *event)
{
    TLaundryTabFrame::resizeEvent(event);
    layout();
}

void TLaundryPendingFrame::layout()
{
    const int top = ScaleHeight(5);
    frmCustomer01->setGeometry(0, top, width(), frmCustomer01->HeightAt(width()));
    // QRect::bottom() is top + height - 1: a panel at 5 with height 100 ends at 104.
    const int below = frmCustomer01->geometry().bottom() + ScaleHeight(5);
    pNotice->setGeometry(0, below, width(), std::max(height() - below, 0));
}
