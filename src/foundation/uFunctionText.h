#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>

class QIODevice;

// Small text and encoding helpers of the counter. None touches the database; all are safe on
// any thread.

QVariant IfNull(const QVariant &value, const QVariant &def);
QVariant IfThenVariant(bool flag, const QVariant &a, const QVariant &b);
// An amount as the slips and messages show it: "#,##0".
QString FormatAmount(qint64 amount);
// The text when shorter than n characters, else its first n - 3 followed by "...".
QString EllipsisText(const QString &text, int n);
// n characters of a-z, A-Z and 0-9.
QString RandomString(int n);

// The number written by `count` decimal digits from `at` (the caller knows they are there); -1
// when any of them is no digit 0-9.
int DecimalDigitsAt(const QString &text, qsizetype at, qsizetype count);

// Two upper-case hex digits per byte.
QString BytesToHex(const QByteArray &bytes);
// The whole stream from its start.
QString StreamToHex(QIODevice &stream);
// Each pair of characters read as one byte; a pair that is not hex raises TolviaError.
QByteArray HexToBytes(const QString &hex);
// A buffer holding those bytes, open, its position at the end.
std::unique_ptr<QBuffer> HexToStream(const QString &hex);

QByteArray EncodeBase64Bytes(const QByteArray &bytes);
QByteArray DecodeBase64Bytes(const QByteArray &base64);
// Base64 of UTF-8 text, read back as text.
QString DecodeBase64String(const QString &base64);
// The whole stream from its start, as one line of Base64.
QString StreamToBase64(QIODevice &stream);
// The password digest: MD5 of the text's UTF-8 bytes as 32 upper-case hex digits.
QString StringToMD5(const QString &text);

// The last 6 of the colour's 8 hex digits (BBGGRR as the shop's data holds colours).
QString ColorToHex(int color);
// RRGGBB to BBGGRR and back.
QString SwapColorHex(const QString &hex);
// A picture name as the images folder may hold it: empty, or a bare file name (no separator, no
// "..", no NUL); any other names a path and keeps no picture.
bool IsBareImageName(const QString &name);

// The text of a result code of the telecom caller-ID control's login.
QString GetBizResultMessage(int code);
