/*
 * Holds the rules of the message send screen that need no widgets: byte counting, the recipient
 * rows, the search parameters, the checks before a send and the layout of the template tiles.
 * Searches build a parameter map, run it on a connection of their own and return rows, which the
 * recipient list turns into recipients. For a send, SendCheck judges the form first;
 * MakeSendMsgHist then fills the text for each recipient and builds the messages. It relies on
 * SendCheck for a valid reservation time. Current time comes in as an argument, so the results
 * depend on what the caller passes.
 */
#include "uMsgSendData.h"

#include "foundation/uCp949.h"
#include "foundation/uDBConnection.h"
#include "routines/uFunctionDate.h"
#include "routines/uFunctionMessage.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uFunctionText.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uCustomerTypeTable.h"
#include "tables/orders/uLaundryProcTable.h"

#include <QPoint>
#include <QSet>
#include <QSize>

int EditorByteCount(const QString &text)
{
    return AnsiLength(NormalizeSmsText(text, false));
}

// Text within the limit comes back unchanged. Longer text is cut to the limit of its kind and
// marked with Cut, so the caller can tell that its text must be replaced.
TEditorLength MessageLengthCheck(const QString &text, TMsgKind kind)
{
    TEditorLength length;
    length.Limit = MsgByteLimit(kind);
    length.Text = text;
    length.Count = EditorByteCount(text);
    if (length.Count > length.Limit) {
        length.Text = CutSmsText(text, length.Limit);
        // Counted again because the cut may end below the limit.
        length.Count = EditorByteCount(length.Text);
        length.Cut = true;
    }
    return length;
}

QString ByteCounterText(const TEditorLength &length)
{
    return QStringLiteral("%1/%2 Byte").arg(length.Count).arg(length.Limit);
}

// The editor text is normalized first and the placeholders are filled afterwards, so the name and
// amounts go in as they are. The result can be longer than the editor text, which is why
// MakeSendMsgHist measures it once more for every recipient.
QString PreparedMessageText(const QString &editorText, const TMsgRecipient &recipient)
{
    TLaundryMsgValues values;
    values.Count = recipient.Count;
    values.Recv_Amt = recipient.RCharge;
    values.Pay_Amt = recipient.IAmt;
    values.Prev_OutstandingAmt = recipient.InAmt;
    values.Out_OutstandingAmt = recipient.OutAmt;
    values.Total_OutstandingAmt = recipient.OutstandingAmt;
    return FillMsgPlaceholders(NormalizeSmsText(editorText, true), recipient.Name, values);
}

int SendByteCount(const QString &preparedText)
{
    return AnsiLength(preparedText);
}

// ---- recipients

void TMsgRecipientList::Clear()
{
    m_rows.clear();
    renumber();
}

// Counts recipients, not rows: the blank rows that pad the grid are left out.
int TMsgRecipientList::Count() const
{
    int count = 0;
    for (const TMsgRecipient &row : m_rows)
        count += row.HasPhone();
    return count;
}

// Row 0 shows as 1; a blank row or one out of range gives 0.
int TMsgRecipientList::Seq(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).HasPhone() ? row + 1 : 0;
}

// When no row is blank this is the index just past the end, which put accepts by growing the list.
int TMsgRecipientList::FirstEmptyRow() const
{
    for (int row = 0; row < m_rows.size(); ++row)
        if (!m_rows.at(row).HasPhone())
            return row;
    return int(m_rows.size());
}

void TMsgRecipientList::put(int row, const TMsgRecipient &recipient)
{
    while (m_rows.size() <= row)
        m_rows.append(TMsgRecipient());
    m_rows[row] = recipient;
}

// Keeps two rules after each change: the list has at least kMinRows rows, and at least one of them
// is blank. When every row holds a phone number, one more blank row is added.
void TMsgRecipientList::renumber()
{
    const int count = Count();
    while (m_rows.size() < kMinRows)
        m_rows.append(TMsgRecipient());
    if (count >= m_rows.size())
        m_rows.append(TMsgRecipient());
}

namespace {

TMsgRecipient customerRecipient(const TDBHashMap &row, const QString &phone)
{
    TMsgRecipient recipient;
    recipient.Name = row.GetStringDef(QStringLiteral("Name"), QString());
    recipient.Phone = phone;
    recipient.InputDiv = 1;
    recipient.CustomerId = row.GetIntDef(QStringLiteral("Id"), 0);
    recipient.InAmt = row.GetIntDef(QStringLiteral("In_Amt"), 0);
    recipient.OutAmt = row.GetIntDef(QStringLiteral("Out_Amt"), 0);
    recipient.OutstandingAmt = recipient.InAmt + recipient.OutAmt;
    return recipient;
}

} // namespace

// A name search adds to the list and skips customers already in it, including repeats within the
// result. Any other search replaces the list and does not look for repeated customers. Rows
// without digits in their phone number are dropped.
void TMsgRecipientList::AddCustomers(const TDBHashMapList &rows, bool nameSearch, const std::function<void()> &pending)
{
    if (!nameSearch)
        m_rows.clear();
    QSet<qint64> listed;
    if (nameSearch)
        for (const TMsgRecipient &row : m_rows)
            if (row.HasPhone())
                listed.insert(row.CustomerId);
    // Looked up once and then counted on, which relies on no filled row following the first blank
    // one. Delete keeps to this by removing a row instead of blanking it.
    int at = FirstEmptyRow();
    int taken = 0;
    for (const TDBHashMap &row : rows) {
        const QString phone = PhoneNoDigits(row.GetStringDef(QStringLiteral("Phone_No"), QString()));
        if (phone.isEmpty())
            continue;
        const qint64 id = row.GetIntDef(QStringLiteral("Id"), 0);
        if (nameSearch && listed.contains(id))
            continue;
        listed.insert(id);
        put(at++, customerRecipient(row, phone));
        // Runs after 100, 200 and so on taken rows, before renumber. The callback must not change
        // the list, since the write position is held in a local.
        if (++taken % 100 == 0 && pending)
            pending();
    }
    renumber();
}

// Replaces the whole list, with the count and charges of each row besides the customer's amounts.
// A customer who occurs in several rows is listed several times; MakeSendMsgHist later sends once
// per number.
void TMsgRecipientList::FillSendList(const TDBHashMapList &rows, const std::function<void()> &pending)
{
    m_rows.clear();
    int at = 0;
    for (const TDBHashMap &row : rows) {
        const QString phone = PhoneNoDigits(row.GetStringDef(QStringLiteral("Phone_No"), QString()));
        if (phone.isEmpty())
            continue;
        TMsgRecipient recipient = customerRecipient(row, phone);
        recipient.Count = row.GetIntDef(QStringLiteral("Good_Count"), 0);
        recipient.RCharge = row.GetIntDef(QStringLiteral("RCharge"), 0);
        recipient.IAmt = row.GetIntDef(QStringLiteral("IAmt"), 0);
        put(at++, recipient);
        if (at % 100 == 0 && pending)
            pending();
    }
    renumber();
}

// Appends the rows of another screen without looking for repeats, and keeps the phone number as
// given; it is reduced to digits when the messages are made. Returns the index after the last row
// written.
int TMsgRecipientList::AddSendList(const QList<TMsgSendList> &list, const std::function<void()> &pending)
{
    int at = FirstEmptyRow();
    int taken = 0;
    for (const TMsgSendList &item : list) {
        TMsgRecipient recipient;
        recipient.Name = item.Customer_Name;
        recipient.Phone = item.Phone_No;
        recipient.InputDiv = 1;
        recipient.CustomerId = item.Customer_Id;
        recipient.Count = item.Count;
        recipient.RCharge = item.RCharge;
        recipient.IAmt = item.IAmt;
        recipient.InAmt = item.In_Amt;
        recipient.OutAmt = item.Out_Amt;
        // Taken from the sender of the list, not added up from the two amounts as
        // customerRecipient does.
        recipient.OutstandingAmt = item.Total_OutstandingAmt;
        put(at++, recipient);
        if (++taken % 100 == 0 && pending)
            pending();
    }
    renumber();
    return at;
}

// Returns the row used, or -1 when the text holds no digits. A number that is already listed gets
// a second row.
int TMsgRecipientList::AddInputPhone(const QString &text)
{
    const QString digits = PhoneNoDigits(text);
    if (digits.isEmpty())
        return -1;
    const int row = FirstEmptyRow();
    TMsgRecipient recipient;
    recipient.Phone = digits;
    put(row, recipient);
    renumber();
    return row;
}

void TMsgRecipientList::Delete(int row)
{
    // Blank rows cannot be deleted, as renumber would only have to put them back.
    if (row < 0 || row >= m_rows.size() || !m_rows.at(row).HasPhone())
        return;
    m_rows.removeAt(row);
    renumber();
}

// ---- searches

TDBHashMap CustomerSearchParams(TMsgSearchChoice choice, const QString &name, int item, const QDateTime &now)
{
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
    TDBHashMap map;
    switch (choice) {
    case scCustomerName:
        map.Add(QStringLiteral("Name"), u'%' + name.trimmed() + u'%');
        break;
    case scCustomerType:
        // Item 0 sets no type filter, so customers of every type are searched.
        if (item > 0)
            map.Add(QStringLiteral("Customer_Type"), item);
        break;
    case scVisit:
        // The item counts from 0, so item 0 reaches one month back and item 2 three months. A
        // visit search uses that time as the lower bound, the long-term search below as the upper
        // one.
        map.Add(QStringLiteral("Min_Date"), now.addMonths(-(item + 1)).toString(format));
        break;
    case scLongTerm:
        map.Add(QStringLiteral("Max_Date"), now.addMonths(-(item + 1)).toString(format));
        break;
    default:
        break;
    }
    map.Add(QStringLiteral("Status"), 0);
    map.Add(QStringLiteral("Sms_RecvAgree"), 1);
    map.Add(QStringLiteral("Adv_RecvAgree"), 1);
    return map;
}

TDBHashMap NotOutListParams(TMsgSearchChoice choice, int item, const QString &fromDate, const QString &toDate,
                            const QDate &today)
{
    // Item 1 gives the date 15 days before today. An item outside 0 to 2 is bound to the nearest
    // end, so -1 from an empty choice reads the first entry.
    static const int days[] = {7, 15, 30};
    TDBHashMap map;
    if (choice == scOutSchedule)
        map.Add(QStringLiteral("Out_Schedule_Date"), today.addDays(-days[qBound(0, item, 2)]).toString(QStringLiteral("yyyy-MM-dd")));
    else {
        map.Add(QStringLiteral("Fr_Date"), fromDate);
        map.Add(QStringLiteral("To_Date"), toDate);
    }
    map.Add(QStringLiteral("Sms_RecvAgree"), 1);
    map.Add(QStringLiteral("Adv_RecvAgree"), 1);
    return map;
}

TDBHashMapList SearchMsgCustomers(TMsgSearchChoice choice, const QString &name, int item, const QDateTime &now)
{
    TDBConnection connection;
    connection.DBOpen();
    return TCustomerTable::Select(connection, CustomerSearchParams(choice, name, item, now));
}

TDBHashMapList SearchMsgNotOutList(TMsgSearchChoice choice, int item, const QString &fromDate, const QString &toDate,
                                   const QDate &today)
{
    TDBConnection connection;
    connection.DBOpen();
    return TLaundryProcTable::SelectMsgSendList(connection, NotOutListParams(choice, item, fromDate, toDate, today));
}

QList<TMsgCustomerType> SelectMsgCustomerTypes()
{
    TDBConnection connection;
    connection.DBOpen();
    QList<TMsgCustomerType> types;
    for (const TDBHashMap &row : TCustomerTypeTable::Select(connection, {}))
        types.append({row.GetIntDef(QStringLiteral("Idx"), 0), row.GetStringDef(QStringLiteral("Name"), QString())});
    return types;
}

// ---- the send

QDateTime ReservedTime(const QString &text)
{
    const QString normal = NormalizeDateTimeText(text.trimmed(), QString()).toString();
    return QDateTime::fromString(normal, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

QString SenderDigits(const QString &shown)
{
    return StripPhoneNo(shown.trimmed());
}

// The checks run in a fixed order and the first that fails decides the message and where the focus
// goes. A default result means that nothing stands against the send.
TSendCheck SendCheck(const TMsgSendForm &form, int recipientCount, const QDateTime &now)
{
    // A multimedia message may go without text, since its picture is required further down.
    if (NormalizeSmsText(form.Text, false).trimmed().isEmpty() && form.Kind != mkMms)
        return {false, QStringLiteral("발송하실 메세지가 없습니다.\n발송하실 메세지를 입력해 주시기 바랍니다."), TSendFocus::Editor};
    if (recipientCount == 0)
        return {false, QStringLiteral("발송하실 전화번호 목록이 없습니다.\n발송하실 전화번호를 입력해 주시기 바랍니다."),
                TSendFocus::InputPhone};
    if (form.Sender.trimmed().isEmpty())
        return {false, QStringLiteral("보낸는사람 번호가 없습니다.\n보내는사람 번호를 등록해 주시기 바랍니다."), TSendFocus::None};
    if (form.Kind == mkMms && form.Images.isEmpty())
        return {false, QStringLiteral("첨부된 이미지가 없습니다.\n발송하실 이미지를 선택해 주시기 바랍니다."), TSendFocus::None};
    if (form.Reserved) {
        const QDateTime reserved = ReservedTime(form.ReservedText);
        if (form.ReservedText.trimmed().isEmpty() || !reserved.isValid())
            return {false, QStringLiteral("발송 예약시간을 설정해 주시기 바랍니다"), TSendFocus::None};
        // Up to five whole minutes back still goes, with the time as set.
        if (reserved < now && reserved.secsTo(now) / 60 >= 6)
            return {false,
                    QStringLiteral("발송 예약시간이 현재시간 이전입니다.\n발송 예약시간을 미래의 시간으로 설정해 주시기 바랍니다."),
                    TSendFocus::None};
    }
    // The balance is held per kind as a number of messages. With 10 recipients, a count of 9 and a
    // price of 20, the send is refused and 200 is named as needed. The product is taken in 64 bits
    // so that it cannot overflow an int.
    const qint64 affordable = form.Balance.Count[form.Kind];
    if (affordable < recipientCount)
        return {false,
                QStringLiteral("문자발송 잔액이 부족합니다.\n발송에 필요한 포인트는 총 ")
                    + FormatAmount(qint64(recipientCount) * form.Balance.Price[form.Kind]) + QStringLiteral("원이 필요합니다."),
                TSendFocus::None};
    return {};
}

// Builds one message per distinct phone number, the first row with that number winning. If any
// text is too long once filled in, the whole result is emptied and the row is reported, so a send
// is never prepared in part.
TSendMsgHistRows MakeSendMsgHist(const TMsgSendForm &form, const TMsgRecipientList &list, const QDateTime &now)
{
    TSendMsgHistRows result;
    const int limit = MsgByteLimit(form.Kind);
    const QString kindText = MsgKindName(form.Kind);
    const QDateTime sendTime = form.Reserved ? ReservedTime(form.ReservedText) : now;
    QSet<QString> taken;
    for (int row = 0; row < list.RowCount(); ++row) {
        const TMsgRecipient &recipient = list.Row(row);
        const QString phone = PhoneNoDigits(recipient.Phone);
        if (phone.isEmpty() || taken.contains(phone))
            continue;
        const QString text = PreparedMessageText(form.Text, recipient);
        if (SendByteCount(text) > limit) {
            result.Objects.clear();
            result.TooLongRow = row;
            result.Message = QStringLiteral("%1 행의 메시지 길이가 너무 큽니다\n%2는 총 %3바이트까지 발송이 가능합니다.")
                                 .arg(list.Seq(row))
                                 .arg(kindText)
                                 .arg(limit);
            return result;
        }
        taken.insert(phone);
        TSendMsgHist message;
        // Numbers the messages, not the rows: with rows A, B, A, C the last one gets 3.
        message.Seq = int(result.Objects.size()) + 1;
        message.SendTypeCd = SendTypeToCode(0);
        message.MsgType = kindText;
        message.CustNo = recipient.CustomerId;
        message.Phone = phone;
        message.Callback = SenderDigits(form.Sender);
        message.Text = text;
        message.SendTime = sendTime;
        message.Name = recipient.Name;
        message.RegTime = now;
        if (form.Kind == mkMms)
            message.Images = form.Images;
        result.Objects << SendMsgHistJson(message);
    }
    return result;
}

// ---- tiles

int TileColumns(int areaWidth, int tileWidth)
{
    // A tile needs its width and a gap of 10, plus one more gap at the edge: width 640 with tiles
    // of 200 gives 630 / 210 = 3. Even a narrow area gets one column.
    return std::max(1, (areaWidth - 10) / std::max(1, tileWidth + 10));
}

// Fills row by row. Five tiles of 200 by 100 in two columns stand at left 10 and 220, at top 20,
// 140 and 260, and bottom becomes 360. With no tiles bottom is 0.
QList<QPoint> TilePositions(int count, int columns, const QSize &tile, int &bottom)
{
    QList<QPoint> positions;
    columns = std::max(1, columns);
    int left = 10;
    int top = 20;
    bottom = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && i % columns == 0) {
            left = 10;
            top += tile.height() + 20;
        }
        positions << QPoint(left, top);
        bottom = top + tile.height();
        left += tile.width() + 10;
    }
    return positions;
}
