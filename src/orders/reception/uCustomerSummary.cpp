#include "uCustomerSummary.h"

#include "uReceptionChoices.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "routines/uFunctionCharge.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uFunctionText.h"
#include "tables/master/uCustomerRankTable.h"
#include "tables/master/uCustomerTable.h"

#include <QDate>

#include <cstdio>

TCustomerSummary CustomerSummaryOf(const TDBHashMap &row)
{
    TCustomerSummary s;
    s.Id = row.GetIntDef(QStringLiteral("Id"), 0);
    s.Status = int(row.GetIntDef(QStringLiteral("Status"), 0));
    s.DiscountRate = row.GetDoubleDef(QStringLiteral("Discount_Rate"), 0);
    s.SmsAgree = int(row.GetIntDef(QStringLiteral("Sms_RecvAgree"), 0));
    s.AdvAgree = int(row.GetIntDef(QStringLiteral("Adv_RecvAgree"), 0));
    s.IdText = QStringLiteral("[%1]").arg(s.Id);
    s.Name = row.GetStringDef(QStringLiteral("Name"), QString());
    s.PhoneNo = FormatPhoneNo(row.GetStringDef(QStringLiteral("Phone_No"), QString()));
    for (int i = 0; i < 3; ++i) {
        const QString number = QStringLiteral("Tel_No0%1").arg(i + 1);
        s.TelNo[size_t(i)] = FormatPhoneNo(row.GetStringDef(number, QString()));
        s.TelNoComment[size_t(i)] = row.GetStringDef(number + QStringLiteral("_Comment"), QString());
    }
    s.Address = row.GetStringDef(QStringLiteral("Address"), QString());
    s.Comment = row.GetStringDef(QStringLiteral("Comment"), QString());
    s.CustomerType = row.GetStringDef(QStringLiteral("Name_1"), QString());
    switch (row.GetIntDef(QStringLiteral("Customer_Prop"), 0)) {
    case 1: s.PropButton = 0; break;
    case 2: s.PropButton = 1; break;
    default: s.PropButton = 2; break;
    }
    s.OutAmt = FormatAmount(row.GetIntDef(QStringLiteral("Out_Amt"), 0));
    s.InAmt = FormatAmount(row.GetIntDef(QStringLiteral("In_Amt"), 0));
    s.Mileage = FormatAmount(row.GetIntDef(QStringLiteral("Mileage"), 0));
    s.Balance = FormatAmount(row.GetIntDef(QStringLiteral("Balance"), 0));
    s.VisitTime = row.GetStringDef(QStringLiteral("Last_VisitTime"), QString()).left(10);
    s.StayCount = FormatAmount(row.GetIntDef(QStringLiteral("Stay_Count"), 0));
    s.CompleteCount = QStringLiteral("(%1)").arg(FormatAmount(row.GetIntDef(QStringLiteral("Complete_Count"), 0)));
    return s;
}

TCustomerRankSummary CustomerRankSummaryOf(const TDBHashMap &row)
{
    TCustomerRankSummary s;
    s.AmtRankRate = FormatAmount(row.GetIntDef(QStringLiteral("Amt_Rank_Rate"), 0)) + QStringLiteral(" %");
    s.AmtRank = FormatAmount(row.GetIntDef(QStringLiteral("Amt_Rank"), 0)) + QStringLiteral(" / ")
                + FormatAmount(row.GetIntDef(QStringLiteral("Total_CustomerCnt"), 0));
    return s;
}

namespace {

QString previousStatisticYmOf(const QDate &today)
{
    // Written by hand: the screen asks it each time it opens on a customer, a date format goes
    // through the locale and calendar for two numbers, and a formatted print costs as much as
    // the statement that reads the rank.
    int year = today.year();
    int month = today.month() - 1;
    if (month == 0) {
        month = 12;
        --year;
    }
    if (year < 0 || year > 9999)
        return QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QChar(u'0'));
    const char16_t text[7] = {char16_t(u'0' + year / 1000),     char16_t(u'0' + year / 100 % 10),
                              char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10), u'-',
                              char16_t(u'0' + month / 10),      char16_t(u'0' + month % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 7);
}

} // namespace

QString PreviousStatisticYm(const QDate &today)
{
    // The same day as the last time on this thread, as a day at the counter asks it: the text
    // made then, rather than the year and month read through the calendar again.
    struct Made {
        qint64 day = 0;
        QString text;
    };
    thread_local Made last;
    const qint64 day = today.toJulianDay();
    if (today.isValid() && last.day == day && !last.text.isNull())
        return last.text;
    QString text = previousStatisticYmOf(today);
    if (today.isValid())
        last = Made{day, text};
    return text;
}

void SelectCustomerRows(qint64 customerId, TDBHashMapList &customer, TDBHashMapList &rank)
{
    TDBConnection connection;
    connection.DBOpen();
    // The keys of both reads, made once: each opening of the screen binds its values under them,
    // and the tables know the shape of a key list they have seen. The maps stay too, their values
    // set anew before each read, so that opening a customer makes no list of values: a read
    // handed to the worker copies its values before the thread's events run.
    static const std::shared_ptr<const TDBHashMapKeys> customerKeys = TDBHashMapKeys::Make({QStringLiteral("Id")});
    static const std::shared_ptr<const TDBHashMapKeys> rankKeys =
        TDBHashMapKeys::Make({QStringLiteral("Customer_Id"), QStringLiteral("Statistic_Ym")});
    thread_local TDBHashMap customerMap(customerKeys, {QVariant()});
    thread_local TDBHashMap rankMap(rankKeys, {QVariant(), QVariant()});
    customerMap.SetValueAt(0, customerId);
    customer = TCustomerTable::Select(connection, customerMap);
    rankMap.SetValueAt(0, customerId);
    rankMap.SetValueAt(1, PreviousStatisticYm(ClockToday()));
    rank = TCustomerRankTable::Select(connection, rankMap);
}

QString SmsRefusalText(TSmsRefusal refusal)
{
    switch (refusal) {
    case TSmsRefusal::SmsRefused: return QStringLiteral("문자수신을 거부한 고객입니다.");
    case TSmsRefusal::AdvRefused: return QStringLiteral("광고수신을 거부한 고객입니다.");
    case TSmsRefusal::NoMobile: return QStringLiteral("등록된 휴대폰번호가 없습니다.");
    case TSmsRefusal::None: break;
    }
    return QString();
}

TSmsRefusal SmsRefusalOf(int smsAgree, int advAgree, const QStringList &mobiles)
{
    if (smsAgree == 0)
        return TSmsRefusal::SmsRefused;
    if (advAgree == 0)
        return TSmsRefusal::AdvRefused;
    return mobiles.isEmpty() ? TSmsRefusal::NoMobile : TSmsRefusal::None;
}

QStringList MobileNumbers(const QStringList &shownPhones)
{
    // The same rule as the phone choice's, on the numbers as the panel shows them.
    TDBHashMap phones;
    const char *columns[] = {"Phone_No", "Tel_No01", "Tel_No02", "Tel_No03"};
    for (int i = 0; i < std::min<int>(4, int(shownPhones.size())); ++i)
        phones.Add(QString::fromLatin1(columns[i]), shownPhones[i]);
    QStringList mobiles;
    for (const TCustomerPhone &phone : MobilePhones(phones))
        mobiles << FormatPhoneNo(PhoneNoDigits(phone.PhoneNo));
    return mobiles;
}

TMsgSendList MsgRecipient(qint64 customerId, const QString &name, const QString &phoneNo, const QString &inAmtText,
                          const QString &outAmtText)
{
    TMsgSendList recipient;
    recipient.Customer_Id = int(customerId);
    recipient.Customer_Name = name;
    recipient.Phone_No = phoneNo;
    recipient.In_Amt = AmountToInt(inAmtText, 0);
    recipient.Out_Amt = AmountToInt(outAmtText, 0);
    recipient.Total_OutstandingAmt = recipient.In_Amt + recipient.Out_Amt;
    return recipient;
}
