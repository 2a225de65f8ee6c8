/*
 * Lets the user draw red strokes on a photo with the mouse and returns the result as JPEG. SetData
 * decodes the bytes and gives the picture to the canvas, which shows it scaled but draws each
 * stroke into the picture itself. GetImage encodes that picture again, so it must be read after a
 * successful SetData, and the strokes become a permanent part of the photo.
 */
#include "uGoodPhotoEdit.h"

#include "uGarmentPhotos.h"
#include "uReceptionLook.h"

#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QMouseEvent>
#include <QPainter>

TfGoodPhotoEdit *fGoodPhotoEdit = nullptr;

using namespace ReceptionLook;

namespace {
constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 480;
} // namespace

TPhotoCanvas::TPhotoCanvas(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(kCanvasWidth, kCanvasHeight);
    setCursor(Qt::CrossCursor);
}

void TPhotoCanvas::SetImage(const QImage &image)
{
    // QPainter cannot draw on every image format, an indexed one for example, so the picture is
    // brought to a 32-bit format before mouseMoveEvent paints on it.
    m_image = image.convertToFormat(QImage::Format_RGB32);
    // A stroke begun on the previous picture must not continue on the new one.
    m_penDown = false;
    update();
}

QRect TPhotoCanvas::PictureRect() const
{
    if (m_image.isNull())
        return QRect();
    // The largest size that fits the canvas with the proportions kept, centred. Painting and mouse
    // mapping both use this rectangle, so strokes land where the pointer is.
    const QSize shown = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

bool TPhotoCanvas::toPicture(const QPoint &at, QPointF &point) const
{
    const QRect shown = PictureRect();
    if (!shown.contains(at))
        return false;
    // Maps the middle of the canvas pixel to picture coordinates. For a picture 1280 wide shown
    // 640 wide from the left edge, x = 100 becomes 100.5 * 1280 / 640 = 201. Outside the picture
    // the function returns false and leaves point unchanged.
    point = QPointF((at.x() - shown.left() + 0.5) * m_image.width() / shown.width(),
                    (at.y() - shown.top() + 0.5) * m_image.height() / shown.height());
    return true;
}

void TPhotoCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x46, 0x46, 0x46));
    if (!m_image.isNull())
        painter.drawImage(PictureRect(), m_image);
}

void TPhotoCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A press beside the picture leaves the pen up, so dragging from there into the picture draws
    // nothing.
    m_penDown = toPicture(event->position().toPoint(), m_pen);
}

void TPhotoCanvas::mouseMoveEvent(QMouseEvent *event)
{
    QPointF point;
    // While the pointer is outside the picture m_pen keeps the last point inside, so on return
    // with the button held a straight line joins the two points.
    if ((event->buttons() & Qt::LeftButton) && m_penDown && toPicture(event->position().toPoint(), point)) {
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The width is in picture pixels: on a photo shown at half size the line looks about 1.5
        // pixels wide.
        painter.setPen(QPen(Qt::red, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(m_pen, point);
        m_pen = point;
    }
    update();
}

TfGoodPhotoEdit::TfGoodPhotoEdit()
    : TVoDialog(QStringLiteral("fGoodPhotoEdit"), QStringLiteral("이미지 편집"))
{
    fGoodPhotoEdit = this;
    StyleDialog(this, QStringLiteral("이미지 편집"));
    lblHint = new TVoStaticText(pClient, QStringLiteral("▼ 문제부위를 마우스로 그려보세요 ▼"));
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setFont(TextFont(QStringLiteral("맑은 고딕"), LabelPoints(), true));
    lblHint->SetColor(0xFFFFFF);
    lblHint->SetFontColor(kAccentColor);
    lblHint->SetAlignment(taCenter);
    ImageEnView1 = new TPhotoCanvas(pClient);
    ImageEnView1->setObjectName(QStringLiteral("ImageEnView1"));
    btnOk = DialogButton(pBottom, QStringLiteral("btnOk"), QStringLiteral("편집완료"), kOkFace);
    btnClose = DialogButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("닫기"), kCloseFace);
    btnOk->OnClick = [this](TVoButton *) { CloseWith(mrOk); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    setResult(mrCancel);
    const int side = ScaleWidth(10);
    // The canvas has a fixed size in pixels, so only the margins and the hint strip follow the
    // screen scale. The strip's height must match the canvas position in PlaceFrame.
    setFixedSize(side + kCanvasWidth + side, pTitle->height() + ScaleHeight(35) + kCanvasHeight + 10 + pBottom->height());
    PlaceFrame();
}

TfGoodPhotoEdit::~TfGoodPhotoEdit()
{
    if (fGoodPhotoEdit == this)
        fGoodPhotoEdit = nullptr;
}

void TfGoodPhotoEdit::SetData(int ImageSeq, const QByteArray &jpeg)
{
    AImageSeq = ImageSeq;
    // Bytes that are no JPEG and bytes that fail to decode both give a null image, so one test
    // handles both.
    const QImage image = IsJpeg(jpeg) ? QImage::fromData(jpeg, "JPG") : QImage();
    if (image.isNull()) {
        const QString text = QStringLiteral("편집을 요청하신 데이터가 이미지 형식이 아니거나 잘못된 데이터입니다.");
        WriteLog(text, QStringLiteral("TfGoodPhotoEdit"), QStringLiteral("SetData"));
        ShowMessage(text, 1);
        return;
    }
    ImageEnView1->SetImage(image);
}

QByteArray TfGoodPhotoEdit::GetImage() const
{
    // Encodes the picture at its own resolution, not at the size shown. JPEG is lossy, so every
    // completed edit compresses the photo once more.
    return JpegBytes(ImageEnView1->Image());
}

void TfGoodPhotoEdit::PlaceFrame()
{
    LayoutFrame(pTitle->height(), pBottom->height());
    PlaceBarButtons(this, {btnClose, btnOk});
    const int side = ScaleWidth(10);
    lblHint->setGeometry(side, 0, pClient->width() - 2 * side, ScaleHeight(35));
    ImageEnView1->move(side, ScaleHeight(35));
}
