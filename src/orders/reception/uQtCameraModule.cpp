// The camera module: the system's default video input through Qt Multimedia; frames arrive on
// the main thread's loop through a video sink.
#include "uCameraModule.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QObject>
#include <QVideoFrame>
#include <QVideoSink>

#include <memory>

namespace {

class TQtCameraDevice : public TCameraDevice
{
public:
    explicit TQtCameraDevice(TCameraModuleHooks hooks) : m_hooks(std::move(hooks)) {}
    ~TQtCameraDevice() override { Stop(); }

    // The sink is connected before the camera starts, so the first frame already has a receiver.
    // Without a default input nothing is created and why stays as it was.
    TStart Start(QString &why) override
    {
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull())
            return TStart::NoCamera;
        m_camera = std::make_unique<QCamera>(device);
        m_session.setCamera(m_camera.get());
        m_session.setVideoSink(&m_sink);
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_context, [this](const QVideoFrame &frame) {
            // Stored before the hook runs, so a receiver that calls Frame() from the hook gets
            // this very frame.
            m_frame = frame.toImage();
            if (m_hooks.frameChanged)
                m_hooks.frameChanged();
        });
        QObject::connect(m_camera.get(), &QCamera::errorOccurred, &m_context, [this](QCamera::Error, const QString &text) {
            if (m_hooks.failed)
                m_hooks.failed(text);
        });
        m_camera->start();
        // An error already set once start() returns is handed back through why; its text is read
        // before Stop() deletes the camera.
        if (m_camera->error() != QCamera::NoError) {
            why = m_camera->errorString();
            Stop();
            return TStart::Failed;
        }
        return TStart::Started;
    }

    void Stop() override
    {
        if (m_camera) {
            // Cut off first, so an error raised while stopping no longer reaches the failed hook.
            QObject::disconnect(m_camera.get(), nullptr, &m_context, nullptr);
            m_camera->stop();
            // The session lets go of the camera before it is deleted.
            m_session.setCamera(nullptr);
            m_camera.reset();
        }
    }

    // A null image until the first frame; Stop() keeps the last picture.
    QImage Frame() const override { return m_frame; }

private:
    TCameraModuleHooks m_hooks;
    // The receiver of the connections: they go with the device.
    QObject m_context;
    std::unique_ptr<QCamera> m_camera;
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    QImage m_frame;
};

} // namespace

extern "C" Q_DECL_EXPORT TCameraDevice *TolviaCreateCameraDevice(const TCameraModuleHooks &hooks)
{
    // The device holds its own copy of the hooks; the caller owns the device.
    return new TQtCameraDevice(hooks);
}
