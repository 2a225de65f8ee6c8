/*
 * Turns one customer row of the older database into a row under the new register's keys. The
 * constructor hands the older column names to m_places, and Row asks it where those columns stand
 * in the row at hand, then reads the cells by place through a small reader. The values are
 * gathered in a plain list whose order alone ties them to the keys, so the enum, the name table,
 * the key list and the appends must change together. A discount rate out of range raises, and then
 * no row is returned.
 */
#include "uCustomerConvRows.h"

#include "uTolviaConvFrame.h"

#include "foundation/uFunctionPhone.h"
#include "foundation/uFunctionText.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uTolviaError.h"

namespace {

// The older columns the row is made of; kColumns names them in this order.
enum Column {
    OwnCustNo, CustName, DeleteDate,
    Phone0, Phone1, Phone2, Phone3, Phone4, Phone5,
    SmsYn, AdvYn, ZipCode, Addr1, Addr2, Remark, TypeNo, DiscRate, StarCnt, Birthday,
    Wallet, Mileage, NotInAmt, NotOutAmt, CompleteCnt, NotOutCnt, VisitCount, RegDate, ChgDate, ChgId,
    ColumnCount
};

// ColumnCount fixes the size: one name too many does not compile, but one too few leaves a null
// pointer at the end, and two swapped names compile and read each other's cells.
const char *const kColumns[ColumnCount] = {
    "Own_Cust_No", "CUST_NAME", "CUST_DELETE_DATE",
    "Phone_No", "Tel_No01", "Tel_No02", "Tel_No03", "Tel_No04", "Tel_No05",
    "Sms_Yn", "Adv_Yn", "CUST_DETAIL_CUST_ZIPCODE", "CUST_DETAIL_CUST_ADDR1", "CUST_DETAIL_CUST_ADDR2", "CUST_DETAIL_REMARK",
    "CUST_DETAIL_CUST_TYPE_NO", "CUST_DETAIL_CUST_TYPE_DISC_RATE", "CUST_DETAIL_STAR_CNT", "CUST_DETAIL_BIRTHDAY",
    "CUST_MONEY_WALLET", "CUST_MONEY_MILEAGE", "CUST_MONEY_NOT_IN_AMT", "CUST_MONEY_NOT_OUT_AMT", "CUST_MONEY_COMPLETE_CNT",
    "CUST_MONEY_NOT_OUT_CNT", "Visit_Count", "CUST_REG_DATE", "CUST_CHG_DATE", "CUST_CHG_ID",
};

// Keeps the order of the enum, so that a Column can index the list of places made from these
// names.
QStringList columnNames()
{
    QStringList names;
    for (const char *name : kColumns)
        names << QString::fromLatin1(name);
    return names;
}

// The readers by place. A column the result lacks is read by its name, which raises or gives
// the default just as the named getters do.
class OldCustomer
{
public:
    OldCustomer(const TDBHashMap &old, const QList<int> &places) : m_old(old), m_places(places) {}

    qint64 Int(Column column) const
    {
        const int place = m_places[column];
        return place < 0 ? m_old.GetInt(name(column)) : variantText::toInt(m_old.ValueAt(place));
    }
    // The place is passed on even when negative; the default then stands in for the column.
    qint64 IntDef(Column column, qint64 def) const { return m_old.IntAtDef(m_places[column], def); }
    double Double(Column column) const
    {
        const int place = m_places[column];
        return place < 0 ? m_old.GetDouble(name(column)) : variantText::toDouble(m_old.ValueAt(place));
    }
    QString Text(Column column, const QString &def = QString()) const { return m_old.StringAtDef(m_places[column], def); }
    // A time as the older file holds it: its text, a date-time written in the register's form,
    // empty for null.
    QString Time(Column column) const
    {
        // A missing column reads as empty, just as a null does, so a result without the delete
        // date makes the customer a current one.
        const int place = m_places[column];
        return place < 0 ? QString() : variantText::toText(m_old.ValueAt(place));
    }

private:
    static QString name(Column column) { return QString::fromLatin1(kColumns[column]); }

    // Both are held by reference, so the row and the list must outlive the reader.
    const TDBHashMap &m_old;
    const QList<int> &m_places;
};

} // namespace

CustomerConvRows::CustomerConvRows() : m_places(columnNames()) {}

TDBHashMap CustomerConvRows::Row(const TDBHashMap &oldRow)
{
    // Made once and shared by the rows returned. The thirty names here pair by position with the
    // thirty values appended below.
    static const std::shared_ptr<const TDBHashMapKeys> keys = TDBHashMapKeys::Make(
        {QStringLiteral("Id"),           QStringLiteral("Name"),           QStringLiteral("Status"),
         QStringLiteral("Out_Time"),     QStringLiteral("Phone_No"),       QStringLiteral("Tel_No01"),
         QStringLiteral("Tel_No02"),     QStringLiteral("Tel_No03"),       QStringLiteral("Tel_No04"),
         QStringLiteral("Tel_No05"),     QStringLiteral("Sms_RecvAgree"),  QStringLiteral("Adv_RecvAgree"),
         QStringLiteral("Zip_Code"),     QStringLiteral("Zip_Address"),    QStringLiteral("Address"),
         QStringLiteral("Comment"),      QStringLiteral("Customer_Type"),  QStringLiteral("Discount_Rate"),
         QStringLiteral("Customer_Prop"), QStringLiteral("Birth_Date"),    QStringLiteral("Balance"),
         QStringLiteral("Mileage"),      QStringLiteral("In_Amt"),         QStringLiteral("Out_Amt"),
         QStringLiteral("Complete_Count"), QStringLiteral("Stay_Count"),   QStringLiteral("Visit_Count"),
         QStringLiteral("Reg_Time"),     QStringLiteral("Modify_Time"),    QStringLiteral("Modify_Id")});
    const OldCustomer old(oldRow, m_places.In(oldRow));
    static const QString no = QStringLiteral("N");
    QVariantList values;
    values.reserve(keys->Names.size());
    values << old.Int(OwnCustNo);
    values << old.Text(CustName);
    const QString deleted = old.Time(DeleteDate);
    // A customer with a delete date gets status 9 and that date's text as Out_Time; one without
    // gets 0 and a null, not an empty text.
    values << (deleted.isEmpty() ? 0 : 9);
    values << (deleted.isEmpty() ? QVariant() : QVariant(deleted));
    // Phone_No comes first, then Tel_No01 to Tel_No05, as the keys list them.
    for (Column phone : {Phone0, Phone1, Phone2, Phone3, Phone4, Phone5})
        values << StripPhoneNo(old.Text(phone));
    // Only a capital "Y" gives 1: "N", "y" and a missing column all give 0.
    values << (old.Text(SmsYn, no) == u"Y" ? 1 : 0);
    values << (old.Text(AdvYn, no) == u"Y" ? 1 : 0);
    values << old.Text(ZipCode);
    values << old.Text(Addr1);
    values << old.Text(Addr2);
    values << old.Text(Remark);
    values << old.Int(TypeNo);
    // A rate the customer card would not take (not finite, negative, past its five digits) and
    // an amount past what the money paths hold are refused as a value that is no number.
    const double rate = old.Double(DiscRate);
    // Tested before the append, since the rate goes into the row unrounded, just as it was read.
    if (!NumberRanges::kRate.Contains(rate))
        throw TolviaError(QStringLiteral("할인율 %1 은(는) 0 ~ %2 사이가 아닙니다").arg(rate).arg(NumberRanges::kRate.Max));
    values << rate;
    values << old.Int(StarCnt);
    values << old.Text(Birthday);
    // These four land in Balance, Mileage, In_Amt and Out_Amt, in that order.
    for (const Column money : {Wallet, Mileage, NotInAmt, NotOutAmt}) {
        values << ConvFrame::AmountInRange(old.Int(money));
    }
    values << old.Int(CompleteCnt);
    values << old.Int(NotOutCnt);
    // The one number read with a default: a result without the visit count gives 0.
    values << old.IntDef(VisitCount, 0);
    // Unlike Out_Time, a missing or null time here is stored as an empty text.
    values << old.Time(RegDate);
    values << old.Time(ChgDate);
    values << old.Text(ChgId);
    return TDBHashMap(keys, std::move(values));
}
