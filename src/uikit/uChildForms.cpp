#include "uChildForms.h"

#include "uLaundryHostForm.h"
#include "uRunGuard.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWindowMessage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

namespace {

QHash<QString, TChildFormFactory> &registry()
{
    static QHash<QString, TChildFormFactory> classes;
    return classes;
}

QPointer<QMdiArea> gMdiArea;

// Window updates of the MDI area stay off while a screen opens, and come back in every case.
class UpdatesLock
{
public:
    explicit UpdatesLock(QMdiArea *area) : m_area(area) { if (m_area) m_area->setUpdatesEnabled(false); }
    ~UpdatesLock() { if (m_area) m_area->setUpdatesEnabled(true); }

private:
    QPointer<QMdiArea> m_area;
};

QList<QMdiSubWindow *> openSubWindows()
{
    QList<QMdiSubWindow *> open;
    if (gMdiArea)
        for (QMdiSubWindow *sub : gMdiArea->subWindowList(QMdiArea::CreationOrder))
            if (sub->widget() && !sub->isHidden())
                open << sub;
    return open;
}

bool isLaundryHost(const QString &formName)
{
    return formName == QLatin1String("fLaundry01") || formName == QLatin1String("fLaundry01_Wide");
}

// A closed laundry host form is only hidden, to be shown again for the next customer; asked for
// with includeHidden it is found as well.
QMdiSubWindow *findSubWindow(const QString &formName, bool includeHidden = false)
{
    if (includeHidden && gMdiArea) {
        for (QMdiSubWindow *sub : gMdiArea->subWindowList(QMdiArea::CreationOrder))
            if (sub->widget() && sub->widget()->objectName() == formName)
                return sub;
        return nullptr;
    }
    for (QMdiSubWindow *sub : openSubWindows())
        if (sub->widget()->objectName() == formName)
            return sub;
    return nullptr;
}

// A screen that closes itself (its own close button) takes its frame in the MDI area with it;
// the frame would otherwise stay up, empty, over the screens beneath.
class ScreenCloseRelay : public QObject
{
public:
    explicit ScreenCloseRelay(QMdiSubWindow *sub) : QObject(sub), m_sub(sub) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            QPointer<QWidget> form = static_cast<QWidget *>(watched);
            QPointer<QMdiSubWindow> sub = m_sub;
            // After the close has been decided: a refused close leaves the form shown.
            QTimer::singleShot(0, sub, [form, sub] {
                if (sub && sub->isVisible() && (!form || form->isHidden()))
                    sub->close();
            });
        }
        return false;
    }

private:
    QPointer<QMdiSubWindow> m_sub;
};

void closeQuietly(QMdiSubWindow *sub)
{
    try {
        sub->close();
    } catch (...) {
    }
}

} // namespace

void RegisterChildFormClass(const QString &className, TChildFormFactory factory)
{
    registry().insert(className, std::move(factory));
}

bool IsChildFormClassRegistered(const QString &className)
{
    return registry().contains(className);
}

TChildFormRegistration::TChildFormRegistration(const char *className, TChildFormFactory factory)
{
    RegisterChildFormClass(QString::fromLatin1(className), std::move(factory));
}

void SetMainMdiArea(QMdiArea *area)
{
    gMdiArea = area;
    // A screen that goes gives the area back to the one used before it (the laundry screen after
    // the customer's card opened from it), not to the first one made.
    if (area)
        area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
}

QMdiArea *MainMdiArea()
{
    return gMdiArea;
}

QWidget *MainForm()
{
    return gMdiArea ? gMdiArea->window() : nullptr;
}

QWidget *FindChildForm(const QString &formName)
{
    QMdiSubWindow *sub = findSubWindow(formName);
    return sub ? sub->widget() : nullptr;
}

void CreateChildForm(const QString &formName, bool reload)
{
    try {
        if (!gMdiArea)
            return;
        QElapsedTimer elapsed;
        elapsed.start();
        UpdatesLock lock(gMdiArea);

        QMdiSubWindow *kept = findSubWindow(formName, isLaundryHost(formName));
        if (kept && reload) {
            if (isLaundryHost(formName)) {
                if (auto *host = qobject_cast<TLaundryHostForm *>(kept->widget()))
                    host->ReLoad();
            } else {
                kept->close();
                kept = nullptr;
            }
        }
        if (!kept) {
            const auto factory = registry().constFind(QLatin1Char('T') + formName);
            if (factory == registry().constEnd())
                return;
            QWidget *form = (*factory)();
            form->setObjectName(formName);
            form->setAttribute(Qt::WA_DeleteOnClose); // a closed screen is freed, never kept hidden
            kept = gMdiArea->addSubWindow(form, Qt::FramelessWindowHint);
            kept->setAttribute(Qt::WA_DeleteOnClose);
            form->installEventFilter(new ScreenCloseRelay(kept));
        }
        WriteDebug(QStringLiteral("%1 Form Create Time = %2").arg(formName).arg(elapsed.nsecsElapsed() / 1e6));
        // Every screen fills the client area, borderless, and follows it when the main window
        // is resized, maximised or restored.
        kept->showMaximized();
        kept->raise();
        gMdiArea->setActiveSubWindow(kept);
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("uFunction"), QStringLiteral("CreateChildForm"));
    }
}

void CloseChildFormsExcept(const QString &formName)
{
    const QList<QMdiSubWindow *> open = openSubWindows();
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
        const QString name = (*it)->widget()->objectName();
        if (name != QLatin1String("fHome") && name != formName)
            closeQuietly(*it);
    }
    ShowTopChildForm();
}

void ShowTopChildForm()
{
    if (!gMdiArea)
        return;
    QMdiSubWindow *top = gMdiArea->activeSubWindow();
    if (!top || top->isHidden() || !top->widget()) {
        // The last screen in the area's stacking order that is still shown.
        top = nullptr;
        for (QMdiSubWindow *sub : gMdiArea->subWindowList(QMdiArea::StackingOrder))
            if (sub->widget() && !sub->isHidden())
                top = sub;
    }
    if (!top)
        return;
    if (!top->isMaximized())
        top->showMaximized();
    if (gMdiArea->activeSubWindow() != top)
        gMdiArea->setActiveSubWindow(top);
}

void CloseLaundryForms()
{
    for (const char *name : {"fLaundry01", "fLaundry01_Wide", "fCidPopup"})
        if (QMdiSubWindow *sub = findSubWindow(QString::fromLatin1(name), isLaundryHost(QString::fromLatin1(name))))
            closeQuietly(sub);
}

void HideChildForm(QWidget *form)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    if (!sub) {
        form->hide();
        return;
    }
    // Out of the maximised state first (the frame's own state change shows it again), then
    // hidden, in one go before anything is painted.
    if (sub->windowState() & Qt::WindowMaximized)
        sub->setWindowState(sub->windowState() & ~Qt::WindowMaximized);
    sub->hide();
}

void NotifyActiveChildResized()
{
    if (gMdiArea)
        if (QMdiSubWindow *active = gMdiArea->activeSubWindow())
            PostWindowMessage(active->widget(), WM_EXITSIZEMOVE);
}

bool RealignOnSizeMove(QWidget *screen, QEvent *event, const std::function<void()> &realign, const QString &logUnit)
{
    if (event->type() != TWindowMessageEvent::eventType()
        || static_cast<TWindowMessageEvent *>(event)->Message != WM_EXITSIZEMOVE)
        return false;
    if (logUnit.isEmpty()) {
        screen->setUpdatesEnabled(false);
        realign();
        screen->setUpdatesEnabled(true);
        return true;
    }
    try {
        screen->setUpdatesEnabled(false);
        realign();
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), logUnit, QStringLiteral("WMExitSizeMove"));
    }
    screen->setUpdatesEnabled(true);
    return true;
}

void CloseModalForm()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        modal->close();
}

bool RunWithIngBox(bool &running, const std::function<void()> &work)
{
    if (running)
        return false;
    RunGuard guard(running);
    ShowIngBox(QString());
    work();
    CloseIngBox();
    return true;
}

void OpenMsgSendWith(QList<TMsgSendList> &recipients)
{
    gArgs.Apply = true;
    gArgs.AObject01 = &recipients;
    CreateChildForm(QStringLiteral("fMsgSend"), true);
    if (gArgs.AObject01 == &recipients)
        gArgs.AObject01 = nullptr;
}
