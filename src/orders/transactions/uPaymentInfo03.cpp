#include "uPaymentInfo03.h"

TfPaymentInfo03 *fPaymentInfo03 = nullptr;

TfPaymentInfo03::TfPaymentInfo03() : TPaymentInfoForm(kReleasePaymentKind) {}

TfPaymentInfo03::~TfPaymentInfo03()
{
    if (fPaymentInfo03 == this)
        fPaymentInfo03 = nullptr;
}

void TfPaymentInfo03::SetLaundryData(qint64 ACustomerId, qint64 AGoodCount, qint64 ARCharge, qint64 AInAmt,
                                     qint64 AOutAmt, const TLaundryGoodIdxList &ALaundryGoodIdxList, int APaymentScreen)
{
    m_goods = {ACustomerId, ARCharge, AInAmt, AOutAmt, AGoodCount, &ALaundryGoodIdxList, APaymentScreen};
}

void TfPaymentInfo03::SetLaundryAmount()
{
    m_amount.SetChosen(m_goods.InAmt, m_goods.OutAmt);
    m_amount.SetBase(m_goods.RCharge);
}

std::unique_ptr<TPaymentTarget> TfPaymentInfo03::MakeTarget()
{
    return std::make_unique<TChosenGoodsPaymentTarget>(TChosenGoodsPaymentTarget::Operation::Release, m_goods);
}

int ShowPaymentInfo03(qint64 ACustomerId, qint64 AGoodCount, qint64 ARCharge, qint64 AInAmt, qint64 AOutAmt,
                      const TLaundryGoodIdxList &ALaundryGoodIdxList, int APaymentScreen, THashMap *APaymentData)
{
    if (!fPaymentInfo03)
        fPaymentInfo03 = new TfPaymentInfo03;
    TfPaymentInfo03 *dialog = fPaymentInfo03;
    dialog->SetLaundryData(ACustomerId, AGoodCount, ARCharge, AInAmt, AOutAmt, ALaundryGoodIdxList, APaymentScreen);
    if (APaymentData)
        QObject::connect(dialog, &QDialog::finished, [APaymentData, dialog] { *APaymentData = dialog->PaymentData(); });
    return dialog->exec();
}
