/*
 * Small helpers that do not depend on one another's state: shortening and random texts, amounts,
 * hex and Base64 conversion, colours, result messages and checks on digits and names. Hex output
 * runs through BytesToHex and is upper case throughout. Functions that take a stream read it from
 * its start, wherever it stood, and leave it at its end.
 */
#include "uFunctionText.h"

#include "uCp949.h"
#include "uTolviaError.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <QRandomGenerator>

namespace {

QByteArray wholeStream(QIODevice &stream)
{
    // Goes back to the start first, so that a stream just written to, which stands at its end, is
    // not read as empty.
    stream.seek(0);
    return stream.readAll();
}

} // namespace

QVariant IfNull(const QVariant &value, const QVariant &def)
{
    return value.isNull() ? def : value;
}

QVariant IfThenVariant(bool flag, const QVariant &a, const QVariant &b)
{
    return flag ? a : b;
}

QString EllipsisText(const QString &text, int n)
{
    if (text.size() < n)
        return text;
    // The three dots count towards n: "abcdefghij" with n = 8 becomes "abcde...". For n below 3
    // the dots alone remain.
    return text.left(qMax(0, n - 3)) + QStringLiteral("...");
}

QString RandomString(int n)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString text;
    text.reserve(qMax(0, n));
    // bounded leaves out its upper limit, so the index stays inside letters. A length of zero or
    // less gives an empty text.
    for (int i = 0; i < n; ++i)
        text += letters[QRandomGenerator::global()->bounded(int(letters.size()))];
    return text;
}

QString FormatAmount(qint64 amount)
{
    const bool negative = amount < 0;
    QString digits = QString::number(negative ? -amount : amount);
    // Commas go in from the right, so the positions still to come do not shift: 1234567 becomes
    // "1234,567" at 4 and "1,234,567" at 1. The sign is kept apart, as it would count as a digit
    // and give "-,123,456".
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return negative ? u'-' + digits : digits;
}

QString BytesToHex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString StreamToHex(QIODevice &stream)
{
    return BytesToHex(wholeStream(stream));
}

QByteArray HexToBytes(const QString &hex)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    // Takes whole pairs only; a single digit left at the end is not read.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        bool ok = false;
        const QString pair = hex.mid(i, 2);
        const uint value = pair.toUInt(&ok, 16);
        // toUInt also accepts blanks around a number and a sign before it, so " A" and "+A" would
        // pass as one byte without these extra tests.
        if (!ok || pair.trimmed().size() != 2 || pair.startsWith(u'+') || pair.startsWith(u'-'))
            throw TolviaError(QStringLiteral("'%1' is not a valid hex value").arg(pair));
        bytes.append(char(value));
    }
    return bytes;
}

std::unique_ptr<QBuffer> HexToStream(const QString &hex)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(HexToBytes(hex));
    buffer->open(QIODevice::ReadWrite);
    // The buffer is handed over standing at its end, so a caller that reads it directly has to
    // seek to the start first.
    buffer->seek(buffer->size());
    return buffer;
}

QByteArray EncodeBase64Bytes(const QByteArray &bytes)
{
    return bytes.toBase64();
}

QByteArray DecodeBase64Bytes(const QByteArray &base64)
{
    // Qt's default decoding skips characters outside the Base64 alphabet, so line breaks in the
    // input do no harm and bad input raises nothing.
    return QByteArray::fromBase64(base64);
}

QString DecodeBase64String(const QString &base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64.toUtf8()));
}

QString StreamToBase64(QIODevice &stream)
{
    return QString::fromLatin1(wholeStream(stream).toBase64());
}

QString StringToMD5(const QString &text)
{
    return BytesToHex(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5));
}

QString ColorToHex(int color)
{
    // The cast keeps a negative colour at eight digits, and the last six drop the top byte: -1
    // gives "FFFFFFFF" and then "FFFFFF".
    return QStringLiteral("%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper().right(6);
}

// Exchanges the first and third byte of a six-digit colour: "112233" becomes "332211", and a
// second call restores it.
QString SwapColorHex(const QString &hex)
{
    return hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}

QString GetBizResultMessage(int code)
{
    QString text;
    switch (code) {
    case 200: text = QStringLiteral("서버로 요청 성공함 [%1]"); break;
    case 301: text = QStringLiteral("다른 위치에서 로그인 [%1]"); break;
    case 401: text = QStringLiteral("미등록 아이디로 로그인. [%1]"); break;
    case 402: text = QStringLiteral("비밀번호 오류 횟수 초과(5회 제한). [%1]"); break;
    case 403: text = QStringLiteral("임시비밀번호 로그인. [%1]"); break;
    case 404: text = QStringLiteral("임시비밀번호 설정. [%1]"); break;
    case 405: text = QStringLiteral("비밀번호 오류. [%1]"); break;
    case 407: text = QStringLiteral("접속 IP 오류. [%1]"); break;
    case 408: text = QStringLiteral("미등록 PC. [%1]"); break;
    case 500: text = QStringLiteral("기타(HTTPS/HTTP 요청 실패) [%1]"); break;
    case 1000: text = QStringLiteral("이미 로그인 중 [%1]"); break;
    case 1001: text = QStringLiteral("서버 타입 에러 [%1]"); break;
    case 1502: text = QStringLiteral("협정 만료일이 지났음 [%1]"); break;
    case 1503: text = QStringLiteral("인증키 유효기간이 지났음 [%1]"); break;
    case 1504: text = QStringLiteral("인증키 비활성 [%1]"); break;
    case 1505: text = QStringLiteral("인증키 타입이 틀릴 경우 [%1]"); break;
    case 1506: text = QStringLiteral("개발 서버이나 상용 인증키, 상용 Flag일 경우 [%1]"); break;
    case 1507: text = QStringLiteral("상용 서버이나 개발 인증키, 개발 Flag일 경우 [%1]"); break;
    case 1600:
    case 1601: text = QStringLiteral("네트웍 요청 에러 [%1]"); break;
    case 1700: text = QStringLiteral("API 환경 정보 얻지 못함(실행되는 경로) [%1]"); break;
    case 1701: text = QStringLiteral("KTA_API.dat / KTD_API.dat등의 data 파일 초기화 에러 [%1]"); break;
    case 1702: text = QStringLiteral("PC 메모리 부족(API 생성 에러) [%1]"); break;
    default: text = QStringLiteral("알수없는 오류 [%1]"); break;
    }
    // Each text above needs its %1, since the number is filled in here for all of them; it also
    // tells apart codes that share a text, such as 1600 and 1601, and names an unknown one.
    return text.arg(code);
}

// The range must lie inside the text, and count must stay small enough for an int, which nine
// digits are. From "20240315" at 4 with count 2 comes 3; -1 marks a character other than 0-9 and
// cannot be mistaken for a value.
int DecimalDigitsAt(const QString &text, qsizetype at, qsizetype count)
{
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

bool IsBareImageName(const QString &name)
{
    // Refuses both kinds of separator, two dots in a row anywhere ("a..b.png" too) and a zero
    // character, which a QString can hold but a C file name ends at.
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QLatin1String("..")) && !name.contains(QChar(0));
}
