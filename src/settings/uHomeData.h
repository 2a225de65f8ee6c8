#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uParams.h"

#include <QDate>
#include <QString>

class TDBConnection;

// What the home screen reads and decides without a widget: the day's customer history, the
// look of each job kind, the history title and the screen names its buttons open.


// The store panel: name, owner and telephone of the print layout's first row, or empty texts.
struct TStoreInfo
{
    QString Name;
    QString Owner;
    QString TelNo; // formatted
};
TStoreInfo StoreInfoFromRows(const TDBHashMapList &rows);
// The store panel of the shop's print layout.
TStoreInfo SelectStoreInfo();

// The customer history of one day (yyyy-mm-dd), as the job log holds it.
TDBHashMapList SelectCustomerJobLog(const QString &date);

struct TJobKind
{
    QString Text;
    bool OwnColor = false; // kinds 0 to 3 take the cell's normal text colour
    TColor Color = 0;      // $BBGGRR
    int LaundryTab = -1;   // the laundry screen's tab a double-click opens; -1 opens nothing
};
// Kinds outside 0..9 show an empty text and open nothing.
TJobKind JobKind(int jobDiv);

// "고객 HISTORY (오늘)" for today, else the date's yy-mm-dd in the parentheses.
QString HistoryTitle(const QString &date, const QDate &today);
// The history's time column: "hh:nn" of "yyyy-mm-dd hh:nn:ss.zzz".
QString HistoryTimeText(const QString &regTime);
// A withdrawn customer (Status 9) shows "[탈퇴고객]" above the name.
QString HistoryNameText(const QString &name, int status);

// "fLaundry01" or, with the wide design, "fLaundry01_Wide".
QString LaundryFormName(int screenDesign);
// A quick button's target: the wide variant only where the button allows it.
QString QuickFormName(const QString &formName, bool wideAllowed, int screenDesign);
