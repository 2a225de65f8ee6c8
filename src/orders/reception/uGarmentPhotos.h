#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

class QImage;

// The up to three photos of a garment (stains, damage). Each is kept as JPEG bytes; between
// screens and in the database a photo travels as the upper-case hex text of those bytes.
class TPhotoSlots
{
public:
    static constexpr int kSlots = 3;

    bool IsFilled(int slot) const;
    QByteArray Jpeg(int slot) const;
    // Bytes that are no JPEG picture leave the slot as it was; false then.
    bool Assign(int slot, const QByteArray &jpeg);
    void Clear(int slot);
    // The first empty slot, -1 when all three hold a photo.
    int FirstEmpty() const;
    int Count() const;
    // The later photos move up one slot; the last slot empties.
    void Delete(int slot);

    // Every text that is not blank is shown in its slot (a gap stays a gap); a text that is not
    // hex or not a JPEG leaves its slot empty and is reported in `failed`.
    void SetTexts(const QStringList &texts, QStringList *failed = nullptr);
    // The hex texts of the filled slots, in slot order.
    QStringList Texts() const;

private:
    std::array<QByteArray, kSlots> m_jpeg;
};

// The JPEG of a picture with the default settings; empty when it cannot be written.
QByteArray JpegBytes(const QImage &image);
// Whether the bytes decode as a JPEG picture.
bool IsJpeg(const QByteArray &bytes);

// Shop data made safe as part of a file name: path separators, "..", control characters and
// the characters file systems refuse become "_".
QString CleanFileNamePart(const QString &text);
// The name proposed for saving a photo: "<customer>_<yyyyMMddhhmmsszzz>.jpg".
QString PhotoFileName(const QString &customerName, const QDateTime &now);
// The chosen file name with ".jpg" appended unless it already ends so (in any case).
QString WithJpgSuffix(const QString &fileName);
