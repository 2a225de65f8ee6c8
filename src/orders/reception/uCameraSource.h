#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The camera the garment photos are taken with: a live preview of frames and the newest frame
// for a still. The platform camera is the default source; tests install one of their own.
class TCameraSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the preview; false, with ErrorText, when there is no camera or it refuses to start.
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    // The newest frame; a null image before the first one.
    virtual QImage Frame() const = 0;
    // Why the camera is not running, as the clerk is told ("\n" for a line break).
    QString ErrorText() const { return m_error; }

signals:
    void FrameChanged();
    // The running camera stopped by itself (unplugged, taken by another program).
    void Failed(const QString &text);

protected:
    QString m_error;
};

using TCameraFactory = std::function<std::unique_ptr<TCameraSource>()>;

// An empty factory brings back the platform camera.
void SetCameraFactory(TCameraFactory factory);
std::unique_ptr<TCameraSource> CreateCameraSource();

// The texts the photo dialog shows in place of the preview.
inline const QString kNoCameraText = QStringLiteral("연결된 카메라가 없습니다.\\n카메라를 연결한 뒤 다시 열어 주시기 바랍니다.");
inline const QString kCameraFailedText = QStringLiteral("카메라를 사용할 수 없습니다.\\n카메라 연결을 확인해 주시기 바랍니다.");
