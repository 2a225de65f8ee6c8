/*
 * Runs the payment dialog of a new reception on one shared instance. The entry function hands over
 * the reception, which the dialog keeps by address, and then runs the shared payment flow; that
 * flow gets its base amount, customer and payment target from the overrides here. The delivery
 * date button writes straight into the caller's reception map.
 */
#include "uPaymentInfo01.h"

#include "foundation/uClock.h"
#include "foundation/uMessageBoxes.h"
#include "uikit/uCalendar03.h"
#include "uikit/uVoButton.h"

TfPaymentInfo01 *fPaymentInfo01 = nullptr;

TfPaymentInfo01::TfPaymentInfo01() : TPaymentInfoForm(kReceptionPaymentKind)
{
    btnDeliveryReqDate->OnClick = [this](TVoButton *) { btnDeliveryReqDateClick(); };
}

TfPaymentInfo01::~TfPaymentInfo01()
{
    // Clearing the pointer lets the next call create a new dialog instead of using a destroyed
    // one.
    if (fPaymentInfo01 == this)
        fPaymentInfo01 = nullptr;
}

void TfPaymentInfo01::SetLaundryData(int ALaundryCount, qint64 ALaundryNCharge, qint64 ALaundryRCharge,
                                     qint64 ALaundryDCharge, bool AStainRecv, bool AShoesRecv, THashMap &ALaundryData,
                                     TLaundryGoodData &ALaundryGoodData, TLaundryImageData &ALaundryImageData,
                                     TLaundryProcData &ALaundryProcData, int APaymentScreen, bool AVisible,
                                     int AAutoExec)
{
    // Only the addresses of the four containers are kept, so changes made through them reach the
    // caller's own maps.
    m_reception = {ALaundryCount, ALaundryNCharge, ALaundryRCharge, ALaundryDCharge, AStainRecv, AShoesRecv,
                   &ALaundryData, &ALaundryGoodData, &ALaundryImageData, &ALaundryProcData, APaymentScreen};
    // The parameters hide the members of the same name, so this-> is needed to store them.
    this->AVisible = AVisible;
    this->AAutoExec = AAutoExec;
    if (!AVisible) {
        // The minimum size goes first, because Qt does not resize a widget below it.
        setMinimumSize(0, 0);
        resize(0, 0);
    }
}

void TfPaymentInfo01::SetLaundryAmount()
{
    // The base is the received charge; the normal charge and the discount are not used here.
    m_amount.SetBase(m_reception.RCharge);
}

qint64 TfPaymentInfo01::LookupCustomerId() const
{
    // Without a reception handed over the customer is 0.
    return m_reception.LaundryData ? m_reception.LaundryData->GetInt(QStringLiteral("Customer_Id")) : 0;
}

std::unique_ptr<TPaymentTarget> TfPaymentInfo01::MakeTarget()
{
    return std::make_unique<TReceptionPaymentTarget>(m_reception);
}

void TfPaymentInfo01::btnDeliveryReqDateClick()
{
    if (!m_reception.LaundryData)
        return;
    THashMap &laundry = *m_reception.LaundryData;
    if (!fCalendar03)
        fCalendar03 = new TfCalendar03;
    TfCalendar03 *calendar = fCalendar03;
    calendar->SetData(laundry.GetStringDef(QStringLiteral("Delivery_ReqDate"), QString()),
                      laundry.GetStringDef(QStringLiteral("Delivery_Comment"), QString()), true);
    QString date, comment;
    QObject::connect(calendar, &QDialog::accepted, [&, calendar] {
        date = calendar->GetDate();
        comment = calendar->GetComment();
    });
    if (calendar->exec() != mrOk)
        return;
    // The check comes before the map is written, so a refused date leaves the earlier date and
    // comment in place.
    if (!DeliveryRequestAccepted(date, ClockNow())) {
        ShowMessage(QStringLiteral("선택된 배달 요청일이 현재 시간보다 작습니다.\\n배달 요청일을 현재시간 이후로 설정해주시기 바랍니다."), 1, 0);
        return;
    }
    laundry.Add(QStringLiteral("Delivery_ReqDate"), date);
    laundry.Add(QStringLiteral("Delivery_Comment"), comment);
    // The captions show the first ten characters only: "2024-05-01 14:00" would appear as
    // "2024-05-01", while the map keeps the full text.
    btnDeliveryReqDate->SetUpCaption(date.left(10));
    btnDeliveryReqDate->SetDownCaption(date.left(10));
    btnDeliveryReqDate->SetHoverCaption(date.left(10));
}

int ShowPaymentInfo01(int ALaundryCount, qint64 ALaundryNCharge, qint64 ALaundryRCharge, qint64 ALaundryDCharge,
                      bool AStainRecv, bool AShoesRecv, THashMap &ALaundryData, TLaundryGoodData &ALaundryGoodData,
                      TLaundryImageData &ALaundryImageData, TLaundryProcData &ALaundryProcData, int APaymentScreen,
                      bool AVisible, int AAutoExec, THashMap *APaymentData)
{
    if (!fPaymentInfo01)
        fPaymentInfo01 = new TfPaymentInfo01;
    // Needed on every call, since an existing dialog still points to the containers of the
    // previous reception.
    fPaymentInfo01->SetLaundryData(ALaundryCount, ALaundryNCharge, ALaundryRCharge, ALaundryDCharge, AStainRecv,
                                   AShoesRecv, ALaundryData, ALaundryGoodData, ALaundryImageData, ALaundryProcData,
                                   APaymentScreen, AVisible, AAutoExec);
    return RunPaymentDialog(fPaymentInfo01, APaymentData);
}
