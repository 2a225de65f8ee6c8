#pragma once

#include "uMsgServiceData.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uParams.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

// The rules of the message send screen that need no display: byte counting of the editor and of
// the send, the recipient list, the search conditions, the checks before a send and the body.

// The editor's count: the text without the input hint, every line break one byte, in the
// shop's code page (a Hangul syllable two bytes).
int EditorByteCount(const QString &text);
struct TEditorLength
{
    QString Text; // the text as the editor keeps it (cut when it was over the limit)
    int Count = 0;
    int Limit = 0;
    bool Cut = false;
};
// Counts the editor's text against the kind's limit and cuts it to the limit when it is over.
TEditorLength MessageLengthCheck(const QString &text, TMsgKind kind);
QString ByteCounterText(const TEditorLength &length); // "%d/%d Byte"

// The values of one recipient that fill the placeholders.
struct TMsgRecipient
{
    QString Name;
    QString Phone;   // digits only; empty for an empty row
    int InputDiv = 0; // 0 typed in by hand, 1 taken from a customer
    qint64 CustomerId = 0;
    qint64 Count = 0;
    qint64 RCharge = 0;
    qint64 IAmt = 0;
    qint64 InAmt = 0;
    qint64 OutAmt = 0;
    qint64 OutstandingAmt = 0;
    bool HasPhone() const { return !Phone.isEmpty(); }
};
// The message text of a recipient as it is sent: hint removed, line breaks as backslash-n,
// placeholders filled ("#,##0" for the numbers).
QString PreparedMessageText(const QString &editorText, const TMsgRecipient &recipient);
// Bytes of a prepared text in the shop's code page; each "\n" counts its two characters.
int SendByteCount(const QString &preparedText);

// The recipient grid: filled rows together at the top, at least 20 rows and always one empty
// row after the last filled one.
class TMsgRecipientList
{
public:
    static constexpr int kMinRows = 20;
    TMsgRecipientList() { Clear(); }

    void Clear();
    int RowCount() const { return int(m_rows.size()); }
    const TMsgRecipient &Row(int row) const { return m_rows.at(row); }
    // Rows with a phone number, repeated numbers included.
    int Count() const;
    // The "순번" of a row with a phone number (its position from 1); 0 for an empty row.
    int Seq(int row) const;
    int FirstEmptyRow() const;

    // Customers of a search (Tb_Customer rows): a customer without a valid mobile number is
    // passed over; a name search adds to the list and passes over a customer already listed,
    // any other search replaces the list. `pending` runs every 100 rows.
    void AddCustomers(const TDBHashMapList &rows, bool nameSearch, const std::function<void()> &pending = {});
    // Customers with garments (SelectMsgSendList rows): replaces the list.
    void FillSendList(const TDBHashMapList &rows, const std::function<void()> &pending = {});
    // Rows handed over by another screen, taken as they are; returns the row after the last added.
    int AddSendList(const QList<TMsgSendList> &list, const std::function<void()> &pending = {});
    // A number typed in by hand; the row it went to, or -1 when the text is no phone number.
    int AddInputPhone(const QString &text);
    void Delete(int row);

private:
    void put(int row, const TMsgRecipient &recipient);
    void renumber();
    QList<TMsgRecipient> m_rows;
};

// The search choices of the send screen, in the order of their buttons.
enum TMsgSearchChoice : int {
    scNone = -1, scCustomerName = 0, scCustomerType, scVisit, scLongTerm, scOutSchedule, scComplete, scMsgSendFail
};
inline const QStringList kMonthItems = [] {
    QStringList items;
    for (int month = 1; month <= 12; ++month)
        items << QStringLiteral("%1개월 이내").arg(month);
    return items;
}();
inline const QStringList kOutScheduleItems{QStringLiteral("7일 이상 경과된 세탁물"), QStringLiteral("15일 이상 경과된 세탁물"),
                                           QStringLiteral("30일 이상 경과된 세탁물")};
// The conditions of TCustomerTable::Select for a name, type, visit or long-term search; the
// list item is the index in its list (type: the type's Idx, 0 for "전체").
TDBHashMap CustomerSearchParams(TMsgSearchChoice choice, const QString &name, int item, const QDateTime &now);
// The conditions of TLaundryProcTable::SelectMsgSendList for a release-date or completion search.
TDBHashMap NotOutListParams(TMsgSearchChoice choice, int item, const QString &fromDate, const QString &toDate,
                            const QDate &today);
// The customers a name, type, visit or long-term search finds (Tb_Customer rows).
TDBHashMapList SearchMsgCustomers(TMsgSearchChoice choice, const QString &name, int item, const QDateTime &now);
// The customers with garments a release-date or completion search finds (SelectMsgSendList rows).
TDBHashMapList SearchMsgNotOutList(TMsgSearchChoice choice, int item, const QString &fromDate, const QString &toDate,
                                   const QDate &today);

// A customer type as the type search lists it.
struct TMsgCustomerType
{
    qint64 Idx = 0;
    QString Name;
};
// Every customer type, in the table's order.
QList<TMsgCustomerType> SelectMsgCustomerTypes();

// What the send button looks at.
struct TMsgSendForm
{
    QString Text;          // the editor's text
    TMsgKind Kind = mkSms;
    QString Sender;        // the sender number as shown
    QList<QByteArray> Images; // the attached JPEG pictures, in slot order
    bool Reserved = false;
    QString ReservedText;  // "yyyy-mm-dd hh:nn"
    TMsgBalance Balance;
};
enum class TSendFocus { None, Editor, InputPhone };
struct TSendCheck
{
    bool Ok = true;
    QString Message;
    TSendFocus Focus = TSendFocus::None;
};
// The checks before a send, in order; the first that fails gives its message.
TSendCheck SendCheck(const TMsgSendForm &form, int recipientCount, const QDateTime &now);
// The reservation field read as a moment; invalid when it is none.
QDateTime ReservedTime(const QString &text);

struct TSendMsgHistRows
{
    QStringList Objects; // one message object per distinct valid number, in list order
    int TooLongRow = -1; // the row whose text is over the limit; nothing is sent then
    QString Message;     // what the screen shows for it
};
// The message objects of a send: each valid number once (the first row wins), the text of each
// recipient prepared and measured; stops at the first row whose text is too long.
TSendMsgHistRows MakeSendMsgHist(const TMsgSendForm &form, const TMsgRecipientList &list, const QDateTime &now);

// The sender number as it goes to the service: "-", ".", " " and ")" removed.
QString SenderDigits(const QString &shown);

// Places tiles of one size left to right from (10, 20), 10 pixels apart, a new row 20 pixels
// below the last after `columns` of them (at least one a row); `bottom` receives the bottom of
// the last row.
QList<QPoint> TilePositions(int count, int columns, const QSize &tile, int &bottom);
// How many tiles of that width stand side by side in the width: at least one.
int TileColumns(int areaWidth, int tileWidth);
