// The garment photos, opened over the main window as a garment line's photo cell opens them,
// with a camera that yields the frames the test shows it.
#include "ReceptionDialogSession.h"

#include "HttpStub.h"
#include "WaitFor.h"

#include "foundation/uParams.h"
#include "orders/reception/uCameraSource.h"
#include "orders/reception/uGoodPhoto.h"
#include "orders/reception/uGoodPhotoEdit.h"
#include "routines/uFunctionMessage.h"
#include "foundation/uFunctionText.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoStaticText.h"

#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QWindow>

namespace {

// Stands in for the webcam: it starts (or refuses to) and yields the frame it was last shown.
class FakeCamera : public TCameraSource
{
public:
    // The flag is fixed when the camera is made, so a dialog already open keeps the camera it
    // started with.
    explicit FakeCamera(bool attached) : m_attached(attached) {}
    bool Start() override
    {
        // A refused start leaves kNoCameraText in the error field before Start() returns false, so
        // whoever asks for the reason afterwards finds it there.
        if (!m_attached)
            m_error = kNoCameraText;
        return m_attached;
    }
    void Stop() override {}
    QImage Frame() const override { return m_frame; }
    void Show(const QImage &frame)
    {
        // The frame is stored before the signal goes out, so a receiver that calls Frame() from
        // FrameChanged gets the new picture and not the one before.
        m_frame = frame;
        emit FrameChanged();
    }

private:
    bool m_attached;
    QImage m_frame;
};

QImage solid(QColor colour)
{
    // The size matters: the edit dialog's view is expected to be 640 by 480 too, so a point on the
    // view is the same point in the photo.
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The colour of a JPEG's pixel, near enough to tell red, green and blue apart.
QColor pixelOf(const QByteArray &jpeg, QPoint at)
{
    return QImage::fromData(jpeg, "JPG").pixelColor(at);
}

// JPEG shifts colours a little, so each channel may be off by up to 63: (10, 240, 5) still counts
// as green (0, 255, 0), while red against green differs by 255 in two channels and fails.
bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 64 && std::abs(a.green() - b.green()) < 64 && std::abs(a.blue() - b.blue()) < 64;
}

// Sets up what the photo dialog needs around it: a fake camera, an HTTP stub that accepts every
// message, customer 12 and a callback number. The cases open the dialog with ShowGoodPhoto and
// work it from a handler armed beforehand, because that call returns only when the dialog has
// closed.
class GoodPhoto : public ReceptionDialogSession
{
protected:
    void SetUp() override
    {
        ReceptionDialogSession::SetUp();
        // The factory reads cameraAttached when a dialog asks for its camera, not here, so a case
        // can still set it to false after SetUp.
        SetCameraFactory([this] { return std::make_unique<FakeCamera>(cameraAttached); });
        stub.on("/v1/msg/postMessage", HttpStub::Answer{200, "{\"result\":\"0000\"}"});
        gInstallConfig.MessageServiceUrl = stub.url();
        // Sms_RecvAgree is 0 on purpose: the first case shows that a photo message goes out even
        // so.
        Exec(QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Sms_RecvAgree) Values (12, '홍길동', '01012345678', 0)"));
        Exec(QStringLiteral("Insert Into Tb_Msg_Setting (Callback_No, Status) Values ('0212345678', 0)"));
    }
    void TearDown() override
    {
        // The factory holds this fixture's address, so it is taken back before the fixture is
        // gone; a camera made later would otherwise call into a destroyed object.
        SetCameraFactory({});
        ReceptionDialogSession::TearDown();
    }

    static FakeCamera *cameraOf(TfGoodPhoto *dialog)
    {
        // The camera may come up after the dialog shows, hence the wait. A timeout is only
        // recorded here and may leave a null result, which the caller has to check. The cast below
        // holds because the factory set in SetUp makes nothing but FakeCamera.
        EXPECT_TRUE(WaitFor([dialog] { return dialog->Camera() != nullptr; }, 10000)) << "the camera did not start";
        return static_cast<FakeCamera *>(dialog->Camera());
    }
    // Draws a stroke on the picture with the button held, through the edit dialog's window.
    static void Stroke(TfGoodPhotoEdit *edit, const QList<QPoint> &points)
    {
        // The mouse events go to the top-level window and not to the view, so each point is mapped
        // from the view's coordinates to the dialog's.
        QWindow *window = edit->windowHandle();
        const auto at = [edit](QPoint p) { return edit->ImageEnView1->mapTo(edit, p); };
        QTest::mousePress(window, Qt::LeftButton, {}, at(points.first()));
        // The first point is already used by the press. For {10, 10}, {300, 300} this gives a
        // press at 10, one move to 300 and a release at 300.
        for (const QPoint &p : points.mid(1))
            QTest::mouseMove(window, at(p));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at(points.last()));
    }

    bool cameraAttached = true;
    HttpStub stub;
};

} // namespace

TEST_F(GoodPhoto, ThreeCapturesAFourthRefusedDeleteShiftsUpDrawSaveAndSend)
{
    QTemporaryDir folder;
    QStringList texts;
    QByteArray savedSlot1;
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfGoodPhoto *>(modal);
        ASSERT_NE(dialog, nullptr);
        FakeCamera *camera = cameraOf(dialog);
        ASSERT_NE(camera, nullptr);
        for (QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
            // The order decides the slots: red lands in slot 0, green in slot 1 and blue in slot
            // 2, which the delete further down relies on.
            camera->Show(solid(colour));
            Click(dialog->btnCapture);
        }
        EXPECT_EQ(dialog->Photos().Count(), 3);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_TRUE(dialog->spImageMain[size_t(slot)]->isVisible()) << slot;
        QString alert;
        bool error = false;
        // The answer is armed before the click, as the click may not return while the alert is
        // open.
        AnswerNextAlert(alert, &error);
        Click(dialog->btnCapture);
        // The text holds a backslash followed by the letter n, two characters and not a line
        // break.
        EXPECT_EQ(alert, "이미지를 더이상 추가하실 수 없습니다.\\n이미지는 3장까지만 가능합니다.");
        EXPECT_TRUE(error);

        // Red, green, blue becomes green, blue: the later photos move up one slot and the third
        // slot is hidden.
        Click(dialog->btnImageDel[0]);
        EXPECT_TRUE(near(pixelOf(dialog->Photos().Jpeg(0), {10, 10}), Qt::green)) << "the second moved up";
        EXPECT_TRUE(near(pixelOf(dialog->Photos().Jpeg(1), {10, 10}), Qt::blue));
        EXPECT_FALSE(dialog->spImageMain[2]->isVisible());

        // draw a red stroke across the first photo
        WhenShows<TfGoodPhotoEdit>([](TfGoodPhotoEdit *edit) {
            EXPECT_EQ(edit->ImageEnView1->size(), QSize(640, 480));
            Stroke(edit, {{100, 240}, {200, 240}, {300, 240}, {400, 240}, {540, 240}});
            // The pixel at 320 lies between the moves to 300 and 400, so it is red only if the
            // points are joined by a line.
            EXPECT_TRUE(near(edit->ImageEnView1->Image().pixelColor(320, 240), Qt::red));
            Shot(QStringLiteral("good_photo_edit"));
            Click(edit->btnOk);
        });
        Click(dialog->btnImageView[0]);
        EXPECT_TRUE(near(pixelOf(dialog->Photos().Jpeg(0), {320, 240}), Qt::red)) << "the drawing is kept";
        // This point is 140 pixels above the stroke and shows that the rest of the photo kept its
        // colour.
        EXPECT_TRUE(near(pixelOf(dialog->Photos().Jpeg(0), {320, 100}), Qt::green));

        // the save mark shows over the picture and writes that photo
        // The X server's own crossing events of the closed drawing window may still be on their
        // way and take the pointer off the picture again: the clerk moves onto it once more.
        QCursor::setPos(dialog->imgImage[0]->mapToGlobal(dialog->imgImage[0]->rect().center()));
        // Each round without the mark first moves to the send button, so that coming back to the
        // picture counts as entering it anew.
        ASSERT_TRUE(WaitFor([&] {
            if (!dialog->lblFileSave[0]->isVisible()) {
                Hover(dialog->btnSendSave, dialog->btnSendSave->rect().center());
                Hover(dialog->imgImage[0], dialog->imgImage[0]->rect().center());
            }
            return dialog->lblFileSave[0]->isVisible();
        }, 5000));
        Shot(QStringLiteral("good_photo"));
        QString proposed;
        WhenShows<QFileDialog>([&](QFileDialog *files) {
            proposed = files->selectedFiles().value(0);
            // the clerk types the name into the dialog's name box
            auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // The name is typed without an extension; the file is later looked for as stain.jpg.
            name->setText(folder.filePath(QStringLiteral("stain")));
            // QFileDialog's own accept() is protected, so it is called through QDialog; being
            // virtual, it still runs the file dialog's version.
            static_cast<QDialog *>(files)->accept();
        });
        Click(dialog->lblFileSave[0]);
        EXPECT_TRUE(QFileInfo(proposed).fileName().startsWith(QStringLiteral("홍길동_"))) << proposed.toStdString();
        // Taken while the dialog still exists; the returned text, the file and the message are all
        // compared with these bytes.
        savedSlot1 = dialog->Photos().Jpeg(0);
        Click(dialog->btnSendSave);
    });
    ASSERT_EQ(ShowGoodPhoto(12, QStringLiteral("홍길동"), texts), mrOk);

    // Three captures less one delete.
    ASSERT_EQ(texts.size(), 2);
    const QByteArray first = HexToBytes(texts.at(0));
    EXPECT_EQ(texts.at(0), texts.at(0).toUpper());
    EXPECT_EQ(first, savedSlot1);
    const QImage drawn = QImage::fromData(first, "JPG");
    ASSERT_FALSE(drawn.isNull()) << "the stored text decodes to a JPEG";
    EXPECT_TRUE(near(drawn.pixelColor(320, 240), Qt::red));
    EXPECT_TRUE(near(drawn.pixelColor(50, 50), Qt::green));
    QFile file(folder.filePath(QStringLiteral("stain.jpg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "\".jpg\" appended to the chosen name";
    EXPECT_EQ(file.readAll(), first);

    // the photo message goes although the customer's automatic messages are off: the clerk asked
    ASSERT_TRUE(stub.waitForRequests(1));
    const QJsonObject message = QJsonDocument::fromJson(QByteArray::fromStdString(stub.requests().front().body))
                                    .object()["DATA"].toArray().at(0).toObject()["SEND_MSG_HIST"].toArray().at(0).toObject();
    EXPECT_EQ(message["CUST_NO"].toInt(), 12);
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_TYPE_CD"].toString(), SendTypeToCode(6));
    const QJsonArray files = message["SEND_MSG_FILE"].toArray();
    ASSERT_EQ(files.size(), 2);
    QString raw = files.at(0).toObject()["SEND_MSG_FILE_RAW_DATA"].toString().mid(22);
    // The percent sign itself is put back last. Done first, "%252B" would turn into "%2B" and then
    // wrongly into "+".
    raw.replace("%2B", "+").replace("%2F", "/").replace("%3D", "=").replace("%25", "%");
    EXPECT_EQ(QByteArray::fromBase64(raw.toLatin1()), first);
}

TEST_F(GoodPhoto, WithoutACameraTheDialogSaysSoAndKeepsItsPhotos)
{
    cameraAttached = false;
    QImage stored(320, 240, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    // Slot 1 is an empty text and slot 3 only blanks; both must count as no photo, with the blue
    // picture between them staying in the middle.
    QStringList texts{QString(), BytesToHex(JpegBytes(stored)), QStringLiteral("  ")};
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfGoodPhoto *>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(WaitFor([dialog] { return !dialog->ImageEnVideoView1->Message().isEmpty(); }, 10000));
        EXPECT_EQ(dialog->ImageEnVideoView1->Message(), "연결된 카메라가 없습니다.\\n카메라를 연결한 뒤 다시 열어 주시기 바랍니다.");
        EXPECT_FALSE(dialog->btnCapture->isEnabled());
        EXPECT_FALSE(dialog->spImageMain[0]->isVisible());
        EXPECT_TRUE(dialog->spImageMain[1]->isVisible()) << "a gap handed in stays a gap";
        EXPECT_FALSE(dialog->spImageMain[2]->isVisible());
        Shot(QStringLiteral("good_photo_no_camera"));

        // an edit closed with 닫기 changes nothing
        const QByteArray before = dialog->Photos().Jpeg(1);
        WhenShows<TfGoodPhotoEdit>([](TfGoodPhotoEdit *edit) {
            Stroke(edit, {{10, 10}, {300, 300}});
            Click(edit->btnClose);
        });
        Click(dialog->btnImageView[1]);
        EXPECT_EQ(dialog->Photos().Jpeg(1), before);
        Click(dialog->btnSave);
    });
    ASSERT_EQ(ShowGoodPhoto(0, QString(), texts), mrOk);
    // The gap kept in the dialog is closed on the way out: the photo from the middle slot comes
    // back at index 0, and the two empty texts are dropped.
    ASSERT_EQ(texts.size(), 1) << "one photo: the line's photo 1";
    EXPECT_TRUE(near(pixelOf(HexToBytes(texts.at(0)), {5, 5}), Qt::blue));

    // no customer (the message screen's use) and no photo send nothing
    for (const auto &[customer, photos] : {std::pair{0, texts}, std::pair{12, QStringList()}}) {
        // ShowGoodPhoto writes its result into the list it is given, so each round hands over a
        // copy.
        QStringList shown = photos;
        WhenModalShows([](QWidget *modal) { Click(qobject_cast<TfGoodPhoto *>(modal)->btnSendSave); });
        EXPECT_EQ(ShowGoodPhoto(customer, QStringLiteral("홍길동"), shown), mrOk);
    }
    // A message sent now arrives alone: none went before it.
    TLaundryMsgValues probe;
    probe.Customer_Id = 12;
    probe.Template_Div = 5;
    probe.Check = false;
    ASSERT_TRUE(SendLaunryMsg(probe));
    // That nothing was sent cannot be waited for directly. A message of a known type is sent
    // instead: had either dialog sent one, the count would be above 1 or the first body would not
    // be this one.
    ASSERT_TRUE(stub.waitForRequests(1));
    EXPECT_EQ(stub.requestCount(), 1u);
    EXPECT_TRUE(QByteArray::fromStdString(stub.requests().front().body).contains(SendTypeToCode(5).toUtf8()));
}

TEST_F(GoodPhoto, EditRefusesBytesThatAreNoPictureAndTheCloseWaysCancel)
{
    QString alert;
    bool error = false;
    // SetData raises the alert itself, without the edit dialog being shown, so the answer has to
    // be armed first.
    AnswerNextAlert(alert, &error);
    auto *edit = new TfGoodPhotoEdit;
    edit->SetData(1, QByteArray("not a picture"));
    EXPECT_EQ(alert, "편집을 요청하신 데이터가 이미지 형식이 아니거나 잘못된 데이터입니다.");
    EXPECT_TRUE(error);
    delete edit;

    QStringList texts{BytesToHex(JpegBytes(solid(Qt::red)))};
    for (const char *way : {"esc", "glyph"}) {
        SCOPED_TRACE(way);
        QStringList shown = texts;
        WhenModalShows([way](QWidget *modal) {
            auto *dialog = qobject_cast<TfGoodPhoto *>(modal);
            ASSERT_NE(dialog, nullptr);
            // A photo is deleted first so that there is a change to throw away; without it an
            // unchanged list would prove nothing.
            Click(dialog->btnImageDel[0]);
            if (QLatin1String(way) == QLatin1String("esc"))
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                Click(dialog->btnSysClose);
        });
        EXPECT_EQ(ShowGoodPhoto(12, QStringLiteral("홍길동"), shown), mrCancel);
        EXPECT_EQ(shown, texts) << "the line keeps its photos";
    }
}

TEST(Camera, ThePlatformCameraSaysWhenThereIsNone)
{
    // With no factory set, CreateCameraSource gives the platform's own camera.
    SetCameraFactory({});
    const std::unique_ptr<TCameraSource> camera = CreateCameraSource();
    // What is expected comes from Qt's device list, so the case holds on machines with and without
    // a camera.
    const bool attached = !QMediaDevices::videoInputs().isEmpty();
    EXPECT_EQ(camera->Start(), attached);
    if (!attached) {
        EXPECT_EQ(camera->ErrorText(), kNoCameraText);
    }
    // Stop() is called after a refused start as well, and must bear it.
    camera->Stop();
}
