#pragma once

#include <QImage>
#include <QString>

#include <functional>

// The platform camera lives in a module of its own (libtolvia_camera.so), loaded the first time
// the photo dialog asks for a camera, so that the program starts without Qt Multimedia and the
// codec libraries it brings. Only this header is shared between the program and the module: the
// module refers to nothing of the program, and the program to nothing of Qt Multimedia.

// What the program hands the module: called on the main thread.
struct TCameraModuleHooks {
    // A new frame is waiting in Frame().
    std::function<void()> frameChanged;
    // The running camera stopped by itself; the text is the platform's own, for the log.
    std::function<void(const QString &)> failed;
};

// The camera a module makes.
class TCameraDevice
{
public:
    enum class TStart { Started, NoCamera, Failed };

    virtual ~TCameraDevice() = default;
    // On Failed, why is the platform's own text, for the log.
    virtual TStart Start(QString &why) = 0;
    virtual void Stop() = 0;
    virtual QImage Frame() const = 0;
};

// The one symbol the module exports; the caller deletes what it returns.
#define TOLVIA_CAMERA_ENTRY "TolviaCreateCameraDevice"
using TCreateCameraDevice = TCameraDevice *(*)(const TCameraModuleHooks &hooks);
