#pragma once

#include "foundation/uDBConnection.h"

#include <QString>

// A shop with debtors for the shop-wide outstanding amounts, its stored totals matching its
// lines:
// - 홍길동 (messages agreed, 010-5555-6666): reception of 2024-06-01 with a coat in process whose
//   two lines of 12,000 (4,000 paid) and 3,000 are unpaid, a shirt paid in full and a scarf
//   whose only line is cancelled; reception of 2024-06-05 with a jacket released unpaid
//   (20,000) and a bag handed back as an accident (9,000 unpaid, never listed).
//   In_Amt 11,000, Out_Amt 20,000.
// - 김철수: trousers of 6,000 in the shop, unpaid; refuses advertising. In_Amt 6,000.
// - 이영희: a dress of 15,000 released unpaid; a phone number too short for messages.
//   Out_Amt 15,000.
// - 박민수: owes nothing. 최탈퇴: withdrawn, In_Amt 5,000 still stored.
struct OutstandingShop
{
    qint64 hong = 0, kim = 0, lee = 0, park = 0, withdrawn = 0;
    qint64 coat = 0, shirt = 0, scarf = 0, jacket = 0, bag = 0, trousers = 0, dress = 0;
    qint64 firstReception = 0, secondReception = 0;

    void Fill(TDBConnection &c);
};
