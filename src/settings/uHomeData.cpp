/*
 * The select functions open a connection of their own for one query, while the rest turn column
 * values, job kinds and the screen design into texts, looks and form names. SelectStoreInfo passes
 * its rows through StoreInfoFromRows, so that step also works on rows that came from elsewhere.
 * Nothing is kept between calls.
 */
#include "uHomeData.h"

#include "devices/uSingleRowTable.h"
#include "foundation/uDBConnection.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uQueryRunner.h"
#include "tables/orders/uCustomerJobLogTable.h"

TStoreInfo StoreInfoFromRows(const TDBHashMapList &rows)
{
    TStoreInfo info;
    if (rows.isEmpty())
        return info;
    const TDBHashMap &row = rows.first();
    info.Name = row.GetStringDef(QStringLiteral("Store_Name"), QString());
    info.Owner = row.GetStringDef(QStringLiteral("Store_Owner_Name"), QString());
    info.TelNo = FormatPhoneNo(row.GetStringDef(QStringLiteral("Store_Tel_No"), QString()));
    return info;
}

TStoreInfo SelectStoreInfo()
{
    TDBConnection connection;
    connection.DBOpen();
    return StoreInfoFromRows(TPrintFormTable::Select(connection, {}));
}

TDBHashMapList SelectCustomerJobLog(const QString &date)
{
    TDBConnection connection;
    connection.DBOpen();
    return TCustomerJobLogTable::Select(connection, TDBHashMap{{QStringLiteral("Job_Date"), date}});
}

TJobKind JobKind(int jobDiv)
{
    // The range is checked on the signed value before the cast to size_t, which would turn a
    // negative kind into a huge index.
    if (jobDiv < 0 || jobDiv >= int(gJobDivNames.size()))
        return {};
    TJobKind kind;
    kind.Text = gJobDivNames[size_t(jobDiv)];
    struct Look { int div; int r, g, b; int tab; };
    // Kinds without a row here keep the struct's defaults. The tabs do not follow the order of the
    // kinds: 6 opens tab 3, 9 opens tab 2.
    static constexpr Look kLooks[] = {{4, 102, 153, 0, 0}, {5, 0, 102, 255, 1}, {6, 255, 102, 0, 3},
                                      {7, 0, 204, 255, 5}, {8, 255, 68, 54, 4}, {9, 204, 51, 255, 2}};
    for (const Look &look : kLooks)
        if (look.div == jobDiv) {
            kind.OwnColor = true;
            // Red goes into the lowest byte: kind 8 (255, 68, 54) becomes 0x3644FF.
            kind.Color = TColor(look.r) | (TColor(look.g) << 8) | (TColor(look.b) << 16);
            kind.LaundryTab = look.tab;
        }
    return kind;
}

QString HistoryTitle(const QString &date, const QDate &today)
{
    if (date == today.toString(QStringLiteral("yyyy-MM-dd")))
        return QStringLiteral("고객 HISTORY (오늘)");
    // Skips the century: "2024-03-05" gives "24-03-05".
    return QStringLiteral("고객 HISTORY (%1)").arg(date.mid(2, 8));
}

QString HistoryTimeText(const QString &regTime)
{
    // In "2024-03-05 14:07:33.120" the hour starts at index 11, giving "14:07"; a text that ends
    // before that gives an empty one.
    return regTime.mid(11, 5);
}

QString HistoryNameText(const QString &name, int status)
{
    return status == 9 ? QStringLiteral("[탈퇴고객]\r\n") + name : name;
}

QString LaundryFormName(int screenDesign)
{
    return screenDesign == 1 ? QStringLiteral("fLaundry01_Wide") : QStringLiteral("fLaundry01");
}

QString QuickFormName(const QString &formName, bool wideAllowed, int screenDesign)
{
    return wideAllowed && screenDesign == 1 ? formName + QStringLiteral("_Wide") : formName;
}
