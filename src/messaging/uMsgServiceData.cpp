/*
 * Turns the message service's answers into balances, outcomes and label texts, and builds the
 * address of the charge page. An answer is parsed as a JSON object and its RESULT checked before
 * the other members are read. A missing key raises TolviaError, while a refusal by the service
 * comes back as false or as a TMsgOutcome with a notice. Balance and prices travel from
 * TMsgPointCost through TMsgBalance::Apply to the texts of the strip.
 */
#include "uMsgServiceData.h"

#include "foundation/uOutsideNumber.h"
#include "foundation/uTolviaError.h"
#include "foundation/uFunctionText.h"

#include <QJsonDocument>
#include <QUrl>

QString MsgKindName(TMsgKind kind)
{
    switch (kind) {
    case mkLms: return QStringLiteral("LMS");
    case mkMms: return QStringLiteral("MMS");
    default: return QStringLiteral("SMS");
    }
}

TMsgKind MsgKindOf(const QString &name)
{
    if (name == QLatin1String("LMS"))
        return mkLms;
    if (name == QLatin1String("MMS"))
        return mkMms;
    return mkSms;
}

int MsgByteLimit(TMsgKind kind)
{
    return kind == mkSms ? 90 : 2000;
}

QJsonObject ParseMsgAnswer(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // An array at the top level parses without an error, so the object test is needed as well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw TolviaError(QStringLiteral("The answer is no JSON object: %1").arg(error.errorString()));
    return document.object();
}

QJsonValue MsgAnswerKey(const QJsonObject &object, const QString &key)
{
    const auto found = object.constFind(key);
    if (found == object.constEnd())
        throw TolviaError(QStringLiteral("The answer has no %1").arg(key));
    return *found;
}

qint64 MsgAnswerInteger(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = MsgAnswerKey(object, key);
    const std::optional<qint64> number = outsideNumber::fromJson<qint64>(value);
    if (!number)
        throw TolviaError(QStringLiteral("The answer's %1 is no number within range").arg(key));
    return *number;
}

bool MsgAnswerSuccess(const QJsonObject &answer)
{
    // A RESULT that is there but is no string reads as an empty text and counts as a refusal; only
    // a missing one raises.
    return MsgAnswerKey(answer, QStringLiteral("RESULT")).toString().compare(QLatin1String("success"), Qt::CaseInsensitive) == 0;
}

bool ReadPointCostAnswer(const QString &text, TMsgPointCost &cost)
{
    const QJsonObject answer = ParseMsgAnswer(text);
    if (!MsgAnswerSuccess(answer))
        return false;
    const QJsonArray data = MsgAnswerKey(answer, QStringLiteral("DATA")).toArray();
    if (data.isEmpty())
        return false;
    // DATA is an array of arrays: the first holds the object with SUM_AMT, the second one object
    // for each price. If the first is empty, this gives an empty object and the read of SUM_AMT
    // raises. If the second is missing, the loop below has nothing to do and the prices stay
    // empty.
    const QJsonObject sum = data.at(0).toArray().at(0).toObject();
    cost.Balance = MsgAnswerInteger(sum, QStringLiteral("SUM_AMT"));
    // The place of a code in this list is its TMsgKind value and the index into Price, so the
    // order must follow the enum. Codes not listed here are passed over.
    static const std::array<QString, 3> codes{QStringLiteral("P001000051"), QStringLiteral("P001000052"),
                                              QStringLiteral("P001000053")};
    for (const QJsonValue &item : data.at(1).toArray()) {
        const QJsonObject price = item.toObject();
        const QString code = price.value(QStringLiteral("USER_PAYMENT_TYPE_CD")).toString();
        for (size_t kind = 0; kind < codes.size(); ++kind) {
            if (code == codes[kind])
                cost.Price[kind] = MsgAnswerInteger(price, QStringLiteral("USER_PAYMENT_AMT1"));
        }
    }
    return true;
}

qint64 TMsgBalance::CountFor(qint64 balance, qint64 price)
{
    // A price the service gives as 0 would pay for endless messages: none is counted.
    return price > 0 && balance > 0 ? balance / price : 0;
}

void TMsgBalance::Apply(const TMsgPointCost &cost)
{
    Balance = cost.Balance;
    for (size_t kind = 0; kind < 3; ++kind) {
        if (!cost.Price[kind])
            continue;
        // From here on PriceText and CountText show the service's figures in place of the design
        // price and "0 건". A price of 0 counts as known too.
        Known[kind] = true;
        Price[kind] = *cost.Price[kind];
        Count[kind] = CountFor(Balance, Price[kind]);
    }
}

QString BalanceText(qint64 balance)
{
    return FormatAmount(balance) + QStringLiteral(" 원");
}

QString PriceText(const TMsgBalance &balance, TMsgKind kind)
{
    if (!balance.Known[kind])
        return FormatAmount(kDesignPrices[kind]) + QStringLiteral(" 원");
    return FormatAmount(balance.Price[kind]) + QStringLiteral("원");
}

QString CountText(const TMsgBalance &balance, TMsgKind kind)
{
    if (!balance.Known[kind])
        return QStringLiteral("0 건");
    return FormatAmount(balance.Count[kind]) + QStringLiteral("건");
}

TMsgOutcome PointCostOutcome(const THttpData &data, TMsgPointCost &cost)
{
    // A failed request is settled first, so its ResponseData is not parsed and cost stays
    // untouched.
    if (data.Error)
        return {false, TMsgNotice::Error, data.ErrorMessage};
    if (!ReadPointCostAnswer(data.ResponseData, cost))
        return {false, TMsgNotice::Error, MsgText::PointCostFailed};
    return {true, TMsgNotice::None, QString()};
}

TMsgOutcome PostMessageOutcome(const THttpData &data)
{
    if (data.Error)
        return {false, TMsgNotice::Error, MsgText::SendErrorPrefix + data.ErrorMessage};
    const QJsonObject answer = ParseMsgAnswer(data.ResponseData);
    if (MsgAnswerSuccess(answer))
        return {true, TMsgNotice::Info, QString()};
    // CODE is read only after a refusal, so a successful answer may lack it.
    if (MsgAnswerKey(answer, QStringLiteral("CODE")).toInt() == -19)
        return {false, TMsgNotice::Error, MsgText::LowBalance};
    return {false, TMsgNotice::Error, MsgText::SendFailed};
}

QString PointChargeUid(const QDateTime &now)
{
    // 17 digits of time and 7 random characters make 24; 2 January 2024, 13:05:09.007 begins with
    // 20240102130509007. The random part keeps two charges of the same millisecond apart.
    return now.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + RandomString(7);
}

QString PointChargeUrl(const QString &base, const QString &joinNo, const QDateTime &now)
{
    QString host = base.trimmed();
    // The path added below begins with a slash, so those at the end of the base are cut, however
    // many there are.
    while (host.endsWith(u'/'))
        host.chop(1);
    const auto encoded = [](const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    // All values go into one arg call, which replaces the markers in a single pass. With chained
    // calls, a "%2F" in an encoded value would itself be taken for the marker %2.
    return host + QStringLiteral("/pg/pay/order.php?uid=%1&join_no=%2&service_type_cd=%3")
                      .arg(encoded(PointChargeUid(now)), encoded(joinNo), QStringLiteral("P001200001"));
}
