#pragma once

#include "foundation/uDBHashMap.h"

#include <QString>

// The main window's customer search box and the small customer helpers the screens share.

// What the search box searches: All follows the shop's search settings.
namespace CustomerSearchKind {
inline constexpr int All = 0;
inline constexpr int Name = 1;
inline constexpr int Id = 2;
inline constexpr int Phone = 3;
inline constexpr int TagNo = 4;
inline constexpr int Address = 5;
inline constexpr int LaundryIdx = 6;
}

// The map of the customer table's search for what was typed, the status and customer-type
// filters (empty: no filter) and the shop's search settings. In the kind All a text of digits
// is also tried as a tag number, with and without a branch prefix, and as a receipt number.
TDBHashMap CustomerSearchParams(int searchKind, const QString &searchText, const QString &status,
                                const QString &customerType);
// The matching customers by name, each with its rank of last month, on a connection of its own.
// A failure is shown as error code 1 and gives no rows.
void CustomerSearch(int searchKind, const QString &searchText, const QString &status, const QString &customerType,
                    TDBHashMapList &rows);

// True when the customer exists and is not withdrawn. Database errors reach the caller.
bool IsActiveCustomer(qint64 customerId);

// Records a job done for the customer on the day ("yyyy-MM-dd"; jobDiv indexes gJobDivNames)
// by the logged-in user, journalled, and tells the main window so that the home screen's
// history reloads. A failure is logged only; nothing is posted then.
void SaveCustomerJobLog(qint64 customerId, const QString &jobDate, int jobDiv);

// The three photo texts of a garment's image row (empty when missing). Row 0 or less reads
// nothing; a failure is shown as error code 1 and leaves the three empty.
void SelectLaundryImage(qint64 imageIdx, QString &image1, QString &image2, QString &image3);
