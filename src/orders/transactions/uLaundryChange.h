#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// What the corrections of a received order write, as the modify tab's dialogs give it, and
// the texts with which they refuse a garment in a given status.

// The corrections and cancellations of the modify tab, one per cell operation.
enum class TModifyOp {
    CancelIAmt, CancelLaundry, CancelLaundryGood, CancelLaundryProc,
    ChangeGoodName, ChangeGoodColorAndBrand, ChangeGoodPhoto, ChangeTagNo,
    CancelOutTime, ChangeCompletionTime, ChangeOutScheduleDay, ChangeOutTime, ChangeRecvDate,
    ChangeNCharge, ChangeTechnicalAndRepairCharge, ChangeRCharge, ChangeService
};

// The alert with which the operation refuses a garment of the status ("00" to "06"); empty
// when it goes ahead. CancelOutTime answers for the garment's stored status; the
// cancellations refuse a withdrawn customer instead (in the voice of the screen, TModifyVoice).
QString ModifyRefusalText(TModifyOp op, const QString &status);
// The alert with which the modify tab's cancellations (and its release cancel) refuse a
// withdrawn customer.
QString WithdrawnCustomerText(TModifyOp op);
// The alert of a charge below what was paid, the paid amount written "#,##0".
QString BelowPaidText(qint64 paid);

// A garment's colour, pattern, brand and remarks; Idx 0 and empty texts mean none.
struct TColorBrandChange
{
    qint64 ColorIdx = 0;
    QString ColorRgb; // BBGGRR
    QString ColorName;
    qint64 PatternIdx = 0;
    QString PatternName;
    qint64 BrandIdx = 0;
    QString BrandName;
    QStringList RemarkIdxList; // the remarks' Idx values, stored joined by commas
    QString RemarkName;
};

// A technical item or a repair ticked in the service choice.
struct TChosenLineItem
{
    qint64 Idx = 0;
    QString Name;
    qint64 Charge = 0;
    QVariant Size; // repairs only: the chosen size, null when none
};

// The service choice of one garment: a service (when ticked) and the technical items and
// repairs ticked, by their Idx. Items the garment already has stay ticked.
struct TServiceChoice
{
    bool HasService = false;
    QString ServiceCode;
    QString ServiceName;
    qint64 ServiceCharge = 0;
    QMap<qint64, TChosenLineItem> Technical;
    QMap<qint64, TChosenLineItem> Repair;
};
