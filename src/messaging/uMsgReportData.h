#pragma once

#include "uMsgServiceData.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The message history as the service reports it: the day counts, one day's messages with the
// way the list shows them, and which of them may be sent again or cancelled.

struct TMsgHistFilter
{
    QString StartDate;   // "yyyy-mm-dd" as typed
    QString EndDate;
    int SendState = 0;   // 0 all, 1 success, 2 failed, 3 waiting, 4 cancelled
    int MessageType = 0; // 0 all, 1 SMS, 2 LMS, 3 MMS
    QString CustomerName;
};
// The parameter lines of the day counts and of one day's messages, in the service's order,
// each key and value percent-encoded.
QStringList HistCountParams(const TMsgHistFilter &filter, const QString &joinNo);
QStringList HistPageParams(const TMsgHistFilter &filter, const QString &day, qint64 count, const QString &joinNo);

struct TMsgHistDay
{
    QString RegDate;
    qint64 Success = 0, Fail = 0, Waiting = 0, Cancel = 0;
    qint64 Total() const { return Success + Fail + Waiting + Cancel; }
};
// The day a row stands for, "yyyy-mm-dd" (today when the row's date is empty).
QString HistDayOf(const TMsgHistDay &day, const QDate &today);

struct TMsgHistRow
{
    qint64 MsgId = 0;            // TB_SEND_MSG_HIST_SEQ
    bool Check = false;
    std::optional<int> Result;   // QUARVEL_RESULT_CODE; 999 when it is no number
    QString SendType;            // SEND_TYPE: the send state
    QString ErrorMessage;
    qint64 CustomerNo = 0;
    QString SendStatusCd, MessageTypeCd, SendTypeCd;
    QString CallbackNo;
    QString Phone;
    QString Name;
    QString RegDt;               // SEND_MSG_HIST_REG_DT
    QString SendDt;              // SEND_MSG_HIST_SEND_DT
    QString Text;
};

// How the outcome column shows a message.
enum class THistOutcomeColor { Normal, Blue, Red, Maroon };
struct THistOutcome
{
    QString Text;
    THistOutcomeColor Color = THistOutcomeColor::Normal;
    QString Hint;
};
THistOutcome HistOutcome(const TMsgHistRow &row);
QString HistMsgDivText(const TMsgHistRow &row);      // "단문", "장문", "멀티" or empty
QString HistTemplateDivText(const TMsgHistRow &row); // "일반" .. "취소"
QString HistTimeText(const QString &time);           // "yy-mm-dd", line break, "(hh:nn)"; empty when no time
QString HistReservedText(const TMsgHistRow &row);    // "즉시발송" when sent as registered
QString HistNameText(const TMsgHistRow &row);        // "직접입력" for a typed number
QString HistMessageLine(const QString &text);        // on one line

// The answers; each raises TolviaError when it is no JSON object or lacks a key it reads.
// False when RESULT is not success.
bool ReadHistCountAnswer(const QString &text, QList<TMsgHistDay> &days);
// `count` receives CNT; the rows are read only when it is above 0.
bool ReadHistPageAnswer(const QString &text, qint64 &count, QList<TMsgHistRow> &rows);

// A chosen message is sent again unless it waits or went through (result 0).
bool CanResend(const TMsgHistRow &row);
// A chosen waiting message is cancelled when it was reserved for later than it was registered
// (or registered in the future) and its time is at least 2 whole minutes away from now.
// `unreadable` is set when the row's times are no times.
bool CanCancel(const TMsgHistRow &row, const QDateTime &now, bool *unreadable = nullptr);

// The objects of the resend and cancel bodies of the chosen rows that qualify, in list order.
QStringList MakeSendMsgData(const QList<TMsgHistRow> &rows, const QDateTime &now);
QStringList MakeSendMsgCancelData(const QList<TMsgHistRow> &rows, const QDateTime &now);

// The message list as a workbook, a row per message with the texts the list shows. A name that
// ends in ".xls" is written as ".xlsx"; returns the file written. Raises TolviaError on failure.
QString ExportMsgHistory(const QString &fileName, const QList<TMsgHistRow> &rows);

namespace MsgText {
inline const QString HistCountFailed = QStringLiteral(
    "문자 전송내역 조회중 오류입니다.\n동일한 오류가 계속해서 발생하면 고객센터에 문의해주시기 바랍니다.");
inline const QString HistPageFailed = QStringLiteral(
    "문자 상세내역 조회중 오류입니다.\n동일한 오류가 계속해서 발생하면 고객센터에 문의해주시기 바랍니다.");
inline const QString HistCancelFailed = QStringLiteral(
    "문자 전송내역 취소중 오류입니다.\n동일한 오류가 계속해서 발생하면 고객센터에 문의해주시기 바랍니다.");
inline const QString NothingToCancel = QStringLiteral(
    "전송취소 대상 메세지가 없습니다.\n전송취소 메세지를 선택해 주시기 바랍니다.");
}
