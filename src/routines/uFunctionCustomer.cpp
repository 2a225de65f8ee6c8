/*
 * Turns the text of the customer search box into a parameter map, runs the search with it, and
 * offers small customer helpers for checking the status, logging a job and reading garment photos.
 * CustomerSearch passes its arguments through CustomerSearchParams, which does not touch the
 * database itself. Reads open a connection of their own, while the job log is written through
 * WriteTransaction and then announced to the main window. IsActiveCustomer lets errors through;
 * the other database functions catch them and show or log them.
 */
#include "uFunctionCustomer.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uTagNumber.h"
#include "foundation/uLog.h"
#include "foundation/uMainWindowTarget.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uCustomerTable.h"
#include "tables/orders/uCustomerJobLogTable.h"
#include "tables/orders/uLaundryImageTable.h"

#include <algorithm>

namespace {

const QString kUnit = QStringLiteral("uFunction");

// Text that is no number, or one too large for 64 bits, gives 0. An Id search for "Kim" therefore
// asks for Id 0 instead of dropping the condition.
qint64 numberOrZero(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

// Only 0 to 9 pass; QChar::isDigit would also accept the digits of other scripts.
bool isAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// The test for empty text is needed because all_of is true for an empty range.
bool allDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

QString like(const QString &text)
{
    return u'%' + text + u'%';
}

// `"a","b"`: the list the search reads as the values of an IN condition; an empty second
// value is left out.
QString quotedPair(const QString &first, const QString &second)
{
    QString list = u'"' + first + u'"';
    if (!second.isEmpty())
        list += QStringLiteral(",\"%1\"").arg(second);
    return list;
}

} // namespace

// A key is added only when its condition applies, except Statistic_Ym, which every map carries. In
// the kind All, "12-345" gives a tag condition but no receipt, since the dash stops it being read
// as a number, while "A1234" gives receipt 1234 and no tag. For the month, addMonths shortens the
// day where needed, so 31 March still leads to February.
TDBHashMap CustomerSearchParams(int searchKind, const QString &searchText, const QString &status,
                                const QString &customerType)
{
    using namespace CustomerSearchKind;
    TDBHashMap map;
    if (!status.isEmpty())
        map.Add(QStringLiteral("Status"), numberOrZero(status));
    if (!customerType.isEmpty())
        map.Add(QStringLiteral("Customer_Type"), numberOrZero(customerType));

    if (!searchText.isEmpty()) {
        // The shop's settings count only in the kind All; a kind chosen outright searches its
        // columns whatever they say.
        const bool all = searchKind == All;
        if (searchKind == Name || (all && gSystemConfig.CustomerNameSearch == 1))
            map.Add(QStringLiteral("Name"), like(searchText));
        if (searchKind == Id || (all && gSystemConfig.CustomerIdSearch == 1))
            map.Add(QStringLiteral("Id"), numberOrZero(searchText));
        if (searchKind == Phone || (all && gSystemConfig.PhoneNoSearch == 1)) {
            for (const char *key : {"Phone_No", "Tel_No01", "Tel_No02", "Tel_No03", "Tel_No04", "Tel_No05"})
                map.Add(QString::fromLatin1(key), like(searchText));
        }
        if (searchKind == Address || (all && gSystemConfig.AddressSearch == 1)) {
            map.Add(QStringLiteral("Zip_Address"), like(searchText));
            map.Add(QStringLiteral("Address"), like(searchText));
        }
    }

    if (searchKind == All || searchKind == TagNo) {
        QString digits = searchText;
        digits.remove(u'-');
        if (allDigits(digits)) {
            QString fiveDigitNo, fiveDigitBrn, sixDigitNo, sixDigitBrn;
            // The same digits are split under both settings of the last argument, and both
            // readings go into one list, so a tag is found whichever way it was meant.
            SplitTagNo(digits, fiveDigitNo, fiveDigitBrn, false);
            SplitTagNo(digits, sixDigitNo, sixDigitBrn, true);
            map.Add(QStringLiteral("Tag_No"), quotedPair(fiveDigitNo, sixDigitNo));
            // When the first split yields no branch, the key is still added with a Null value, so
            // Tag_Brn is in the map whenever Tag_No is.
            map.Add(QStringLiteral("Tag_Brn"), fiveDigitBrn.isEmpty() ? QVariant() : QVariant(quotedPair(fiveDigitBrn, sixDigitBrn)));
        }
    }

    if (searchKind == All || searchKind == LaundryIdx) {
        // A receipt number may be typed with a letter before it.
        QString receipt = searchText;
        // Just one leading character is dropped: "AB12" becomes "B12", which reads as 0 and adds
        // no condition.
        if (!receipt.isEmpty() && !isAsciiDigit(receipt.front()))
            receipt.remove(0, 1);
        const qint64 idx = numberOrZero(receipt);
        if (idx > 0)
            map.Add(QStringLiteral("Idx"), idx);
    }

    // The ranks shown beside the customers are last month's.
    map.Add(QStringLiteral("Statistic_Ym"), ClockToday().addMonths(-1).toString(QStringLiteral("yyyy-MM")));
    return map;
}

void CustomerSearch(int searchKind, const QString &searchText, const QString &status, const QString &customerType,
                    TDBHashMapList &rows)
{
    rows.clear();
    try {
        TDBConnection connection;
        connection.DBOpen();
        rows = TCustomerTable::Search(connection, CustomerSearchParams(searchKind, searchText, status, customerType), false);
    } catch (const std::exception &e) {
        rows.clear();
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("CustomerSearch"), 0, e);
    }
}

bool IsActiveCustomer(qint64 customerId)
{
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList rows = TCustomerTable::Select(connection, {{QStringLiteral("Id"), customerId}});
    // The fallback of -1 keeps a row without a usable status from passing as 0, the active one.
    // The test for no rows must stay first, as first() needs a row.
    return !rows.isEmpty() && rows.first().GetIntDef(QStringLiteral("Status"), -1) == 0;
}

void SaveCustomerJobLog(qint64 customerId, const QString &jobDate, int jobDiv)
{
    try {
        WriteTransaction::Write([&](TDBConnection &connection) {
            TDBHashMap parameter{{QStringLiteral("Customer_Id"), customerId},
                                 {QStringLiteral("Job_Div"), jobDiv},
                                 {QStringLiteral("Job_Date"), jobDate},
                                 {QStringLiteral("Reg_Id"), gLoginInfo.User_Id}};
            TCustomerJobLogTable::Insert(connection, parameter);
            return true;
        });
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SaveCustomerJobLog"));
        return;
    }
    // Reached only when Write returned without an exception. Posting from inside the lambda would
    // announce the row before the transaction had ended.
    PostWindowMessage(MainWindowTarget(), UM_JOB_LOG_CHANGED, 0, 0);
}

void SelectLaundryImage(qint64 imageIdx, QString &image1, QString &image2, QString &image3)
{
    // Emptied before anything else, so the early returns below never leave the caller with the
    // photos of another garment.
    image1.clear();
    image2.clear();
    image3.clear();
    if (imageIdx <= 0)
        return;
    try {
        TDBConnection connection;
        connection.DBOpen();
        const TDBHashMapList rows = TLaundryImageTable::Select(connection, {{QStringLiteral("Idx"), imageIdx}});
        if (rows.isEmpty())
            return;
        const TDBHashMap &row = rows.last();
        image1 = row.GetStringDef(QStringLiteral("Image_Data01"), QString());
        image2 = row.GetStringDef(QStringLiteral("Image_Data02"), QString());
        image3 = row.GetStringDef(QStringLiteral("Image_Data03"), QString());
    } catch (const std::exception &e) {
        // Emptied again because the exception may come after the first texts were already
        // assigned.
        image1.clear();
        image2.clear();
        image3.clear();
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectLaundryImage"), 0, e);
    }
}
