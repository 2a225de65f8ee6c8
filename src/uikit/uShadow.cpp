/*
 * Dims the window behind a dialog by painting a darkened snapshot of it in a borderless window of
 * the same frame geometry, and chooses the reference window that dialogs centre over. The snapshot
 * is taken in the constructor, before the shadow is shown, so the shadow is not in its own
 * picture. Showing and closing work on the caller's QPointer and log standard exceptions instead
 * of passing them on.
 */
#include "uShadow.h"

#include "uChildForms.h"
#include "foundation/uLog.h"
#include "foundation/uTolviaError.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

TfShadow::TfShadow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("fShadow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt no longer clears the background with this set, so paintEvent has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QWidget *reference = nullptr;
    if (QWidget *main = MainForm(); main && main->isVisible())
        reference = main;
    else
        reference = DialogReferenceForm(this);
    // What is on the screen over the reference, a dialog already open over it included; a
    // platform that cannot read the screen back gets the reference window's own picture.
    if (reference) {
        const QRect area = reference->frameGeometry();
        if (QScreen *screen = reference->screen())
            ABmp = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        if (ABmp.isNull() || ABmp.size() != area.size())
            ABmp = reference->grab();
    }
    setGeometry(reference ? reference->frameGeometry() : QRect(0, 0, 0, 0));
}

TfShadow::~TfShadow() = default;

void TfShadow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawPixmap(0, 0, ABmp);
    // Black at 50 of 255 over the picture.
    painter.fillRect(rect(), QColor(0, 0, 0, 50));
}

void ShowBackgroundForm(TBackgroundForm &form)
{
    try {
        form = new TfShadow;
        form->show();
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("uFunction"), QStringLiteral("ShowBackgroundForm"));
    }
}

void CloseBackgroundForm(TBackgroundForm &form)
{
    try {
        if (form) {
            // WA_DeleteOnClose makes close() delete the window, so the pointer is only cleared
            // here.
            form->close();
            form = nullptr;
        }
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("uFunction"), QStringLiteral("CloseBackgroundForm"));
    }
}

QWidget *DialogReferenceForm(const QWidget *self)
{
    if (QWidget *main = MainForm(); main && main->isVisible())
        return main;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("fLogin") && top->isVisible() && top->isModal())
            return top;
    QWidget *active = QApplication::activeWindow();
    // Without these exclusions a dialog that is already active would be centred over itself or
    // over the shadow.
    if (active && active != self && active->objectName() != QLatin1String("fShadow"))
        return active;
    return nullptr;
}

void CentreOverReference(QWidget *window)
{
    try {
        if (QWidget *reference = DialogReferenceForm(window)) {
            const QRect r = reference->frameGeometry();
            // The window needs its final size before this: 400 wide over a reference at left 100
            // and 1000 wide, it goes to x = 400. A window larger than the reference overhangs it
            // equally on both sides.
            window->move(r.left() + (r.width() - window->width()) / 2, r.top() + (r.height() - window->height()) / 2);
        }
    } catch (...) {
    }
}
