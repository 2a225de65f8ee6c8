#include "uCameraSource.h"

#include "foundation/uLog.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// The system's default video input through Qt Multimedia; frames arrive on the main thread's
// loop through a video sink.
class TQtCameraSource : public TCameraSource
{
public:
    bool Start() override
    {
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull()) {
            m_error = kNoCameraText;
            return false;
        }
        m_camera = std::make_unique<QCamera>(device);
        m_session.setCamera(m_camera.get());
        m_session.setVideoSink(&m_sink);
        connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            m_frame = frame.toImage();
            emit FrameChanged();
        });
        connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &text) {
            WriteLog(text, QStringLiteral("TQtCameraSource"), QStringLiteral("Camera"));
            m_error = kCameraFailedText;
            emit Failed(m_error);
        });
        m_camera->start();
        if (m_camera->error() != QCamera::NoError) {
            WriteLog(m_camera->errorString(), QStringLiteral("TQtCameraSource"), QStringLiteral("Start"));
            m_error = kCameraFailedText;
            Stop();
            return false;
        }
        return true;
    }

    void Stop() override
    {
        if (m_camera) {
            m_camera->stop();
            m_session.setCamera(nullptr);
            m_camera.reset();
        }
    }

    QImage Frame() const override { return m_frame; }

    ~TQtCameraSource() override { Stop(); }

private:
    std::unique_ptr<QCamera> m_camera;
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    QImage m_frame;
};

TCameraFactory &installed()
{
    static TCameraFactory factory;
    return factory;
}

} // namespace

void SetCameraFactory(TCameraFactory factory)
{
    installed() = std::move(factory);
}

std::unique_ptr<TCameraSource> CreateCameraSource()
{
    if (installed())
        return installed()();
    return std::make_unique<TQtCameraSource>();
}
