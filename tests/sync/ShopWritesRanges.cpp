// The largest number of each range the counter's screens take, written as those screens write
// them, so that the round trip shows the shop gets every one of them back.
#include "ShopWrites.h"

#include "../orders/transactions/ReceptionInput.h"

#include "customers/uCustomerData.h"
#include "events/uEventData.h"
#include "goods/uGoodChargeLists.h"
#include "goods/uGoodPrices.h"
#include "settings/uCardDeviceSettingData.h"
#include "settings/uPrinterSettingData.h"

#include "foundation/uNumberRanges.h"
#include "foundation/uParams.h"

#include <stdexcept>

namespace ShopWrites {

namespace {

void require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("failed: ") + what);
}

constexpr qint64 kAmount = NumberRanges::kScreenAmount.Max;

qint64 newCustomer(const QString &name, const QString &phone)
{
    CustomerCard::TCard card;
    card.Name = name;
    card.PhoneNo = phone;
    card.CustomerType = 1;
    return CustomerCard::Insert(card, 0);
}

} // namespace

void WriteLargestScreenValues()
{
    // The customer edit screen: the largest rate, balance and mileage.
    CustomerCard::TCard card;
    card.Id = newCustomer(QStringLiteral("최대 고객"), QStringLiteral("010-7777-0001"));
    card.Name = QStringLiteral("최대 고객");
    card.PhoneNo = QStringLiteral("010-7777-0001");
    card.CustomerType = 1;
    card.DiscountRate = double(NumberRanges::kRate.Max);
    card.Balance = double(kAmount);
    card.Mileage = double(kAmount);
    CustomerCard::Update(card);

    // The reception: a garment whose received amount was changed to the largest, paid whole in
    // cash; a garment of the largest quantity, left to pay later; a claim of the largest amount.
    const qint64 payer = newCustomer(QStringLiteral("최대 접수"), QStringLiteral("010-7777-0002"));
    TLaundryProcess process;
    Reception paid(payer, QStringLiteral("2024-06-25"));
    paid.garment(1, QStringLiteral("09001"), {kAmount});
    Money cash;
    cash.cash = kAmount;
    THashMap payment = PaymentMap(payer, cash);
    require(paid.save(process, payment), "the reception of the largest amount");
    TLaundryClaimLine claim;
    claim.CustomerId = payer;
    claim.LaundryGoodIdx = paid.garmentIdx(1);
    claim.Content = QStringLiteral("최대 사고처리금액");
    claim.ClaimAmt = kAmount;
    claim.RCharge = kAmount;
    claim.IAmt = kAmount;
    require(process.InsertLaundryClaim({claim}), "the claim of the largest amount");

    const qint64 pieces = newCustomer(QStringLiteral("최대 수량"), QStringLiteral("010-7777-0003"));
    Reception many(pieces, QStringLiteral("2024-06-25"));
    many.garment(1, QStringLiteral("09002"), {5000 * NumberRanges::kCount.Max}, int(NumberRanges::kCount.Max));
    THashMap later = PaymentMap(pieces, Money{});
    require(many.save(process, later), "the reception of the largest quantity");

    // The goods editor: a premium rate of the largest, and a good, a repair and a technical
    // charge of the largest price.
    GoodPrices::TRates rates = GoodPrices::SelectServiceRate();
    rates[1] = double(NumberRanges::kRate.Max);
    GoodPrices::UpdataGood(rates, std::nullopt, {});
    for (const GoodChargeLists::TChargeList list : {GoodChargeLists::TChargeList::Repair, GoodChargeLists::TChargeList::Technical}) {
        QList<GoodChargeLists::TChargeItem> items = GoodChargeLists::SelectChargeItems(list);
        GoodChargeLists::TChargeItem dearest;
        dearest.Name = QStringLiteral("최대 금액");
        dearest.Charge = kAmount;
        items << dearest;
        GoodChargeLists::UpdateChargeItems(list, items);
    }

    // An event from the largest least amount.
    EventData::TEventHeader header;
    header.Name = QStringLiteral("최대 최소금액");
    header.Start_Date = QStringLiteral("2024-07-01");
    header.End_Date = QStringLiteral("2024-07-31");
    header.Discount_Rate = 100;
    header.Minimun_Amount = kAmount;
    EventData::SaveEvent(header, {});

    // The device settings: the card terminal and the printer on the largest port.
    TCardDeviceSetting terminal = SelectCardDeviceSetting();
    terminal.Connect_Type = 1;
    terminal.Ip_Address = QStringLiteral("127.0.0.1");
    terminal.Lan_Port = QString::number(NumberRanges::kPort.Max);
    SaveCardDeviceSetting(terminal);
    TPrinterSetting printer = PrinterSettingDefaults();
    SelectPrinterSetting(printer);
    printer.Device_Kind = 1;
    printer.Connect_Type = 1;
    printer.Ip_Address = QStringLiteral("127.0.0.1");
    printer.Lan_Port = QString::number(NumberRanges::kPort.Max);
    SavePrinterSetting(printer);
}

} // namespace ShopWrites
