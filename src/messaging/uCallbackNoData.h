#pragma once

#include "uMsgServiceData.h"

#include <QString>
#include <QStringList>

// The certification of the shop's sender number with the message service: a code is asked for
// the number, the code the user types is checked, and the certified number becomes the one in
// use.

inline const QStringList kLandlinePrefixes{
    QStringLiteral("02"),  QStringLiteral("031"), QStringLiteral("032"), QStringLiteral("033"), QStringLiteral("041"),
    QStringLiteral("042"), QStringLiteral("043"), QStringLiteral("044"), QStringLiteral("051"), QStringLiteral("052"),
    QStringLiteral("053"), QStringLiteral("054"), QStringLiteral("055"), QStringLiteral("061"), QStringLiteral("062"),
    QStringLiteral("063"), QStringLiteral("064"), QStringLiteral("070")};
inline const QStringList kMobilePrefixes{QStringLiteral("010"), QStringLiteral("011"), QStringLiteral("016"),
                                         QStringLiteral("017"), QStringLiteral("018"), QStringLiteral("019")};

// "V" for a landline, "S" for a mobile number.
QString CertAuthType(bool mobile);
// A fresh request identifier: 10 letters or digits in upper case.
QString NewCertUid();
QString CertRequestBody(const QString &joinNo, const QString &phone, bool mobile, const QString &uid);
// The administrator of the chain is a setting of the installation ([message] chain_admin_id and
// chain_admin_password).
QString CertCheckBody(const QString &joinNo, const QString &phone, bool mobile, const QString &uid, const QString &code,
                      const QString &adminId, const QString &adminPassword);

namespace MsgText {
inline const QString CertNumberFormat = QStringLiteral(
    "잘못된 발신번호 형식입니다.\n등록하실 발신번호를 정확하게 입력하시기 바랍니다.");
inline const QString CertSent = QStringLiteral("인증번호를 확인 후 입력해 주시기 바랍니다.");
inline const QString CertSendFailed = QStringLiteral(
    "인증코드 전송중 오류입니다.\n동일한 오류가 계속해서 발생하면 고객센터에 문의해주시기 바랍니다.");
inline const QString CertCodeMissing = QStringLiteral("인증번호 입력 오류입니다.\n인증번호를 입력해 주시기 바랍니다.");
inline const QString CertCheckFailed = QStringLiteral(
    "인증코드 검증 오류입니다.\n동일한 오류가 계속해서 발생하면 고객센터에 문의해주시기 바랍니다.");
}

// The outcome of the code request: success when RESULT is success and RETURN_DATA not empty.
TMsgOutcome CertRequestOutcome(const THttpData &data);
// The outcome of the check of the code for the number that was sent: success only when the
// service certified a number of the same digits, which `certified` then receives.
TMsgOutcome CertCheckOutcome(const THttpData &data, const QString &sentDigits, QString &certified);

// The number in use (Status 0) as it is stored; empty when there is none.
QString SelectCallbackNo();
// Makes the number the one in use: every row becomes a former number (9), then the number's row
// is made active again or inserted. One transaction; raises on failure with nothing written.
void InserCallbackNo(const QString &callbackNo, const QString &userId);
