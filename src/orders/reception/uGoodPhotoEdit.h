#pragma once

#include "uikit/uVoDialog.h"

#include <QImage>

class TVoStaticText;

// The picture the problem area is drawn on: shown whole inside 640 x 480, a press puts the pen
// down, moving with the button held draws 3 px red lines on the picture itself.
class TPhotoCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit TPhotoCanvas(QWidget *parent = nullptr);
    void SetImage(const QImage &image);
    QImage Image() const { return m_image; }
    // Where the picture is shown, in the canvas's coordinates.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool toPicture(const QPoint &at, QPointF &point) const;

    QImage m_image;
    QPointF m_pen;
    bool m_penDown = false;
};

// "이미지 편집": one photo on which the clerk marks the problem area freehand. "편집완료" keeps the
// drawing, "닫기" discards it; there is no undo.
class TfGoodPhotoEdit : public TVoDialog
{
    Q_OBJECT
public:
    TfGoodPhotoEdit();
    ~TfGoodPhotoEdit() override;

    // Bytes that are no JPEG picture are refused with a message.
    void SetData(int ImageSeq, const QByteArray &jpeg);
    // The edited picture as JPEG.
    QByteArray GetImage() const;

    TVoStaticText *lblHint;
    TPhotoCanvas *ImageEnView1;
    TVoButton *btnOk, *btnClose;

protected:
    void PlaceFrame() override;

private:
    int AImageSeq = 0;
};

extern TfGoodPhotoEdit *fGoodPhotoEdit;
