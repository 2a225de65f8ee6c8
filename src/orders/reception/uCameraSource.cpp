/*
 * Runs the live camera preview for the garment photos, or hands out a source from an installed
 * factory instead. A start loads the module's entry, has it create a device with two hooks, and
 * starts that device; from then on the hooks copy frames into the source and pass news on as
 * signals. The device lives from a successful start to the next stop, while the last frame
 * outlives it.
 */
#include "uCameraSource.h"

#include "foundation/uLog.h"
#include "foundation/uModuleEntry.h"

#include "uCameraModule.h"


namespace {

const QString kUnit = QStringLiteral("TModuleCameraSource");

// The module's entry, loaded once on the first call; null, logged once, when there is none.
TCreateCameraDevice moduleEntry()
{
    static const auto entry = LoadTypedModuleEntry<TCreateCameraDevice>(
        "libtolvia_camera.so", TOLVIA_CAMERA_MODULE_BUILT, TOLVIA_CAMERA_ENTRY, kUnit);
    return entry;
}

// The platform camera through the module; without the module it cannot be used, as a camera
// that refuses to start.
class TModuleCameraSource : public TCameraSource
{
public:
    bool Start() override
    {
        // A second start drops the running device first, so this source does not hold two at once.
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
        // m_device owns the device before it starts, because the frame hook reads the picture
        // through m_device.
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

    // Stops the device while m_frame still exists, since the frame hook writes there.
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
    // An empty std::function tests false, which selects the platform camera.
    if (installed())
        return installed()();
    return std::make_unique<TModuleCameraSource>();
}
