#pragma once

#include <QtGlobal>

class TVanControl;

// Taking a card approval back at the terminal, as the payment dialogs and the shop-wide release
// do when the payment it was taken for is not saved.

// Asks the terminal to reverse the logged approval vanLogIdx (job "D2" with the approval's amount,
// instalments, date and number; fallbackAmount when the log holds no amount) for the customer;
// the terminal's result (TVanControl::kResultOk when reversed). Raises TolviaError when the
// approval is not in the log, and on a database failure.
int ReverseLoggedApproval(TVanControl &van, qint64 customerId, qint64 vanLogIdx, qint64 fallbackAmount);
// Marks the approval cancelled in the approval log, now, by the clerk logged in. Raises on a
// database failure.
void MarkApprovalCancelled(qint64 vanLogIdx);
