/*
 * Shows a live camera picture beside three photo slots, and lets the user capture, edit, delete,
 * save to a file and send the photos. Photos enter through SetImage, ImageCapture or the edit
 * dialog and are kept in APhotos; RefreshImage then redraws the slots from it. The camera starts
 * shortly after FirstShow and is stopped in done and in the destructor. ShowGoodPhoto loads the
 * texts before it runs the dialog and takes the filled slots back on mrOk, with which both bottom
 * buttons close.
 */
#include "uGoodPhoto.h"

#include "uCameraSource.h"
#include "uGoodPhotoEdit.h"
#include "uReceptionLook.h"

#include "foundation/uClock.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"
#include "routines/uFunctionMessage.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTimer>

TfGoodPhoto *fGoodPhoto = nullptr;

using namespace ReceptionLook;

namespace {

const QString kUnit = QStringLiteral("TfGoodPhoto");
constexpr QChar kGlyphCamera = QChar(0xF030);
constexpr QChar kGlyphSave = QChar(0xF0C7);

} // namespace

TCameraView::TCameraView(QWidget *parent)
    : QWidget(parent)
{
    // Tells Qt not to erase the background before painting. This holds only while paintEvent
    // covers the whole widget, as its black fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCameraView::SetFrame(const QImage &frame)
{
    m_frame = frame;
    update();
}

void TCameraView::SetMessage(const QString &text)
{
    m_message = text;
    update();
}

void TCameraView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // A message takes precedence over the picture: while one is set, frames are still stored by
    // SetFrame but not painted.
    if (!m_message.isEmpty()) {
        painter.setPen(Qt::white);
        painter.setFont(TextFont(QStringLiteral("맑은 고딕"), LabelPoints(), true));
        // Message texts mark a line break with a backslash followed by the letter n, two
        // characters that have to become a real newline before drawing.
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, QString(m_message).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
        return;
    }
    if (!m_frame.isNull()) {
        // Fits the frame into the view with its proportions kept and centres it on the black. A
        // frame of 640 by 480 in a view of 600 by 600 is drawn as 600 by 450, with 75 pixels free
        // above and below.
        const QSize shown = m_frame.size().scaled(size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown), m_frame);
    }
}

TfGoodPhoto::TfGoodPhoto()
    : TVoDialog(QStringLiteral("fGoodPhoto"), QStringLiteral("사진촬영"))
{
    fGoodPhoto = this;
    StyleDialog(this, QStringLiteral("사진촬영"));
    pCameraTitle = ListTitle(pClient, QStringLiteral("카메라 화면"));
    pPhotoTitle = ListTitle(pClient, QStringLiteral("촬영된 사진"));
    ImageEnVideoView1 = new TCameraView(pClient);
    ImageEnVideoView1->setObjectName(QStringLiteral("ImageEnVideoView1"));
    btnCapture = DialogButton(pClient, QStringLiteral("btnCapture"), QString(kGlyphCamera), kThirdFace);
    btnCapture->setFont(IconFont(GetFontSize(24, 24, 28)));
    btnCapture->OnClick = [this](TVoButton *) { ImageCapture(); };
    // Slots count from 0 in the arrays and handlers but from 1 in object names, in the "slot"
    // property and in log texts: slot 0 owns spImageMain01.
    for (int slot = 0; slot < TPhotoSlots::kSlots; ++slot) {
        const QString n = QStringLiteral("%1").arg(slot + 1, 2, 10, QLatin1Char('0'));
        auto *panel = new TVoShapePanel(pClient);
        panel->setObjectName(QStringLiteral("spImageMain") + n);
        panel->SetColor(0xFFFFFF);
        panel->SetBorderColor(kFrameColor);
        panel->SetBorderWidth(1);
        auto *image = new QLabel(panel);
        image->setObjectName(QStringLiteral("imgImage") + n);
        image->setAlignment(Qt::AlignCenter);
        image->setStyleSheet(QStringLiteral("background: #464646"));
        image->setMouseTracking(true);
        image->installEventFilter(this);
        // The save mark is a child of the picture label, so it lies on top of the picture, is
        // positioned relative to it, and disappears with it.
        auto *save = new TVoStaticText(image, QString(kGlyphSave));
        save->setObjectName(QStringLiteral("lblFileSave") + n);
        save->setFont(IconFont(GetFontSize(20, 20, 22)));
        save->SetColor(0xFFFFFF);
        save->SetFontColor(0x68574F);
        save->SetAlignment(taCenter);
        save->setCursor(Qt::PointingHandCursor);
        save->installEventFilter(this);
        save->hide();
        auto *view = DialogButton(panel, QStringLiteral("btnImageView") + n, QStringLiteral("편집/보기"), kThirdFace);
        auto *del = DialogButton(panel, QStringLiteral("btnImageDel") + n, QStringLiteral("삭제"), kCloseFace);
        for (QObject *tagged : {static_cast<QObject *>(view), static_cast<QObject *>(del), static_cast<QObject *>(save)})
            tagged->setProperty("slot", slot + 1);
        // The slot is captured by value because the handler runs long after the loop variable is
        // gone.
        view->OnClick = [this, slot](TVoButton *) { ImageView(slot); };
        del->OnClick = [this, slot](TVoButton *) { ImageDelete(slot); };
        spImageMain[size_t(slot)] = panel;
        imgImage[size_t(slot)] = image;
        lblFileSave[size_t(slot)] = save;
        btnImageView[size_t(slot)] = view;
        btnImageDel[size_t(slot)] = del;
        panel->hide();
    }
    btnSendSave = DialogButton(pBottom, QStringLiteral("btnSendSave"), QStringLiteral("저장 후 문자보내기"), kThirdFace);
    btnSave = DialogButton(pBottom, QStringLiteral("btnSave"), QStringLiteral("저장완료"), kOkFace);
    btnSendSave->OnClick = [this](TVoButton *) { btnSendSaveClick(); };
    btnSave->OnClick = [this](TVoButton *) { CloseWith(mrOk); };
    // The result starts as cancelled, so only an explicit mrOk makes ShowGoodPhoto take over the
    // photos.
    setResult(mrCancel);
    setFixedSize(ScaleWidth(900), ScaleHeight(680));
    PlaceFrame();
}

TfGoodPhoto::~TfGoodPhoto()
{
    // Covers a dialog destroyed without going through done.
    if (ACamera)
        ACamera->Stop();
    if (fGoodPhoto == this)
        fGoodPhoto = nullptr;
}

void TfGoodPhoto::SetImage(int CustomerId, const QString &CustomerName, const QString &ImageData01,
                           const QString &ImageData02, const QString &ImageData03)
{
    ACustomerId = CustomerId;
    ACustomerName = CustomerName;
    QStringList failed;
    APhotos.SetTexts({ImageData01, ImageData02, ImageData03}, &failed);
    // A text that cannot be read as a picture is only logged; the dialog still opens with the
    // others.
    for (const QString &slot : failed)
        WriteLog(QStringLiteral("The photo text of %1 is no JPEG picture").arg(slot), kUnit, QStringLiteral("AssignImage"));
    RefreshImage();
}

void TfGoodPhoto::SetImage(const std::array<QByteArray, TPhotoSlots::kSlots> &streams)
{
    // The name goes into the file name that FileSave proposes, so the name from an earlier
    // customer must not remain.
    ACustomerName.clear();
    for (int slot = 0; slot < TPhotoSlots::kSlots; ++slot)
        if (!streams[size_t(slot)].isEmpty())
            AssignImage(slot, streams[size_t(slot)]);
    RefreshImage();
}

QStringList TfGoodPhoto::GetImage() const
{
    return APhotos.Texts();
}

// Entries of empty slots are left as the caller passed them, so an array used before should be
// cleared first. The returned count tells how many slots are filled, not which ones.
int TfGoodPhoto::GetImage(std::array<QByteArray, TPhotoSlots::kSlots> &streams) const
{
    for (int slot = 0; slot < TPhotoSlots::kSlots; ++slot)
        if (APhotos.IsFilled(slot))
            streams[size_t(slot)] = APhotos.Jpeg(slot);
    return APhotos.Count();
}

void TfGoodPhoto::FirstShow()
{
    gArgs.Apply = false;
    PlaceFrame();
    // The short delay lets the event loop run first, so the dialog can appear before the camera is
    // opened. With this as the context object, the call is dropped if the dialog is destroyed
    // meanwhile.
    QTimer::singleShot(10, this, [this] { StartCamera(); });
}

// Without a camera the view says so; the photos already taken stay usable.
void TfGoodPhoto::StartCamera()
{
    // ImageCapture tests the same flag, so a click handled while the camera is still starting does
    // nothing.
    const QScopedValueRollback<bool> running(ARun, true);
    ACamera = CreateCameraSource();
    // Both signals are connected before Start, so a frame or failure reported during the start is
    // not missed. Assigning a new source above has already destroyed any earlier one, and its
    // connections with it.
    connect(ACamera.get(), &TCameraSource::FrameChanged, this, [this] { ImageEnVideoView1->SetFrame(ACamera->Frame()); });
    connect(ACamera.get(), &TCameraSource::Failed, this, [this](const QString &text) { CameraUnavailable(text); });
    // A failure can arrive in two ways, as this return value or later through the Failed signal;
    // both end in CameraUnavailable.
    if (!ACamera->Start()) {
        WriteLog(ACamera->ErrorText(), kUnit, QStringLiteral("ShowVideo"));
        CameraUnavailable(ACamera->ErrorText());
    }
}

void TfGoodPhoto::CameraUnavailable(const QString &text)
{
    ImageEnVideoView1->SetMessage(text);
    btnCapture->setEnabled(false);
    StyleDialogButton(btnCapture, 0xCCCCCC, FontPoints(), true);
    // The restyling above is given an ordinary font size, so the icon font is applied after it, as
    // in the constructor; the camera glyph needs that font.
    btnCapture->setFont(IconFont(GetFontSize(24, 24, 28)));
}

void TfGoodPhoto::done(int result)
{
    // QDialog's accept and reject also come through done, so the camera is released on those ways
    // out too, before the base class finishes closing.
    if (ACamera)
        ACamera->Stop();
    TVoDialog::done(result);
}

void TfGoodPhoto::ImageCapture()
{
    if (ARun)
        return;
    const QScopedValueRollback<bool> running(ARun, true);
    // A new photo takes the first free slot, so a gap left by a deletion is filled before later
    // slots. A negative result means that all three are taken.
    const int slot = APhotos.FirstEmpty();
    if (slot < 0) {
        ShowMessage(QStringLiteral("이미지를 더이상 추가하실 수 없습니다.\\n이미지는 3장까지만 가능합니다."), 1);
        return;
    }
    ShowIngBox(QString());
    // A missing frame or a failed conversion leaves the slots as they are. The catch logs the
    // error without telling the user, and lets the busy box be closed afterwards.
    try {
        const QImage frame = ACamera ? ACamera->Frame() : QImage();
        // Null when there is no camera source or when it has not yet supplied a picture.
        if (frame.isNull())
            throw TolviaError(QStringLiteral("No camera frame to take"));
        const QByteArray jpeg = JpegBytes(frame);
        if (jpeg.isEmpty())
            throw TolviaError(QStringLiteral("The frame could not be written as JPEG"));
        AssignImage(slot, jpeg);
        RefreshImage();
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("ImageCapture"));
    }
    CloseIngBox();
}

void TfGoodPhoto::AssignImage(int slot, const QByteArray &jpeg)
{
    // Assign reports whether the bytes were accepted; a refusal is logged with the slot number
    // counted from 1.
    if (!APhotos.Assign(slot, jpeg))
        WriteLog(QStringLiteral("The bytes for slot %1 are no JPEG picture").arg(slot + 1), kUnit, QStringLiteral("AssignImage"));
}

void TfGoodPhoto::RefreshImage()
{
    for (int slot = 0; slot < TPhotoSlots::kSlots; ++slot) {
        const bool filled = APhotos.IsFilled(slot);
        spImageMain[size_t(slot)]->setVisible(filled);
        QLabel *image = imgImage[size_t(slot)];
        if (filled) {
            const QImage picture = QImage::fromData(APhotos.Jpeg(slot), "JPG");
            // Scales to the label's present size, which is known because the constructor ends with
            // PlaceFrame. The stored JPEG is not touched, so saving and sending use the full
            // picture.
            image->setPixmap(QPixmap::fromImage(picture.scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        } else {
            image->clear();
            // The pointer may still be over the picture when its photo is deleted, so the mark is
            // hidden here rather than left to a Leave event.
            lblFileSave[size_t(slot)]->hide();
        }
    }
    PlaceFrame();
}

void TfGoodPhoto::ImageDelete(int slot)
{
    APhotos.Delete(slot);
    // All slots are redrawn, not just this one, so the display matches APhotos whatever the
    // deletion did to it.
    RefreshImage();
}

void TfGoodPhoto::ImageView(int slot)
{
    if (!APhotos.IsFilled(slot))
        return;
    try {
        if (!fGoodPhotoEdit)
            new TfGoodPhotoEdit;
        TfGoodPhotoEdit *edit = fGoodPhotoEdit;
        edit->SetData(slot + 1, APhotos.Jpeg(slot));
        // Stays empty unless the edit dialog closes with mrOk; an empty result leaves the slot's
        // photo as it was.
        QByteArray edited;
        ExecDialog(edit, [&](int closed) {
            if (closed == mrOk)
                edited = edit->GetImage();
        });
        if (!edited.isEmpty()) {
            AssignImage(slot, edited);
            RefreshImage();
        }
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("ImageView"));
    }
}

void TfGoodPhoto::FileSave(int slot)
{
    if (!APhotos.IsFilled(slot))
        return;
    QFileDialog dialog(this, QString(), QDir::homePath(), QStringLiteral("image file (*.jpg)"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(PhotoFileName(ACustomerName, ClockNow()));
    // Cancelling, or accepting without a file, ends here with nothing written.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = WithJpgSuffix(dialog.selectedFiles().constFirst());
    QFile file(fileName);
    // A write counts as done only when the number of bytes written equals the photo's size, so a
    // partial write is reported like a file that cannot be opened.
    if (!file.open(QIODevice::WriteOnly) || file.write(APhotos.Jpeg(slot)) != APhotos.Jpeg(slot).size()) {
        WriteLog(QStringLiteral("%1: %2").arg(fileName, file.errorString()), kUnit, QStringLiteral("FileSave"));
        ShowMessage(QStringLiteral("사진 파일을 저장하지 못했습니다.\\n저장할 위치를 확인해 주시기 바랍니다."), 1);
    }
}

bool TfGoodPhoto::eventFilter(QObject *watched, QEvent *event)
{
    for (int slot = 0; slot < TPhotoSlots::kSlots; ++slot) {
        if (watched == imgImage[size_t(slot)] || watched == lblFileSave[size_t(slot)]) {
            if (event->type() == QEvent::Enter)
                lblFileSave[size_t(slot)]->show();
            else if (event->type() == QEvent::Leave && watched == imgImage[size_t(slot)])
                lblFileSave[size_t(slot)]->hide();
            else if (event->type() == QEvent::MouseButtonRelease && watched == lblFileSave[size_t(slot)]
                     && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                FileSave(slot);
                // The click has been used up by the save, so it goes no further.
                return true;
            }
        }
    }
    return TVoDialog::eventFilter(watched, event);
}

// The photos travel as one message with the customer's photo template; the clerk asked for it,
// so the automatic-sending switches do not hold it back.
void TfGoodPhoto::btnSendSaveClick()
{
    // Without a customer or without a photo nothing is sent, but the dialog still closes with mrOk
    // and the photos are kept.
    if (ACustomerId > 0 && APhotos.Count() > 0) {
        TLaundryMsgValues values;
        values.Customer_Id = ACustomerId;
        values.Template_Div = 6;
        values.Check = false;
        for (int slot = 0; slot < TPhotoSlots::kSlots; ++slot)
            if (APhotos.IsFilled(slot))
                values.Images[size_t(values.ImageCount++)] = APhotos.Jpeg(slot);
        SendLaunryMsg(values);
    }
    CloseWith(mrOk);
}

void TfGoodPhoto::PlaceFrame()
{
    LayoutFrame(pTitle->height(), pBottom->height());
    PlaceBarButtons(this, {btnSave, btnSendSave});
    const int side = ScaleWidth(10);
    const int titleHeight = ScaleHeight(35);
    const int columnWidth = ScaleWidth(260);
    const QRect area = pClient->rect().adjusted(side, 10, -side, -10);
    const int cameraWidth = area.width() - columnWidth - side;
    const int captureHeight = ScaleHeight(50);
    pCameraTitle->setGeometry(area.left(), area.top(), cameraWidth, titleHeight);
    ImageEnVideoView1->setGeometry(area.left(), area.top() + titleHeight, cameraWidth,
                                   area.height() - titleHeight - captureHeight - 5);
    // QRect::bottom() and right() name the last pixel inside the rectangle, hence the 1 added here
    // and for columnLeft.
    btnCapture->setGeometry(area.left(), area.bottom() + 1 - captureHeight, cameraWidth, captureHeight);
    const int columnLeft = area.right() + 1 - columnWidth;
    pPhotoTitle->setGeometry(columnLeft, area.top(), columnWidth, titleHeight);
    // Each panel is 5 pixels lower than its share and the step is 5 more, which leaves 10 between
    // panels. With an area height of 530 and a title of 35, the share is 161, the panels are 156
    // high and start 166 apart, and the last one ends at 528.
    const int slotHeight = (area.height() - titleHeight - 2 * 5) / TPhotoSlots::kSlots;
    const int buttonHeight = ScaleHeight(32);
    for (int slot = 0; slot < TPhotoSlots::kSlots; ++slot) {
        TVoShapePanel *panel = spImageMain[size_t(slot)];
        panel->setGeometry(columnLeft, area.top() + titleHeight + 5 + slot * (slotHeight + 5), columnWidth, slotHeight - 5);
        // The 15 is three gaps of 5: above the picture, between picture and buttons, and below the
        // buttons.
        imgImage[size_t(slot)]->setGeometry(5, 5, columnWidth - 10, panel->height() - buttonHeight - 15);
        const int half = (columnWidth - 15) / 2;
        btnImageView[size_t(slot)]->setGeometry(5, panel->height() - buttonHeight - 5, half, buttonHeight);
        btnImageDel[size_t(slot)]->setGeometry(10 + half, panel->height() - buttonHeight - 5, half, buttonHeight);
        const int mark = ScaleHeight(32);
        // Needs the picture's new width, so it follows the picture's setGeometry. The coordinates
        // are relative to the picture and put the mark 4 pixels in from its upper right corner.
        lblFileSave[size_t(slot)]->setGeometry(imgImage[size_t(slot)]->width() - mark - 4, 4, mark, mark);
    }
}

int ShowGoodPhoto(int customerId, const QString &customerName, QStringList &photoTexts)
{
    if (!fGoodPhoto)
        new TfGoodPhoto;
    TfGoodPhoto *dialog = fGoodPhoto;
    // QStringList::value gives an empty string past the end of the list, so a line with fewer than
    // three photos needs no special case.
    dialog->SetImage(customerId, customerName, photoTexts.value(0), photoTexts.value(1), photoTexts.value(2));
    return ExecDialog(dialog, [&](int closed) {
        // The list is replaced as a whole by the filled slots and may come back shorter; on any
        // other result it stays as it was.
        if (closed == mrOk)
            photoTexts = dialog->GetImage();
    });
}
