/*
 * Turns a typed text and a search kind into the parameter map of the customer table and runs the
 * query on a connection of its own. A kind other than 0 adds the keys of its own field, while kind
 * 0 adds those the shop's settings allow, plus tag and receipt number where the text can be read
 * as one. Search errors end here in an alert and an empty list.
 */
#include "uFunctionCustomer.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uFunctionTag.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "tables/master/uCustomerTable.h"

namespace {

// Surrounding blanks are ignored; text that is no number or does not fit an int gives 0.
int numberOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Accepts ASCII digits only, unlike QChar::isDigit, and refuses an empty text.
bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar ch : text)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

// Builds a list such as "12","34", or just "12" when the second value is empty. Nothing is
// escaped, so it expects parts of a text already checked to be digits.
QString quotedList(const QString &first, const QString &second)
{
    QString list = u'"' + first + u'"';
    if (!second.isEmpty())
        list += QStringLiteral(",\"%1\"").arg(second);
    return list;
}

} // namespace

TDBHashMap CustomerSearchParameters(int searchDiv, const QString &searchText, const QString &statusText,
                                    const QString &customerTypeText)
{
    TDBHashMap map;
    if (!statusText.isEmpty())
        map.Add(QStringLiteral("Status"), numberOrZero(statusText));
    if (!customerTypeText.isEmpty())
        map.Add(QStringLiteral("Customer_Type"), numberOrZero(customerTypeText));
    if (!searchText.isEmpty()) {
        // The text may stand anywhere in the field: 010 becomes %010%.
        const QString like = u'%' + searchText + u'%';
        const TSystemConfig &config = gSystemConfig;
        if (searchDiv == 1 || (searchDiv == 0 && config.CustomerNameSearch == 1))
            map.Add(QStringLiteral("Name"), like);
        if (searchDiv == 2 || (searchDiv == 0 && config.CustomerIdSearch == 1))
            map.Add(QStringLiteral("Id"), numberOrZero(searchText));
        if (searchDiv == 3 || (searchDiv == 0 && config.PhoneNoSearch == 1))
            for (const char *key : {"Phone_No", "Tel_No01", "Tel_No02", "Tel_No03", "Tel_No04", "Tel_No05"})
                map.Add(QLatin1String(key), like);
        if (searchDiv == 5 || (searchDiv == 0 && config.AddressSearch == 1)) {
            map.Add(QStringLiteral("Zip_Address"), like);
            map.Add(QStringLiteral("Address"), like);
        }
    }
    if (searchDiv == 0 || searchDiv == 4) {
        // Hyphens are dropped before the check, so 1-234 is read as 1234; a text with letters adds
        // no tag keys.
        const QString digits = QString(searchText).remove(u'-');
        if (allDigits(digits)) {
            QString tagNo1, tagBrn1, tagNo2, tagBrn2;
            // The digits are split in two ways and both readings are searched. Without a branch in
            // the first reading, Tag_Brn is added as a null value.
            SplitTagNo(digits, tagNo1, tagBrn1, false);
            SplitTagNo(digits, tagNo2, tagBrn2, true);
            map.Add(QStringLiteral("Tag_No"), quotedList(tagNo1, tagNo2));
            map.Add(QStringLiteral("Tag_Brn"), tagBrn1.isEmpty() ? QVariant() : QVariant(quotedList(tagBrn1, tagBrn2)));
        }
    }
    if (searchDiv == 0 || searchDiv == 6) {
        QString receipt = searchText;
        // One leading character that is no digit is dropped: $123 gives 123, but $$123 leaves
        // $123, which is no number and adds no key.
        if (!receipt.isEmpty() && !receipt.at(0).isDigit())
            receipt.remove(0, 1);
        if (const int idx = numberOrZero(receipt); idx > 0)
            map.Add(QStringLiteral("Idx"), idx);
    }
    // The month before the current one. In January this is December of the previous year, and on
    // 31 March addMonths shortens the day, so the result is February.
    map.Add(QStringLiteral("Statistic_Ym"), ClockToday().addMonths(-1).toString(QStringLiteral("yyyy-MM")));
    return map;
}

TDBHashMapList CustomerSearch(int searchDiv, const QString &searchText, const QString &statusText,
                              const QString &customerTypeText)
{
    try {
        TDBConnection connection;
        connection.DBOpen();
        return TCustomerTable::Search(connection,
                                      CustomerSearchParameters(searchDiv, searchText, statusText, customerTypeText), false);
    } catch (const std::exception &e) {
        // The connection was local to the try block and is already gone when the alert appears.
        // The caller cannot tell the empty list from a search without hits.
        ShowErrorCode(ErrorCode::Failed, QStringLiteral("uFunction"), QStringLiteral("CustomerSearch"), 0, e);
        return {};
    }
}
