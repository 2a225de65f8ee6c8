#pragma once

#include "uGarmentPhotos.h"
#include "uikit/uVoDialog.h"

#include <QStringList>

#include <array>
#include <memory>

class QLabel;
class TCameraSource;
class TVoStaticText;

// The live camera picture of the photo dialog, or, without a camera, why there is none.
class TCameraView : public QWidget
{
    Q_OBJECT
public:
    explicit TCameraView(QWidget *parent = nullptr);
    void SetFrame(const QImage &frame);
    void SetMessage(const QString &text);
    QString Message() const { return m_message; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_frame;
    QString m_message;
};

// The photos of one garment: the camera view with its capture button, and three slots, each
// with "편집/보기", "삭제" and a save-to-file mark. "저장완료" keeps them; "저장 후 문자보내기" also
// sends the customer the photo message.
class TfGoodPhoto : public TVoDialog
{
    Q_OBJECT
public:
    TfGoodPhoto();
    ~TfGoodPhoto() override;

    // Every text that is not blank is shown in its slot.
    void SetImage(int CustomerId, const QString &CustomerName, const QString &ImageData01, const QString &ImageData02,
                  const QString &ImageData03);
    // JPEG bytes per slot (empty: none); the customer name is cleared, the id kept.
    void SetImage(const std::array<QByteArray, TPhotoSlots::kSlots> &streams);
    // The hex texts of the filled slots, in slot order.
    QStringList GetImage() const;
    // The JPEG bytes of each filled slot into its stream; the number of filled slots.
    int GetImage(std::array<QByteArray, TPhotoSlots::kSlots> &streams) const;

    const TPhotoSlots &Photos() const { return APhotos; }
    TCameraSource *Camera() const { return ACamera.get(); }

    void ImageCapture();
    void ImageDelete(int slot);
    void ImageView(int slot);
    // Asks for the file (the customer's name and the time proposed) and writes the slot's photo.
    void FileSave(int slot);

    TVoShapePanel *pCameraTitle, *pPhotoTitle;
    TCameraView *ImageEnVideoView1;
    TVoButton *btnCapture;
    std::array<TVoShapePanel *, TPhotoSlots::kSlots> spImageMain{};
    std::array<QLabel *, TPhotoSlots::kSlots> imgImage{};
    std::array<TVoButton *, TPhotoSlots::kSlots> btnImageView{};
    std::array<TVoButton *, TPhotoSlots::kSlots> btnImageDel{};
    std::array<TVoStaticText *, TPhotoSlots::kSlots> lblFileSave{};
    TVoButton *btnSendSave, *btnSave;

protected:
    void FirstShow() override;
    void PlaceFrame() override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void StartCamera();
    void CameraUnavailable(const QString &text);
    void AssignImage(int slot, const QByteArray &jpeg);
    void RefreshImage();
    void btnSendSaveClick();

    TPhotoSlots APhotos;
    std::unique_ptr<TCameraSource> ACamera;
    int ACustomerId = 0;
    QString ACustomerName;
    bool ARun = false;
};

extern TfGoodPhoto *fGoodPhoto;

// Opens the photos of a garment line (the line's three photo texts); on mrOk `photoTexts` holds
// the texts of the filled slots in slot order (the line's photo 1, 2, 3; a missing one is Null).
int ShowGoodPhoto(int customerId, const QString &customerName, QStringList &photoTexts);
