/*
 * Translates the message history between the service's form and the one the list shows. Filter
 * values become request lines, the JSON answers become TMsgHistDay and TMsgHistRow records, and
 * small text functions derive the shown columns from a record. CanResend and CanCancel decide
 * which ticked rows qualify, and the functions that build the resend and cancel objects leave the
 * other rows out. Apart from the shop number that a cancel object takes from gLoginInfo, the data
 * comes in through the arguments, the current time included. The workbook export reuses the same
 * text functions.
 */
#include "uMsgReportData.h"

#include "foundation/uExcelWriter.h"
#include "foundation/uLog.h"
#include "foundation/uOutsideNumber.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWorkbookModule.h"
#include "routines/uFunctionDate.h"
#include "routines/uFunctionMessage.h"
#include "foundation/uFunctionPhone.h"

#include <QFile>
#include <QJsonArray>

namespace {

const QString kUnit = QStringLiteral("TfMsgReport");
// Indexed by TMsgHistFilter::MessageType. The codes do not rise with the index: 2 gives S002900005
// and 3 gives S002900002.
const std::array<QString, 4> kDetailTypeCodes{QString(), QStringLiteral("S002900001"), QStringLiteral("S002900005"),
                                              QStringLiteral("S002900002")};
// Indexed by the number SendCodeToType returns, so that number has to lie between 0 and 8;
// std::array does not check the index.
const std::array<QString, 9> kTemplateDivTexts{QStringLiteral("일반"), QStringLiteral("접수"), QStringLiteral("출고"),
                                               QStringLiteral("완성"), QStringLiteral("체류"), QStringLiteral("방문"),
                                               QStringLiteral("오점"), QStringLiteral("미수"), QStringLiteral("취소")};

// Three send states count as waiting. The outcome text, the resend rule and the cancel rule all
// ask here, so a message shown as waiting is also barred from resending.
bool isWaiting(const QString &sendType)
{
    return sendType == QLatin1String("S005000001") || sendType == QLatin1String("S005000002")
           || sendType == QLatin1String("S005000003");
}

// A text that is no number counts as 0; a number beyond 64 bits refuses the answer.
qint64 integerOf(const QJsonValue &value)
{
    // Strings are treated more leniently than numbers: one that does not convert gives 0, while a
    // JSON number that does not convert raises an error below.
    if (value.isString())
        return outsideNumber::fromJson<qint64>(value).value_or(0);
    if (!value.isDouble())
        return 0;
    if (const std::optional<qint64> number = outsideNumber::fromJson<qint64>(value))
        return *number;
    throw TolviaError(QStringLiteral("The answer holds a number beyond range: %1").arg(outsideNumber::jsonNumberText(value)));
}

// The service may send a code or phone number as a JSON number or as a string; both end as text. A
// number that does not fit 64 bits keeps the text jsonNumberText gives, and null or a missing key
// becomes an empty string.
QString textOf(const QJsonValue &value)
{
    if (value.isDouble()) {
        const std::optional<qint64> number = outsideNumber::fromJson<qint64>(value);
        return number ? QString::number(*number) : outsideNumber::jsonNumberText(value);
    }
    return value.toString();
}

// The pattern needs the full form with milliseconds, such as "2024-03-05 14:07:00.000". Text that
// does not normalize to it gives an invalid QDateTime, which callers test with isValid.
QDateTime momentOf(const QString &text)
{
    const QString normal = NormalizeDateTimeText(text, QString()).toString();
    return QDateTime::fromString(normal, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

QStringList filterLines(const TMsgHistFilter &filter, const QString &joinNo, const QString &start, const QString &end,
                        const QString &typeCode)
{
    // Both requests share these six lines in this order. A send state outside 0 to 4 is pulled to
    // the nearest end, so 7 is sent as 4.
    return {MsgFormLine(QStringLiteral("JOIN_NO"), joinNo),
            MsgFormLine(QStringLiteral("START_DATE"), start),
            MsgFormLine(QStringLiteral("END_DATE"), end),
            MsgFormLine(QStringLiteral("SEND_STATE_CD"), QString::number(qBound(0, filter.SendState, 4))),
            MsgFormLine(QStringLiteral("SEND_MESSAGE_TYPE_CD"), typeCode),
            MsgFormLine(QStringLiteral("CUST_NAME"), filter.CustomerName)};
}

} // namespace

QStringList HistCountParams(const TMsgHistFilter &filter, const QString &joinNo)
{
    // The count request sends the message type as its plain number, the page request as a code
    // from kDetailTypeCodes: type 2 goes out as "2" here and as S002900005 there.
    return filterLines(filter, joinNo, filter.StartDate, filter.EndDate, QString::number(qBound(0, filter.MessageType, 3)));
}

QStringList HistPageParams(const TMsgHistFilter &filter, const QString &day, qint64 count, const QString &joinNo)
{
    // The chosen day is both start and end, so the filter's own dates play no part. COUNT carries
    // the number of messages and PAGE stays 1, which asks for the day in a single page.
    QStringList lines = filterLines(filter, joinNo, day, day, kDetailTypeCodes[size_t(qBound(0, filter.MessageType, 3))]);
    lines << MsgFormLine(QStringLiteral("COUNT"), QString::number(count)) << MsgFormLine(QStringLiteral("PAGE"), QStringLiteral("1"));
    return lines;
}

QString HistDayOf(const TMsgHistDay &day, const QDate &today)
{
    // The normalized text starts with the day, so ten characters of "2024-03-05 00:00:00.000"
    // leave "2024-03-05".
    return NormalizeDateTimeText(day.RegDate, today.toString(QStringLiteral("yyyy-MM-dd"))).toString().left(10);
}

// The send state is looked at before the result. A state of S005000004 without a result shows as
// failed just like a result other than 0, but only the latter brings an error text for the hint.
THistOutcome HistOutcome(const TMsgHistRow &row)
{
    THistOutcome outcome;
    if (isWaiting(row.SendType)) {
        outcome = {QStringLiteral("대기"), THistOutcomeColor::Blue, QString()};
    } else if (row.SendType == QLatin1String("S005000004")) {
        if (row.Result && *row.Result == 0)
            outcome = {QStringLiteral("성공"), THistOutcomeColor::Normal, QString()};
        else
            outcome = {QStringLiteral("실패"), THistOutcomeColor::Red, QString()};
        if (row.Result && *row.Result != 0)
            outcome.Hint = row.ErrorMessage;
    } else if (row.SendType == QLatin1String("S005000005")) {
        outcome = {QStringLiteral("취소"), THistOutcomeColor::Maroon, QString()};
    } else {
        outcome = {QStringLiteral("기타"), THistOutcomeColor::Red, QString()};
    }
    // States without an error text, and errors whose code had no text in the answer, show the
    // outcome itself as the hint.
    if (outcome.Hint.isEmpty())
        outcome.Hint = outcome.Text;
    return outcome;
}

QString HistMsgDivText(const TMsgHistRow &row)
{
    // An unknown type code gives an empty type; returning here keeps it away from MsgKindOf and
    // the array index.
    const QString type = MsgCodeToType(row.MessageTypeCd);
    if (type.isEmpty())
        return QString();
    return gMsgDivNames[size_t(MsgKindOf(type))];
}

QString HistTemplateDivText(const TMsgHistRow &row)
{
    return kTemplateDivTexts[size_t(SendCodeToType(row.SendTypeCd))];
}

QString HistTimeText(const QString &time)
{
    // A time that cannot be read leaves the cell blank instead of letting an exception out into
    // the caller.
    try {
        const QString normal = NormalizeDateTimeText(time, QString()).toString();
        if (normal.isEmpty() || !momentOf(time).isValid())
            return QString();
        return DateTimeTextWithReturn(normal);
    } catch (const std::exception &) {
        return QString();
    }
}

QString HistReservedText(const TMsgHistRow &row)
{
    // The two times are compared as the service's text, not as moments, so the same moment written
    // in two ways would not count as sent at once.
    if (row.SendDt == row.RegDt)
        return QStringLiteral("즉시발송");
    return HistTimeText(row.SendDt);
}

QString HistNameText(const TMsgHistRow &row)
{
    return row.Name.isEmpty() ? QStringLiteral("직접입력") : row.Name;
}

QString HistMessageLine(const QString &text)
{
    QString line = text;
    // Each character is replaced by one space, so a "\r\n" pair becomes two spaces and the length
    // stays the same.
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

bool ReadHistCountAnswer(const QString &text, QList<TMsgHistDay> &days)
{
    const QJsonObject answer = ParseMsgAnswer(text);
    if (!MsgAnswerSuccess(answer))
        return false;
    // Cleared after the success check, so a refused answer leaves the caller's list as it was.
    days.clear();
    for (const QJsonValue &item : MsgAnswerKey(answer, QStringLiteral("DATA")).toArray()) {
        const QJsonObject object = item.toObject();
        TMsgHistDay day;
        // REG_DATE is read through MsgAnswerKey, which insists on the key. The four counts use
        // value(), where a missing key is undefined and integerOf turns it into 0.
        day.RegDate = textOf(MsgAnswerKey(object, QStringLiteral("REG_DATE")));
        day.Success = integerOf(object.value(QStringLiteral("SUCCESS_CNT")));
        day.Fail = integerOf(object.value(QStringLiteral("FAIL_CNT")));
        day.Waiting = integerOf(object.value(QStringLiteral("WAITING_CNT")));
        day.Cancel = integerOf(object.value(QStringLiteral("CANCEL_CNT")));
        days << day;
    }
    return true;
}

bool ReadHistPageAnswer(const QString &text, qint64 &count, QList<TMsgHistRow> &rows)
{
    const QJsonObject answer = ParseMsgAnswer(text);
    if (!MsgAnswerSuccess(answer))
        return false;
    const QJsonArray data = MsgAnswerKey(answer, QStringLiteral("DATA")).toArray();
    // DATA is an array of three arrays: first one object with CNT, then the messages, then the
    // error texts. QJsonArray::at gives an undefined value past the end, so a short array ends in
    // an empty object here and MsgAnswerKey has to deal with it.
    count = integerOf(MsgAnswerKey(data.at(0).toArray().at(0).toObject(), QStringLiteral("CNT")));
    // Success with no messages: `rows` is not touched, so the caller must look at `count` before
    // using it.
    if (count <= 0)
        return true;
    // The error texts stand last in the answer but are read first, because each message below
    // looks its text up by result code. A repeated code keeps the last text.
    QHash<int, QString> errors;
    for (const QJsonValue &item : data.at(2).toArray()) {
        const QJsonObject error = item.toObject();
        // An error code that does not fit an int is passed over, since a row's Result could not
        // match it.
        if (const std::optional<int> code = outsideNumber::fromInteger<int>(integerOf(error.value(QStringLiteral("ERROR_CODE")))))
            errors.insert(*code, error.value(QStringLiteral("ERROR_MSG")).toString());
    }
    rows.clear();
    for (const QJsonValue &item : data.at(1).toArray()) {
        const QJsonObject object = item.toObject();
        TMsgHistRow row;
        row.MsgId = integerOf(object.value(QStringLiteral("TB_SEND_MSG_HIST_SEQ")));
        const QJsonValue result = object.value(QStringLiteral("QUARVEL_RESULT_CODE"));
        // A null or missing code leaves Result empty, which means no result yet; a code that is
        // present but unreadable becomes 999 and so counts as a failure.
        if (!result.isNull() && !result.isUndefined())
            row.Result = outsideNumber::fromJson<int>(result).value_or(999);
        // A code without an entry in the table gives an empty text, which HistOutcome replaces
        // with the outcome.
        row.ErrorMessage = row.Result ? errors.value(*row.Result) : QStringLiteral("대기");
        row.SendType = textOf(object.value(QStringLiteral("SEND_TYPE")));
        row.CustomerNo = integerOf(object.value(QStringLiteral("CUST_NO")));
        row.SendStatusCd = textOf(object.value(QStringLiteral("SEND_MSG_HIST_SEND_STATE_CD")));
        row.MessageTypeCd = textOf(object.value(QStringLiteral("SEND_MSG_HIST_SEND_MESSAGE_TYPE_CD")));
        row.SendTypeCd = textOf(object.value(QStringLiteral("SEND_MSG_HIST_SEND_TYPE_CD")));
        row.CallbackNo = textOf(object.value(QStringLiteral("CALLBACK_PHONE_NUMBER")));
        row.Phone = textOf(object.value(QStringLiteral("CUST_PHONE_NUMBER")));
        row.Name = textOf(object.value(QStringLiteral("SEND_MSG_HIST_ETC1")));
        row.RegDt = textOf(object.value(QStringLiteral("SEND_MSG_HIST_REG_DT")));
        row.SendDt = textOf(object.value(QStringLiteral("SEND_MSG_HIST_SEND_DT")));
        row.Text = textOf(object.value(QStringLiteral("SEND_MSG_HIST_SEND_TEXT")));
        rows << row;
    }
    return true;
}

bool CanResend(const TMsgHistRow &row)
{
    // A missing result does not stop a resend once the message has left the waiting states; a
    // result of 0 does.
    return row.Check && !isWaiting(row.SendType) && !(row.Result && *row.Result == 0);
}

bool CanCancel(const TMsgHistRow &row, const QDateTime &now, bool *unreadable)
{
    // Reset first so the caller's flag is defined on each path. It is raised for ticked, waiting
    // rows alone, because other rows return before their times are read.
    if (unreadable)
        *unreadable = false;
    if (!row.Check || !isWaiting(row.SendType))
        return false;
    const QDateTime sent = momentOf(row.RegDt);
    const QDateTime reserved = momentOf(row.SendDt);
    if (!sent.isValid() || !reserved.isValid()) {
        if (unreadable)
            *unreadable = true;
        return false;
    }
    // A message that went out as registered is past cancelling.
    if (now >= sent && reserved <= sent)
        return false;
    // Whole minutes by integer division: for a message reserved for 10:30:00, 10:28:00 is 120
    // seconds away and gives 2, which qualifies, while 10:28:01 is 119 seconds away and gives 1,
    // which does not.
    return std::abs(reserved.secsTo(now)) / 60 >= 2;
}

QStringList MakeSendMsgData(const QList<TMsgHistRow> &rows, const QDateTime &now)
{
    QStringList objects;
    for (const TMsgHistRow &row : rows) {
        if (!CanResend(row))
            continue;
        TSendMsgHist message;
        // Counted from the objects already made, not from the row's place, so the numbers have no
        // gaps: if rows 2, 5 and 6 qualify they get 1, 2 and 3.
        message.Seq = int(objects.size()) + 1;
        // A resent message goes out under send type 0, whatever type the original had.
        message.SendTypeCd = SendTypeToCode(0);
        message.MsgType = MsgCodeToType(row.MessageTypeCd);
        message.CustNo = row.CustomerNo;
        message.Phone = row.Phone;
        message.Callback = row.CallbackNo;
        message.Text = NormalizeSmsText(row.Text, true);
        // Send and registration time are the same moment, so a resend goes out at once even when
        // the original had been reserved.
        message.SendTime = now;
        message.Name = row.Name;
        message.RegTime = now;
        objects << SendMsgHistJson(message);
    }
    return objects;
}

QStringList MakeSendMsgCancelData(const QList<TMsgHistRow> &rows, const QDateTime &now)
{
    QStringList objects;
    for (const TMsgHistRow &row : rows) {
        bool unreadable = false;
        const bool qualifies = CanCancel(row, now, &unreadable);
        // Logged because such a row is left out of the request without the clerk being told here.
        if (unreadable)
            WriteLog(QStringLiteral("message %1 has no readable times").arg(row.MsgId), kUnit, QStringLiteral("MakeSendMsgCancelData"));
        if (!qualifies)
            continue;
        TOrderedJson object;
        // The sequence number and the shop number name the message; its two type codes are the
        // other values taken from the row. What follows is sent blank or as a constant.
        object.text(QStringLiteral("TB_SEND_MSG_HIST_SEQ"), QString::number(row.MsgId))
            .text(QStringLiteral("JOIN_NO"), gLoginInfo.Join_No)
            .text(QStringLiteral("SEND_MSG_HIST_SEND_STATE_CD"), QString())
            .text(QStringLiteral("SEND_MSG_HIST_SEND_TYPE_CD"), row.SendTypeCd)
            .text(QStringLiteral("SEND_MSG_HIST_SEND_MESSAGE_TYPE_CD"), row.MessageTypeCd)
            .number(QStringLiteral("CUST_NO"), 0);
        // The service names the send-out time of a cancel SEND_MSG_IST_SEND_DT.
        for (const char *key : {"CUST_NAME", "CUST_PHONE_NUMBER", "CALLBACK_PHONE_NUMBER", "SEND_MSG_HIST_SEND_TEXT",
                                "SEND_MSG_HIST_FILE_ATTACH_YN", "SEND_MSG_HIST_SEND_DATE", "SEND_MSG_IST_SEND_DT",
                                "SEND_MSG_HIST_ETC1", "SEND_MSG_HIST_ETC2", "SEND_MSG_HIST_ETC3", "SEND_MSG_HIST_ETC4",
                                "SEND_MSG_HIST_ETC5", "SEND_MSG_HIST_REG_DATE", "SEND_MSG_HIST_REG_DT",
                                "SEND_MSG_HIST_CHG_DATE", "SEND_MSG_HIST_CHG_DT", "SEND_TYPE", "SEQ",
                                "SEND_MSG_HIST_SEQ_KEY", "SEND_MSG_HIST_LOG_UKEY", "SEND_STATE_CD",
                                "SEND_MSG_HIST_RESULT_TEXT", "SEND_MSG_HIST_RESULT_REG_DATE", "SEND_MSG_HIST_RESULT_REG_DT",
                                "SEND_MSG_HIST_RESULT_CHG_DATE", "SEND_MSG_HIST_RESULT_CHG_DT", "SEND_YN",
                                "QUARVEL_RESULT_CODE", "QUARVEL_TELECOM", "QUARVEL_DELIVERY_TIME", "QUARVEL_RESULT_TIME",
                                "USE_YN", "QUARVEL_RESULT_TEXT"})
            object.text(QString::fromLatin1(key), QString());
        object.number(QStringLiteral("RESULT_CODE"), 0)
            .text(QStringLiteral("RESULT_TEXT"), QString())
            .text(QStringLiteral("RESULT_DETAIL_TEXT"), QString())
            .text(QStringLiteral("RESEND_ABLE"), QStringLiteral("N"))
            .text(QStringLiteral("CANCEL_ABLE"), QStringLiteral("Y"))
            .boolean(QStringLiteral("CHECK"), true);
        objects << object.json();
    }
    return objects;
}

QString ExportMsgHistory(const QString &fileName, const QList<TMsgHistRow> &rows)
{
    // The result ends in ".xlsx" in some spelling: "list.xls" becomes "list.xlsx", "list.csv"
    // becomes "list.csv.xlsx", and a name already ending so is kept.
    QString target = fileName;
    if (target.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        target += u'x';
    else if (!target.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        target += QStringLiteral(".xlsx");
    // An earlier file of that name is removed first; when there is none this does nothing.
    QFile::remove(target);
    const QStringList captions{QStringLiteral("구분"), QStringLiteral("유형"), QStringLiteral("전송시간"),
                               QStringLiteral("고객명"), QStringLiteral("수신번호"), QStringLiteral("예약시간"),
                               QStringLiteral("결과"), QStringLiteral("내용")};
    // The two times as spreadsheet dates in the form the list shows them; "즉시발송" and a time
    // the service did not give stay texts.
    const auto moment = [](const QString &time, const QString &shown) {
        const QDateTime at = momentOf(time);
        return !shown.isEmpty() && at.isValid() ? QVariant(at) : QVariant(shown);
    };
    // HistTimeText puts a line break between day and time, which would split the cell when the
    // reserved time is written as text.
    const auto oneLine = [](const QString &text) { return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")); };
    QList<QVariantList> cells;
    for (const TMsgHistRow &row : rows) {
        const QString reserved = HistReservedText(row);
        // The values must stand in the order of the captions, since the writer is given nothing
        // but positions.
        cells << QVariantList{HistMsgDivText(row), HistTemplateDivText(row), moment(row.RegDt, HistTimeText(row.RegDt)),
                              HistNameText(row), FormatPhoneNo(row.Phone),
                              row.SendDt == row.RegDt ? QVariant(reserved) : moment(row.SendDt, oneLine(reserved)),
                              HistOutcome(row).Text, HistMessageLine(row.Text)};
    }
    const QString shownTime = QStringLiteral("yy-mm-dd hh:mm");
    // Formats go by column position: the third and sixth columns, the two times, get the date
    // format, and the last two columns have no entry.
    ExcelWriter::Write(target, QString(), captions, cells, {QString(), QString(), shownTime, QString(), QString(), shownTime});
    return target;
}
