/*
 * Builds the JSON bodies that ask for and check a sender number's code, turns the service's
 * answers into outcomes with a text for the user, and reads or replaces the number in use in the
 * message configuration table. Both bodies start from one object builder, so a check carries the
 * same four leading fields as its request. Nothing is kept between calls: the caller holds the
 * identifier and the digits it sent, and passes them in again for the check.
 */
#include "uCallbackNoData.h"

#include "foundation/uDBConnection.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWriteTransaction.h"
#include "routines/uFunctionDate.h"
#include "routines/uFunctionMessage.h"
#include "foundation/uFunctionText.h"
#include "tables/master/uMsgConfigTable.h"

namespace {

// Gives {"DATA":[{...}]}. The object is JSON text already, so it goes in through raw; as a text
// field it would become a quoted string.
QString dataBody(const TOrderedJson &object)
{
    return TOrderedJson().raw(QStringLiteral("DATA"), JsonArrayText({object.json()})).json();
}

TOrderedJson certObject(const QString &joinNo, const QString &phone, bool mobile, const QString &uid)
{
    TOrderedJson object;
    object.text(QStringLiteral("JOIN_NO"), joinNo)
        .text(QStringLiteral("PHONE_NUMBER"), phone)
        .text(QStringLiteral("AUTH_TYPE"), CertAuthType(mobile))
        .text(QStringLiteral("UID"), uid);
    return object;
}

// The join number, id and password carry values; the other fields are sent as empty strings rather
// than left out.
QString adminObject(const QString &joinNo, const QString &adminId, const QString &adminPassword)
{
    return TOrderedJson()
        .text(QStringLiteral("CHAIN_ADMIN_CHG_DATE"), QString())
        .text(QStringLiteral("CHAIN_ADMIN_NAME"), QString())
        .text(QStringLiteral("CHAIN_ADMIN_ID"), adminId)
        .text(QStringLiteral("CHAIN_ADMIN_CHG_ID"), QString())
        .text(QStringLiteral("CHAIN_ADMIN_REG_ID"), QString())
        .text(QStringLiteral("CHAIN_ADMIN_LEVEL"), QString())
        .text(QStringLiteral("JOIN_NO"), joinNo)
        .text(QStringLiteral("CHAIN_ADMIN_PW"), adminPassword)
        .text(QStringLiteral("CHAIN_ADMIN_REG_DT"), QString())
        .text(QStringLiteral("CHAIN_ADMIN_USE_YN"), QString())
        .text(QStringLiteral("CHAIN_ADMIN_UPLOAD_YN"), QString())
        .text(QStringLiteral("CHAIN_ADMIN_REG_DATE"), QString())
        .json();
}

// Keeps ASCII 0 to 9, so "010-1234-5678" gives "01012345678"; QChar::isDigit would also let digits
// of other scripts through.
QString onlyDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

} // namespace

QString CertAuthType(bool mobile)
{
    return mobile ? QStringLiteral("S") : QStringLiteral("V");
}

QString NewCertUid()
{
    return RandomString(10).toUpper();
}

QString CertRequestBody(const QString &joinNo, const QString &phone, bool mobile, const QString &uid)
{
    return dataBody(certObject(joinNo, phone, mobile, uid));
}

QString CertCheckBody(const QString &joinNo, const QString &phone, bool mobile, const QString &uid, const QString &code,
                      const QString &adminId, const QString &adminPassword)
{
    // One serialised array serves both administrator fields, so the two cannot differ.
    const QString admin = JsonArrayText({adminObject(joinNo, adminId, adminPassword)});
    TOrderedJson object = certObject(joinNo, phone, mobile, uid);
    object.text(QStringLiteral("AUTH_ONETIME_KEY"), code)
        .raw(QStringLiteral("LOGIN_CHAIN_ADMIN"), admin)
        .raw(QStringLiteral("SELECT_CHAIN_ADMIN"), admin);
    return dataBody(object);
}

TMsgOutcome CertRequestOutcome(const THttpData &data)
{
    // A transport error is reported with its own text before the body is read. A success answer
    // with an empty RETURN_DATA still ends as CertSendFailed.
    if (data.Error)
        return {false, TMsgNotice::Error, data.ErrorMessage};
    const QJsonObject answer = ParseMsgAnswer(data.ResponseData);
    if (MsgAnswerSuccess(answer) && !answer.value(QStringLiteral("RETURN_DATA")).toArray().isEmpty())
        return {true, TMsgNotice::Info, MsgText::CertSent};
    return {false, TMsgNotice::Error, MsgText::CertSendFailed};
}

TMsgOutcome CertCheckOutcome(const THttpData &data, const QString &sentDigits, QString &certified)
{
    // Cleared first, so a failed check leaves no earlier number in the caller's variable.
    certified.clear();
    if (data.Error)
        return {false, TMsgNotice::Error, data.ErrorMessage};
    const QJsonObject answer = ParseMsgAnswer(data.ResponseData);
    const QJsonArray returned = answer.value(QStringLiteral("RETURN_DATA")).toArray();
    if (!MsgAnswerSuccess(answer) || returned.isEmpty())
        return {false, TMsgNotice::Error, MsgText::CertCheckFailed};
    // The first returned entry decides. sentDigits must be bare digits already, as just the
    // service's number is stripped: a returned "010-1234-5678" matches a sent "01012345678". The
    // test for empty sentDigits keeps an answer without a number from matching as empty against
    // empty.
    const QString peer = MsgAnswerKey(returned.at(0).toObject(), QStringLiteral("PHONE_NUMBER")).toString();
    // Only the number that was certified here may become the sender of the shop's messages.
    if (sentDigits.isEmpty() || onlyDigits(peer) != sentDigits)
        return {false, TMsgNotice::Error, MsgText::CertCheckFailed};
    certified = sentDigits;
    return {true, TMsgNotice::Info, QString()};
}

QString SelectCallbackNo()
{
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList rows = TMsgConfigTable::Select(connection, {{QStringLiteral("Status"), 0}});
    return rows.isEmpty() ? QString() : rows.first().GetStringDef(QStringLiteral("Callback_No"), QString());
}

void InserCallbackNo(const QString &callbackNo, const QString &userId)
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        // Retiring comes before activating; the other way round, the new number would be set to 9
        // with the rest.
        TDBHashMap former{{QStringLiteral("Status"), 9}, {QStringLiteral("Modify_Id"), userId},
                          {QStringLiteral("Modify_Time"), NowToString()}};
        TMsgConfigTable::Update(connection, former);
        const TDBHashMap key{{QStringLiteral("Callback_No"), callbackNo}};
        TDBHashMap active{{QStringLiteral("Status"), 0}, {QStringLiteral("Callback_No"), callbackNo},
                          {QStringLiteral("Modify_Id"), userId}};
        // A number registered before still has its row and is switched back to 0; inserting it
        // again would leave two rows for one number.
        if (TMsgConfigTable::Select(connection, key).isEmpty())
            TMsgConfigTable::Insert(connection, active);
        else
            TMsgConfigTable::Update(connection, active);
        return true;
    });
}
