/*
 * Asks whether to go on with the customer of the reception just before or to pick another one.
 * ShowCustomerChoiceConfirm creates the dialog if there is none, puts the customer's number and
 * name into it and runs it. It returns mrOk for going on and mrCancel for choosing a customer. Key
 * presses that reach the dialog are swallowed, so the answer comes from the buttons.
 */
#include "uCustomerChoiceConfirm.h"

#include "uReceptionLook.h"

#include "foundation/uMessageBoxes.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QKeyEvent>

TfCustomerChoiceConfirm *fCustomerChoiceConfirm = nullptr;

using namespace ReceptionLook;

TfCustomerChoiceConfirm::TfCustomerChoiceConfirm()
    : TVoDialog(QStringLiteral("fCustomerChoiceConfirm"), QStringLiteral("고객확인"))
{
    fCustomerChoiceConfirm = this;
    StyleDialog(this, QStringLiteral("고객확인"));
    const auto line = [this](const char *name, const QString &text) {
        auto *label = new TVoStaticText(pClient, text);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(TextFont(QStringLiteral("맑은 고딕"), LabelPoints()));
        label->SetColor(0xFFFFFF);
        label->SetAlignment(taCenter);
        return label;
    };
    lblMessage01 = line("lblMessage01", QStringLiteral("바로 이전에 접수를 진행한 고객입니다."));
    lblMessage02 = line("lblMessage02", QStringLiteral("해당 고객으로 접수를 계속 진행 하시겠습니까?"));
    lblCustomer = line("lblCustomer", QStringLiteral("고객정보 : "));
    lblCustomer->setFont(TextFont(QStringLiteral("맑은 고딕"), LabelPoints(), true));
    btnContinue = DialogButton(pBottom, QStringLiteral("btnContinue"), QStringLiteral("계속진행"), kOkFace);
    btnCustomer = DialogButton(pBottom, QStringLiteral("btnCustomer"), QStringLiteral("고객선택"), kThirdFace);
    btnContinue->OnClick = [this](TVoButton *) { CloseWith(mrOk); };
    btnCustomer->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    // Preset, so that a close without an answer counts as choosing a customer.
    setResult(mrCancel);
    setFixedSize(ScaleWidth(380), ScaleHeight(260));
    PlaceFrame();
}

TfCustomerChoiceConfirm::~TfCustomerChoiceConfirm()
{
    if (fCustomerChoiceConfirm == this)
        fCustomerChoiceConfirm = nullptr;
}

void TfCustomerChoiceConfirm::SetData(int ACustomerId, const QString &ACustomerName)
{
    // Extends the label's own caption: number 12 turns "고객정보 : " into "고객정보 : [12] " followed by
    // the name.
    lblCustomer->SetCaption(lblCustomer->Caption() + u'[' + QString::number(ACustomerId) + u']' + u' ' + ACustomerName);
    PlaceFrame();
}

void TfCustomerChoiceConfirm::keyPressEvent(QKeyEvent *event)
{
    event->accept(); // Esc and Enter leave the question open
}

void TfCustomerChoiceConfirm::PlaceFrame()
{
    LayoutFrame(pTitle->height(), pBottom->height());
    const QMargins p = pBottom->Padding();
    // The second button is placed from the right edge, so a pixel lost in halving widens the gap.
    // At 380 wide with paddings of 10, each half is 177 and the gap is 6.
    const int half = (width() - p.left() - p.right() - 5) / 2;
    const int height = pBottom->height() - p.top() - p.bottom();
    btnContinue->setGeometry(p.left(), p.top(), half, height);
    btnCustomer->setGeometry(width() - p.right() - half, p.top(), half, height);
    const int lineHeight = ScaleHeight(30);
    // Centres three lines and a gap of 10 before the customer. With lines of 30 in a height of
    // 160, they start at 30, 60 and 100.
    const int top = (pClient->height() - 3 * lineHeight - 10) / 2;
    lblMessage01->setGeometry(5, top, pClient->width() - 10, lineHeight);
    lblMessage02->setGeometry(5, top + lineHeight, pClient->width() - 10, lineHeight);
    lblCustomer->setGeometry(5, top + 2 * lineHeight + 10, pClient->width() - 10, lineHeight);
}

int ShowCustomerChoiceConfirm(int customerId, const QString &customerName)
{
    if (!fCustomerChoiceConfirm)
        new TfCustomerChoiceConfirm;
    fCustomerChoiceConfirm->SetData(customerId, customerName);
    // Nothing is read on closing, as the modal result is the whole answer.
    return ExecDialog(fCustomerChoiceConfirm, [](int) {});
}
