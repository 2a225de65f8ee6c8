#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;

// What the device settings screens share as children of the main window: the defaults and the
// load on the first show (behind the busy box, once), a layout pass on the first resize and
// after every move or size of the main window, and the notice to the main window when the
// screen is gone.
class TDeviceSettingScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TDeviceSettingScreen(QWidget *parent);
    ~TDeviceSettingScreen() override;

    // Where the screen's messages go; the main window unless set.
    QPointer<QObject> MessageTarget;

protected:
    virtual void FieldsClear() = 0;
    virtual void Load() = 0;
    virtual void FormRealign() = 0;
    QObject *Target() const;
    // Runs the save; a failure shows error code 1 and logs it under the routine. True when it
    // ran through.
    bool RunSave(const std::function<void()> &save, const QString &unit, const QString &routine);
    // The OK button: guarded against re-entry, ready first (false stops, having said why), then
    // save behind the busy box; when save returns true, saved runs and the screen closes.
    void SaveAndClose(const std::function<bool()> &ready, const std::function<bool()> &save,
                      const std::function<void()> &saved);
    // A TCP port's box on the number keyboard: its digits only are offered to the box, as a
    // number keyboard's answer is.
    void EditPortOnNumberKeyboard(QLineEdit *port);

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

    bool AFirst = true;
    bool ARun = false;
    bool AFirstResize = true;
    bool AFirstRealign = true;
};
