#include "uPaymentInfo02.h"

TfPaymentInfo02 *fPaymentInfo02 = nullptr;

TfPaymentInfo02::TfPaymentInfo02() : TPaymentInfoForm(kOutstandingPaymentKind) {}

TfPaymentInfo02::~TfPaymentInfo02()
{
    if (fPaymentInfo02 == this)
        fPaymentInfo02 = nullptr;
}

void TfPaymentInfo02::SetLaundryData(qint64 ACustomerId, qint64 AInAmt, qint64 AOutAmt, qint64 AGoodCount,
                                     const TLaundryGoodIdxList &ALaundryGoodIdxList, int APaymentScreen)
{
    m_goods = {ACustomerId, 0, AInAmt, AOutAmt, AGoodCount, &ALaundryGoodIdxList, APaymentScreen};
}

void TfPaymentInfo02::SetLaundryAmount()
{
    m_amount.SetChosen(m_goods.InAmt, m_goods.OutAmt);
    m_amount.SetBase(m_goods.InAmt + m_goods.OutAmt);
}

std::unique_ptr<TPaymentTarget> TfPaymentInfo02::MakeTarget()
{
    return std::make_unique<TChosenGoodsPaymentTarget>(TChosenGoodsPaymentTarget::Operation::Outstanding, m_goods);
}

int ShowPaymentInfo02(qint64 ACustomerId, qint64 AInAmt, qint64 AOutAmt, qint64 AGoodCount,
                      const TLaundryGoodIdxList &ALaundryGoodIdxList, int APaymentScreen, THashMap *APaymentData)
{
    if (!fPaymentInfo02)
        fPaymentInfo02 = new TfPaymentInfo02;
    TfPaymentInfo02 *dialog = fPaymentInfo02;
    dialog->SetLaundryData(ACustomerId, AInAmt, AOutAmt, AGoodCount, ALaundryGoodIdxList, APaymentScreen);
    if (APaymentData)
        QObject::connect(dialog, &QDialog::finished, [APaymentData, dialog] { *APaymentData = dialog->PaymentData(); });
    return dialog->exec();
}
