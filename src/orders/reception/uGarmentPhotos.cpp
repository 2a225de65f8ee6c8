/*
 * Keeps a garment's photos as JPEG bytes in a fixed row of slots and turns them into hex text and
 * back. An empty byte array is the only mark of a free slot. New bytes enter through Assign, which
 * has IsJpeg decode them first, and Delete merely shifts bytes already accepted. The free
 * functions encode an image and build the file name for saving one.
 */
#include "uGarmentPhotos.h"

#include "foundation/uFunctionText.h"

#include <QBuffer>
#include <QImage>

bool TPhotoSlots::IsFilled(int slot) const
{
    return slot >= 0 && slot < kSlots && !m_jpeg[size_t(slot)].isEmpty();
}

QByteArray TPhotoSlots::Jpeg(int slot) const
{
    return slot >= 0 && slot < kSlots ? m_jpeg[size_t(slot)] : QByteArray();
}

bool TPhotoSlots::Assign(int slot, const QByteArray &jpeg)
{
    if (slot < 0 || slot >= kSlots || !IsJpeg(jpeg))
        return false;
    m_jpeg[size_t(slot)] = jpeg;
    return true;
}

void TPhotoSlots::Clear(int slot)
{
    if (slot >= 0 && slot < kSlots)
        m_jpeg[size_t(slot)].clear();
}

int TPhotoSlots::FirstEmpty() const
{
    for (int slot = 0; slot < kSlots; ++slot)
        if (!IsFilled(slot))
            return slot;
    return -1;
}

int TPhotoSlots::Count() const
{
    int count = 0;
    for (int slot = 0; slot < kSlots; ++slot)
        count += IsFilled(slot);
    return count;
}

void TPhotoSlots::Delete(int slot)
{
    if (slot < 0 || slot >= kSlots)
        return;
    for (int i = slot; i + 1 < kSlots; ++i)
        m_jpeg[size_t(i)] = m_jpeg[size_t(i + 1)];
    // The loop copies, so the last photo would otherwise stand twice: A, B, C with slot 0 deleted
    // is B, C, C until this clear.
    m_jpeg[kSlots - 1].clear();
}

void TPhotoSlots::SetTexts(const QStringList &texts, QStringList *failed)
{
    for (int slot = 0; slot < kSlots && slot < texts.size(); ++slot) {
        const QString text = texts.at(slot).trimmed();
        if (text.isEmpty())
            continue;
        QByteArray bytes;
        try {
            bytes = HexToBytes(text);
        } catch (const std::exception &) {
            // Text that is not hex becomes empty bytes, which Assign refuses, so it is reported
            // the same way as bytes that are no JPEG.
            bytes.clear();
        }
        if (!Assign(slot, bytes) && failed)
            failed->append(QStringLiteral("slot %1").arg(slot + 1));
    }
}

QStringList TPhotoSlots::Texts() const
{
    QStringList texts;
    // Gaps are not written: photos in slots 0 and 2 give two texts, which SetTexts would put into
    // slots 0 and 1.
    for (int slot = 0; slot < kSlots; ++slot)
        if (IsFilled(slot))
            texts << BytesToHex(m_jpeg[size_t(slot)]);
    return texts;
}

QByteArray JpegBytes(const QImage &image)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "JPG") ? bytes : QByteArray();
}

bool IsJpeg(const QByteArray &bytes)
{
    // The two leading bytes are compared first to spare a decode for data that is plainly
    // something else.
    return bytes.startsWith("\xFF\xD8") && !QImage::fromData(bytes, "JPG").isNull();
}

QString CleanFileNamePart(const QString &text)
{
    QString clean = text;
    // Replaced as a pair, so "a..b" becomes "a_b" while a single dot stays.
    clean.replace(QStringLiteral(".."), QStringLiteral("_"));
    for (QChar &c : clean)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    return clean;
}

QString PhotoFileName(const QString &customerName, const QDateTime &now)
{
    // Both values go in with one arg call, so a "%2" inside the customer's name is not taken for a
    // placeholder.
    return QStringLiteral("%1_%2.jpg").arg(CleanFileNamePart(customerName), now.toString(QStringLiteral("yyyyMMddhhmmsszzz")));
}

QString WithJpgSuffix(const QString &fileName)
{
    // Lower case serves the comparison only: "A.JPG" comes back unchanged, "A.png" becomes
    // "A.png.jpg".
    return fileName.toLower().endsWith(QLatin1String(".jpg")) ? fileName : fileName + QStringLiteral(".jpg");
}
