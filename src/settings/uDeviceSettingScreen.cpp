/*
 * Carries the show, save and close sequence of a settings screen, leaving the fields, the loading
 * and the layout to a subclass. The first show clears the fields before it loads, and the ARun
 * flag covers both that load and a save. In SaveAndClose a failed check or save leaves the screen
 * open; RunSave helps there by turning an exception into a false result.
 */
#include "uDeviceSettingScreen.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uChildForms.h"
#include "uikit/uNumberBox.h"
#include "uikit/uRunGuard.h"

#include <QLineEdit>

TDeviceSettingScreen::TDeviceSettingScreen(QWidget *parent) : QWidget(parent)
{
}

TDeviceSettingScreen::~TDeviceSettingScreen()
{
    PostWindowMessage(Target(), UM_CHILD_CLOSED);
}

QObject *TDeviceSettingScreen::Target() const
{
    // MessageTarget is a QPointer, so a receiver that has been destroyed reads as null and the
    // main window takes its place.
    return MessageTarget ? MessageTarget.data() : static_cast<QObject *>(MainForm());
}

bool TDeviceSettingScreen::RunSave(const std::function<void()> &save, const QString &unit, const QString &routine)
{
    try {
        save();
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, unit, routine, 0, e);
        return false;
    }
}

void TDeviceSettingScreen::SaveAndClose(const std::function<bool()> &ready, const std::function<bool()> &save,
                                        const std::function<void()> &saved)
{
    if (ARun)
        return;
    // Declared outside the inner block so that the guard's scope ends before saved() and close()
    // run.
    bool done = false;
    {
        RunGuard running(ARun);
        if (!ready())
            return;
        ShowIngBox(QString());
        done = save();
        CloseIngBox();
    }
    if (!done)
        return;
    saved();
    close();
}

void TDeviceSettingScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!AFirst)
        return;
    AFirst = false;
    FieldsClear();
    RunWithIngBox(ARun, [this] {
        Load();
        // Cleared after Load(), which can still read the arguments the screen was opened with.
        ClearArgs(gArgs);
    });
}

void TDeviceSettingScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (AFirstResize) {
        AFirstResize = false;
        FormRealign();
    }
}

bool TDeviceSettingScreen::event(QEvent *event)
{
    return RealignOnSizeMove(this, event, [this] { FormRealign(); }) || QWidget::event(event);
}

void TDeviceSettingScreen::EditPortOnNumberKeyboard(QLineEdit *port)
{
    const std::optional<QString> typed = AskOnNumberKeyboard(port, port->text());
    if (!typed)
        return;
    QString digits;
    // Keeps ASCII digits and drops the rest: "80-80" becomes "8080", and an answer without digits
    // offers an empty string.
    for (const QChar c : *typed)
        if (c >= u'0' && c <= u'9')
            digits += c;
    OfferNumberText(port, digits);
}
