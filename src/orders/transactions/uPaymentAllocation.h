#pragma once

#include <QtGlobal>

class THashMap;

// One payment's money on its way to the charge lines it pays. All amounts are won.

// What is still to be allotted.
struct TPaymentPool
{
    qint64 DCharge = 0;          // discount still to spread over lines
    qint64 Card_Amt = 0;
    qint64 Cash_Amt = 0;
    qint64 Balance_Use_Amt = 0;
    qint64 Mileage_Use_Amt = 0;
    qint64 Vat = 0;              // VAT still to spread over lines
    int Mileage_Div = 0;         // 1: this payment earns mileage
    qint64 Balance_Add_Amt = 0;  // the top-up the operator asked for
    qint64 Rest_Amt = 0;         // the four money amounts still unallotted
    qint64 In_Amt = 0;           // how much of the in-shop unpaid amount to settle
    qint64 Out_Amt = 0;          // how much of the released unpaid amount to settle
};

// Payment_Div of a share and of its payment-detail row: the kind of line paid.
namespace PaymentDiv {
enum : int { NewLine = 0, InShopLine = 1, ReleasedLine = 2 };
}

// One line's share of the payment.
struct TProcShare
{
    qint64 RCharge = 0;          // set by the caller to the amount due; lowered by the discount share
    qint64 DCharge = 0;
    qint64 Cash_Amt = 0;
    qint64 Card_Amt = 0;
    qint64 Mileage_Use_Amt = 0;
    qint64 Balance_Use_Amt = 0;
    qint64 IAmt = 0;             // paid on the line by this payment
    qint64 Vat = 0;
    qint64 In_Amt = 0;           // discount plus paid, booked against the in-shop unpaid amount
    qint64 Out_Amt = 0;          // the same against the released unpaid amount
    int Payment_Div = PaymentDiv::NewLine;
    int Mileage_Div = 0;
    qint64 Cash_Mileage = 0;     // earned from cash and balance use
    qint64 Card_Mileage = 0;

    // A share that touched the line: only such shares change it and get a detail row.
    bool Touched() const { return IAmt > 0 || DCharge > 0; }
};

// The running totals of one payment operation.
struct TPaymentSum
{
    qint64 Mileage_Save_Amt = 0;
    qint64 Balance_Add_Amt = 0;  // set once at the end: the top-up plus what no line took
    qint64 Balance_Use_Amt = 0;
    qint64 Mileage_Use_Amt = 0;
    qint64 In_Pay_Amt = 0;
    qint64 Out_Pay_Amt = 0;
    qint64 In_Amt = 0;           // new unpaid amount in the shop
    qint64 Out_Move_Amt = 0;     // unpaid amount moved from the shop to released at release
    qint64 Good_Count = 0;

    // Mileage, balance and mileage use of a share; the outstanding amounts are the caller's.
    void AddShare(const TProcShare &share);
};

// The pool of a payment map; raises when one of the required keys is missing.
TPaymentPool LoadPaymentPool(const THashMap &APaymentData);

// Fills the share from the pool in the fixed order (discount, cash, card, mileage use, balance
// use), spreads the VAT, books the outstanding amount unless AKeepOutstanding, and works out the
// mileage the share earns under the shop's settings. Lowers the pool by what the share took.
void AllocatePayment(TPaymentPool &pool, TProcShare &share, bool AKeepOutstanding, int AGoodMileageDiv);

// A tenth of the amount, rounded half away from zero to a multiple of 10 won.
qint64 VatOf(qint64 amount);
// amount x rate percent, rounded half away from zero to a multiple of 10 won. The rate is taken
// to a millionth of a percent, so that a product that is exactly a half on paper (1 % of 3,500)
// rounds up as the shop expects and not by the binary fraction of the rate. Exact for every
// amount and rate (NumberRanges::kRate) and within the amounts either way; a rate outside the
// rates earns nothing.
qint64 MileageOf(qint64 amount, double ratePercent);
