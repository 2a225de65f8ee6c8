/*
 * Turns an approval-log row into the texts and the cancellable flag of the card-cancel dialog, and
 * picks the code for an approval that is kept.
 */
#include "uCardCancelData.h"

#include <QLocale>
#include <QRegularExpression>

QString TCardCancelView::CancelText() const
{
    return CanCancel ? QStringLiteral("가능") : QStringLiteral("불가능");
}

TCardCancelView CardCancelView(const TDBHashMap &vanLog, const QDateTime &now)
{
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    TCardCancelView view;
    const QString appDate = vanLog.GetStringDef(QStringLiteral("App_Date"), QString());
    // Any other form leaves AppDate empty, and an empty date keeps CanCancel false below.
    if (sixDigits.match(appDate).hasMatch())
        view.AppDate = QStringLiteral("20%1-%2-%3").arg(appDate.left(2), appDate.mid(2, 2), appDate.mid(4, 2));
    view.CardDiv = vanLog.GetStringDef(QStringLiteral("Card_Issuer_Name"), QString());
    view.AppAmt = QLocale(QLocale::English).toString(vanLog.GetIntDef(QStringLiteral("Total_Amt"), 0));
    view.AppNo = vanLog.GetStringDef(QStringLiteral("App_No"), QString());
    if (vanLog.GetIntDef(QStringLiteral("Cancel_Div"), 0) != 1 && !view.AppDate.isEmpty()) {
        // By calendar date: the day 168 hours ago, compared as text with the approval's day.
        const QString limit = now.addSecs(-168 * 3600).toString(QStringLiteral("yyyy-MM-dd"));
        // Both sides are zero-padded year-month-day, so text order is date order. At 2024-03-10
        // 09:00 the limit is "2024-03-03": an approval of "240303" passes, one of "240302" does
        // not.
        view.CanCancel = limit <= view.AppDate;
    }
    return view;
}

int KeepApprovalCancelDiv(bool saveBalance)
{
    return saveBalance ? ccKeepApprovalBalance : ccKeepApproval;
}
