#include "uCameraSource.h"

#include "foundation/uLog.h"

#include "uCameraModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace {

const QString kUnit = QStringLiteral("TModuleCameraSource");

// Where the camera module is looked for: the runnable folder's lib/ beside the program, then
// where this build put it (the tests run from their own folders).
QStringList moduleCandidates()
{
    QStringList paths{QCoreApplication::applicationDirPath() + QStringLiteral("/lib/libtolvia_camera.so")};
#ifdef TOLVIA_CAMERA_MODULE_BUILT
    paths << QStringLiteral(TOLVIA_CAMERA_MODULE_BUILT);
#endif
    return paths;
}

// The module's entry, loaded once on the first call; null, logged once, when there is none.
TCreateCameraDevice moduleEntry()
{
    static const TCreateCameraDevice entry = [] () -> TCreateCameraDevice {
        QStringList failures;
        for (const QString &path : moduleCandidates()) {
            if (!QFileInfo::exists(path))
                continue;
            // Kept loaded to the end: its code serves every camera made.
            auto *library = new QLibrary(path);
            if (library->load()) {
                if (auto found = reinterpret_cast<TCreateCameraDevice>(library->resolve(TOLVIA_CAMERA_ENTRY)))
                    return found;
            }
            failures << library->errorString();
            library->unload();
            delete library;
        }
        WriteLog(failures.isEmpty() ? QStringLiteral("The camera module libtolvia_camera.so is not installed")
                                    : failures.join(QStringLiteral("; ")),
                 kUnit, QStringLiteral("Load"));
        return nullptr;
    }();
    return entry;
}

// The platform camera through the module; without the module it cannot be used, as a camera
// that refuses to start.
class TModuleCameraSource : public TCameraSource
{
public:
    bool Start() override
    {
        Stop();
        const TCreateCameraDevice create = moduleEntry();
        if (!create) {
            m_error = kCameraFailedText;
            return false;
        }
        TCameraModuleHooks hooks;
        hooks.frameChanged = [this] {
            m_frame = m_device->Frame();
            emit FrameChanged();
        };
        hooks.failed = [this](const QString &text) {
            WriteLog(text, kUnit, QStringLiteral("Camera"));
            m_error = kCameraFailedText;
            emit Failed(m_error);
        };
        m_device.reset(create(hooks));
        QString why;
        switch (m_device->Start(why)) {
        case TCameraDevice::TStart::Started:
            return true;
        case TCameraDevice::TStart::NoCamera:
            m_error = kNoCameraText;
            break;
        case TCameraDevice::TStart::Failed:
            WriteLog(why, kUnit, QStringLiteral("Start"));
            m_error = kCameraFailedText;
            break;
        }
        m_device.reset();
        return false;
    }

    void Stop() override
    {
        if (m_device) {
            m_device->Stop();
            m_device.reset();
        }
    }

    QImage Frame() const override { return m_frame; }

    ~TModuleCameraSource() override { Stop(); }

private:
    std::unique_ptr<TCameraDevice> m_device;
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
    return std::make_unique<TModuleCameraSource>();
}
