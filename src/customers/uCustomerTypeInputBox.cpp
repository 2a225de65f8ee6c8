/*
 * Asks for one customer type in a small modal dialog. The constructor creates the controls and
 * lays them out once, and the list stays empty until FirstShow loads the types from the database.
 * Each entry carries its Idx as item data, which ChosenType reads back. Both buttons just close
 * with a modal result, so applying the type is left to the caller.
 */
#include "uCustomerTypeInputBox.h"

#include "uCustomerData.h"
#include "uCustomersLook.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "uikit/uFormStyle.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QComboBox>

TfCustomerTypeInputBox *fCustomerTypeInputBox = nullptr;

using namespace CustomersLook;

namespace {
const QString kUnit = QStringLiteral("TfCustomerTypeInputBox");
}

TfCustomerTypeInputBox::TfCustomerTypeInputBox()
    : TVoDialog(QStringLiteral("fCustomerTypeInputBox"), QStringLiteral("고객 구분 변경"))
{
    fCustomerTypeInputBox = this;
    pTitle->SetCaption(QStringLiteral("고객 구분 변경"));
    auto *caption = ScreenLook::CaptionPanel(pClient, QStringLiteral("고객 구분"), ScaleWidth(110), ScaleHeight(39));
    caption->setObjectName(QStringLiteral("lblCustomerType"));
    cbCustomerType = ListCombo(pClient, QStringLiteral("cbCustomerType"));
    btnOk = ScreenLook::ActionButton(pBottom, QStringLiteral("btnOk"), QStringLiteral("적용"), kRed);
    btnClose = ScreenLook::ActionButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("취소"), kGrey);
    btnOk->OnClick = [this](TVoButton *) { CloseWith(mrOk); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    // Runs last because it positions the controls made above and finds the caption by its object
    // name.
    FormRealign();
}

TfCustomerTypeInputBox::~TfCustomerTypeInputBox()
{
    // If a later dialog has taken over the global pointer, destroying this one must leave it
    // alone.
    if (fCustomerTypeInputBox == this)
        fCustomerTypeInputBox = nullptr;
}

void TfCustomerTypeInputBox::FormRealign()
{
    StyleTitleBand(pTitle, btnSysClose, kDialogTitle, ScaleHeight(35));
    const int width = ScaleWidth(360), row = ScaleHeight(39), bar = ScaleHeight(40), margin = 10;
    pBottom->setFixedHeight(bar + margin);
    setFixedSize(width, pTitle->height() + row + 2 * margin + pBottom->height());
    LayoutFrame(pTitle->height(), pBottom->height());
    btnSysClose->setGeometry(width - pTitle->height(), 0, pTitle->height(), pTitle->height());
    QWidget *caption = pClient->findChild<QWidget *>(QStringLiteral("lblCustomerType"));
    caption->setGeometry(margin, margin, ScaleWidth(110), row);
    // QRect::right() is the last pixel inside, hence the + 1. Unscaled, the caption covers 10 to
    // 119, so the combo starts at 120 and is 360 - 20 - 110 = 230 wide, ending 10 short of the
    // edge.
    cbCustomerType->setGeometry(caption->geometry().right() + 1, margin, width - 2 * margin - caption->width(), row);
    const int buttonWidth = ScaleWidth(125);
    btnClose->setGeometry(width - margin - buttonWidth, 0, buttonWidth, bar);
    btnOk->setGeometry(btnClose->x() - 5 - buttonWidth, 0, buttonWidth, bar);
}

void TfCustomerTypeInputBox::FirstShow()
{
    SelectCustomerType();
}

void TfCustomerTypeInputBox::SelectCustomerType()
{
    RunGuard running(ARun);
    ShowIngBox(QString());
    try {
        const TDBHashMapList types = CustomerRegister::SelectCustomerTypes();
        cbCustomerType->clear();
        for (const TDBHashMap &type : types)
            cbCustomerType->addItem(type.GetStringDef(QStringLiteral("Name"), QString()), type.GetIntDef(QStringLiteral("Idx"), 0));
        // The second type is the usual choice; with fewer types nothing is chosen.
        cbCustomerType->setCurrentIndex(cbCustomerType->count() >= 2 ? 1 : -1);
    } catch (const std::exception &e) {
        // The failure may come halfway through the filling. An emptied combo has no current index,
        // so ChosenType then gives 0 and no partial list is offered.
        cbCustomerType->clear();
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectCustomerType"), 0, e);
    }
    CloseIngBox();
}

qint64 TfCustomerTypeInputBox::ChosenType() const
{
    return cbCustomerType->currentIndex() < 0 ? 0 : cbCustomerType->currentData().toLongLong();
}
