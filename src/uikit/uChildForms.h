#pragma once

#include <QList>
#include <QString>

#include <functional>

class QEvent;
class QMdiArea;
class QWidget;
struct TMsgSendList;

// Every screen is an MDI child of the main window, opened by its form name ("f" + base name);
// its class registers under "T" + the form name. The shell hands in the main window's MDI area.
using TChildFormFactory = std::function<QWidget *()>;

void RegisterChildFormClass(const QString &className, TChildFormFactory factory);
bool IsChildFormClassRegistered(const QString &className);

// Registers a screen class at start-up: CHILD_FORM_CLASS(TfCustomer02)
struct TChildFormRegistration
{
    TChildFormRegistration(const char *className, TChildFormFactory factory);
};
#define CHILD_FORM_CLASS(Class) \
    static const TChildFormRegistration Class##Registration(#Class, [] { return static_cast<QWidget *>(new Class); })

void SetMainMdiArea(QMdiArea *area);
QMdiArea *MainMdiArea();
// The main window (the MDI area's window), or nullptr before the shell set it up.
QWidget *MainForm();
// The open screen of that exact form name, or nullptr.
QWidget *FindChildForm(const QString &formName);

// Opens the screen of the form name, brings an open one forward or, asked to reload, reloads an
// open laundry host form and re-creates any other. Never raises; an unknown name opens nothing.
void CreateChildForm(const QString &formName, bool reload = false);
// Opens the message screen ("fMsgSend", reloaded) to send to these customers: it copies the
// list during its first show, inside the call, and the arguments keep no pointer to it after.
void OpenMsgSendWith(QList<TMsgSendList> &recipients);
// Closes every screen, from the last to the first, except the home screen and the named one.
void CloseChildFormsExcept(const QString &formName);
void CloseLaundryForms();
// Hides a screen that is kept for later (a laundry host form) with its MDI frame, out of the
// maximised state: the MDI area gives a maximised frame back its normal size when another screen
// becomes active, which would show the hidden one again over the home screen.
void HideChildForm(QWidget *form);
// After a screen went: the screen now on top (the home screen when it is the last) is the
// active one and fills the client area. A laundry host form is only hidden when it closes, and
// the MDI area neither activates nor maximises the screen beneath a hidden one by itself.
void ShowTopChildForm();
// Tells the active screen to lay itself out again (WM_EXITSIZEMOVE).
void NotifyActiveChildResized();
// Whether the event is that call (WM_EXITSIZEMOVE, also the end of a move or resize of the main
// window); the screen is then laid out again by `realign`, its updates locked meanwhile. Given
// logUnit, a failure of realign is logged under it (routine "WMExitSizeMove") and goes no further.
bool RealignOnSizeMove(QWidget *screen, QEvent *event, const std::function<void()> &realign,
                       const QString &logUnit = QString());
// Closes the dialog that is shown modally, if any.
void CloseModalForm();
// A screen's work under its running flag (the load of its first show, a search): unless a run is
// under way, `work` runs under the run guard with the wait box shown, which closes after it.
// True when it ran.
bool RunWithIngBox(bool &running, const std::function<void()> &work);

inline constexpr int WM_EXITSIZEMOVE = 0x0232;
