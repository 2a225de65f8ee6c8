#pragma once

#include "foundation/uHttpPost.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>

// What the messaging screens share of the message service: its paths, the answer envelope, the
// point balance with the prices of the three kinds, and the charge page's address.

namespace MsgPath {
inline const QString PostMessage = QStringLiteral("/v1/msg/postMessage");
inline const QString SumChargeHist = QStringLiteral("/v1/msg/getSumChargeHist");
inline const QString HistCount = QStringLiteral("/v1/msg/getMessageHistCount");
inline const QString HistPage = QStringLiteral("/v1/msg/getMessageHistPage");
inline const QString HistCancel = QStringLiteral("/v1/msg/postSendMsgHistCancel");
inline const QString CertRequest = QStringLiteral("/v1/sendMessageConfig/requestSendMessageConfig");
inline const QString CertCheck = QStringLiteral("/v1/sendMessageConfig/checkSendMessageConfig");
}

// The three kinds of message, in the order of the screens' buttons and price strips.
enum TMsgKind : int { mkSms = 0, mkLms = 1, mkMms = 2 };
QString MsgKindName(TMsgKind kind); // "SMS", "LMS", "MMS"
TMsgKind MsgKindOf(const QString &name); // SMS for anything else
// 90 bytes for an SMS, 2 000 for an LMS or MMS.
int MsgByteLimit(TMsgKind kind);

// The answer as a JSON object; raises TolviaError when it is none.
QJsonObject ParseMsgAnswer(const QString &text);
// RESULT is "success", whatever its case.
bool MsgAnswerSuccess(const QJsonObject &answer);
// The member, raising TolviaError when the answer lacks it.
QJsonValue MsgAnswerKey(const QJsonObject &object, const QString &key);
// A number member (a JSON number, cut to a whole one, or the text of one), raising TolviaError
// when the answer lacks it or it is no number within 64 bits.
qint64 MsgAnswerInteger(const QJsonObject &object, const QString &key);

// The shop's point balance and the price of one message of each kind, as the service told them.
struct TMsgPointCost
{
    qint64 Balance = 0;
    std::array<std::optional<qint64>, 3> Price; // a kind the answer did not name stays empty
};
// Reads the answer of "/v1/msg/getSumChargeHist"; false when RESULT is not success or DATA is
// empty. Raises TolviaError when the answer is no JSON object or lacks a key it needs.
bool ReadPointCostAnswer(const QString &text, TMsgPointCost &cost);

// The balance strip of the send and settings screens.
struct TMsgBalance
{
    qint64 Balance = 0;
    std::array<qint64, 3> Price{0, 0, 0};
    std::array<qint64, 3> Count{0, 0, 0};
    std::array<bool, 3> Known{false, false, false}; // a price came from the service

    // Takes the balance and each price the answer named; a kind it did not name keeps its figures.
    void Apply(const TMsgPointCost &cost);
    // Messages of the kind the balance pays for: the whole quotient; 0 for a price of 0 or less.
    static qint64 CountFor(qint64 balance, qint64 price);
};
inline const std::array<qint64, 3> kDesignPrices{15, 35, 85};
inline const std::array<QString, 3> kMsgKindTitles{QStringLiteral("SMS / 45자"), QStringLiteral("LMS / 1,000자"),
                                                  QStringLiteral("MMS / 사진+1,000자")};
QString BalanceText(qint64 balance);            // "#,##0 원"
QString PriceText(const TMsgBalance &balance, TMsgKind kind); // "#,##0원", or the design price and " 원"
QString CountText(const TMsgBalance &balance, TMsgKind kind); // "#,##0건", "0 건" before any answer

// How a screen tells the outcome of a request: nothing, information or error.
enum class TMsgNotice { None, Info, Error };
struct TMsgOutcome
{
    bool Success = false;
    TMsgNotice Notice = TMsgNotice::None;
    QString Text;
};

// The outcome of the point balance request.
TMsgOutcome PointCostOutcome(const THttpData &data, TMsgPointCost &cost);
// The outcome of "/v1/msg/postMessage": a transport error, a refusal (-19: the balance is too
// low), or success (the screen shows the success message itself). Raises TolviaError on an
// answer that is no JSON object or lacks a key it needs.
TMsgOutcome PostMessageOutcome(const THttpData &data);

// The service's failure texts.
namespace MsgText {
inline const QString PointCostFailed = QStringLiteral(
    "문자충전 잔액 조회중 오류입니다.\n동일한 오류가 계속해서 발생하면 고객센터에 문의해주시기 바랍니다.");
inline const QString LowBalance = QStringLiteral("문자발송 잔액이 부족합니다.");
inline const QString SendFailed = QStringLiteral(
    "문자발송중 오류입니다.\n동일한 오류가 계속해서 발생하면 고객센터에 문의해주시기 바랍니다.");
inline const QString SendErrorPrefix = QStringLiteral("문자발송중 오류입니다.\n");
inline const QString NothingToSend = QStringLiteral(
    "발송할 메시지가 없습니다.\n문자 발송하실 휴대폰번호를 입력해 주시기 바랍니다.");
}

// The address of the point-charge page: the page's base address, then
// "/pg/pay/order.php?uid=..&join_no=..&service_type_cd=P001200001", values percent-encoded.
QString PointChargeUrl(const QString &base, const QString &joinNo, const QDateTime &now);
// The order identifier of a charge: the time as "yyyyMMddhhmmsszzz" and 7 letters or digits.
QString PointChargeUid(const QDateTime &now);
