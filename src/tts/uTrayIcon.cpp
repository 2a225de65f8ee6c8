// The desktop module's tray (see uDesktopModule.h): the icon docked into the X desktop's notification area by
// the freedesktop system-tray protocol (XEmbed), and its menu, drawn with QtGui.
#include "uTray.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRasterWindow>
#include <QScreen>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

namespace {

constexpr int kIconSide = 22;
constexpr int kRowHeight = 26;
constexpr int kSeparatorHeight = 7;
constexpr int kMenuPad = 3;
constexpr uint32_t kSystemTrayRequestDock = 0;
// Flag bits for the size hints that dock() writes; they tell the reader which fields of the
// property hold valid numbers, here the minimum and the base size.
constexpr uint32_t kMinSizeHint = 16, kBaseSizeHint = 256;

// Asks the X server and waits for its answer. The 0 argument lets the server create a name it does
// not know yet, so XCB_ATOM_NONE comes back only when the request itself fails. The reply belongs
// to the caller and has to be freed.
xcb_atom_t atomOf(xcb_connection_t *connection, const QByteArray &name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The menu: Stop, a line, then Pause/Resume and Next while they are offered.
class TMenuWindow : public QRasterWindow
{
public:
    struct Item
    {
        QString caption;
        bool visible = false;
    };
    // Indexed by TTrayView::TItem, so the order is Stop, Pause, Next. The row geometry and the
    // cast in mouseReleaseEvent depend on it.
    std::array<Item, 3> items;
    std::function<void(TTrayView::TItem)> chosen;

    TMenuWindow()
    {
        setFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        setTitle(QStringLiteral("Vocalinda menu"));
    }

    QRect area() const { return QRect(QPoint(), size()); }

    // Measures the menu anew at each opening, since captions and visible items may have changed.
    // With all three items the height is 6 + 3 * 26 + 7 = 91 pixels, with Stop alone 6 + 26 = 32.
    void Open(const QPoint &at)
    {
        QFont font;
        font.setPixelSize(13);
        const QFontMetrics metrics(font);
        int width = 120;
        int height = 2 * kMenuPad;
        for (const Item &item : items)
            if (item.visible) {
                // The 40 extra pixels cover the text insets of paintEvent, 20 on the left and 8 on
                // the right.
                width = qMax(width, metrics.horizontalAdvance(item.caption) + 40);
                height += kRowHeight;
            }
        // The same condition decides in paintEvent whether the line is drawn; the two have to stay
        // equal or the height no longer fits the rows.
        if (items[TTrayView::ItemPause].visible || items[TTrayView::ItemNext].visible)
            height += kSeparatorHeight;
        QRect place(at, QSize(width, height));
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect shown = screen->geometry();
            // A menu that would run off the bottom opens upwards from the click. On a screen 1080
            // pixels high, a 91 pixel menu at y = 1060 would end at 1150, so its bottom moves to
            // 1059 and its top to 969.
            if (place.bottom() > shown.bottom())
                place.moveBottom(at.y() - 1);
            if (place.right() > shown.right())
                place.moveRight(shown.right());
            // The top and left limits come last, so a menu larger than the screen still shows its
            // upper left corner.
            place.moveTop(qMax(place.top(), shown.top()));
            place.moveLeft(qMax(place.left(), shown.left()));
        }
        setGeometry(place);
        show();
        requestUpdate();
        // With the grabs, a click outside the menu and the Escape key reach this window too, which
        // is how it learns that it should close. hideEvent gives them back.
        setMouseGrabEnabled(true);
        setKeyboardGrabEnabled(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(area(), QColor(0xF7, 0xF7, 0xF7));
        painter.setPen(QColor(0x46, 0x46, 0x46));
        // A one-pixel outline is drawn one pixel past the rectangle's width and height, so the
        // rectangle shrinks by one to keep the right and bottom edges inside the window.
        painter.drawRect(area().adjusted(0, 0, -1, -1));
        QFont font;
        font.setPixelSize(13);
        painter.setFont(font);
        for (int i = 0; i < int(items.size()); ++i) {
            const QRect row = rowRect(i);
            if (row.isEmpty())
                continue;
            if (i == m_hovered)
                painter.fillRect(row, QColor(0xCC, 0xE4, 0xF7));
            painter.setPen(Qt::black);
            painter.drawText(row.adjusted(20, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, items[size_t(i)].caption);
        }
        if (items[TTrayView::ItemPause].visible || items[TTrayView::ItemNext].visible) {
            // The middle of the gap below Stop: that row covers y 3 to 28, the gap 29 to 35, and
            // the line lies at 3 + 26 + 3 = 32.
            const int y = kMenuPad + kRowHeight + kSeparatorHeight / 2;
            painter.setPen(QColor(0xC9, 0xC9, 0xC9));
            painter.drawLine(8, y, width() - 9, y);
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        const int row = rowAt(event->position().toPoint());
        // Repaints only when the pointer enters another row; -1 stands for no row and removes the
        // highlight.
        if (row != m_hovered) {
            m_hovered = row;
            update();
        }
    }

    // A release outside closes the menu without a choice, while one on the border or the separator
    // leaves it open. On a row the menu closes before the handler is called, so the handler does
    // not run under an open menu.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const QPoint at = event->position().toPoint();
        if (!area().contains(at)) {
            close();
            return;
        }
        const int row = rowAt(at);
        if (row < 0)
            return;
        close();
        // The row index is the TItem value itself, because hidden items keep their place in the
        // array.
        if (chosen)
            chosen(TTrayView::TItem(row));
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            close();
    }

    // Every way of closing ends here, so the grabs are released in one place. Clearing the hovered
    // row keeps the next opening from starting with an old highlight.
    void hideEvent(QHideEvent *event) override
    {
        setMouseGrabEnabled(false);
        setKeyboardGrabEnabled(false);
        m_hovered = -1;
        QRasterWindow::hideEvent(event);
    }

private:
    // The single source of the layout for both painting and hit testing. With everything visible
    // the rows start at 3, 36 and 62; with Pause hidden, Next moves up to 36. A hidden item yields
    // an empty rectangle, which is neither painted nor hit.
    QRect rowRect(int index) const
    {
        if (!items[size_t(index)].visible)
            return QRect();
        int top = kMenuPad;
        for (int i = 0; i < index; ++i) {
            if (items[size_t(i)].visible)
                top += kRowHeight;
            if (i == TTrayView::ItemStop)
                top += kSeparatorHeight;
        }
        return QRect(1, top, width() - 2, kRowHeight);
    }
    int rowAt(const QPoint &at) const
    {
        for (int i = 0; i < int(items.size()); ++i)
            if (rowRect(i).contains(at))
                return i;
        return -1;
    }

    int m_hovered = -1;
};

// The icon: a round speaker face, blue while speaking, grey while waiting, orange when paused.
class TIconWindow : public QRasterWindow
{
public:
    TTrayView::TIcon icon = TTrayView::IconNormal;
    std::function<void(const QPoint &global)> pressed;
    std::function<void()> doubleClicked;

    TIconWindow()
    {
        // Not override-redirect: the tray has to see the icon's map and size requests.
        setFlags(Qt::Window | Qt::FramelessWindowHint);
        resize(kIconSide, kIconSide);
        setMinimumSize(QSize(kIconSide, kIconSide));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRect(QPoint(), size()), QColor(0xE9, 0xEC, 0xF1));
        const QColor face = icon == TTrayView::IconWaiting ? QColor(0x8C, 0x8C, 0x8C)
                            : icon == TTrayView::IconPaused ? QColor(0xF0, 0x8C, 0x1E)
                                                            : QColor(0x01, 0x6B, 0xC2);
        // The inset keeps the smoothed edge of the circle inside the window.
        const QRectF box = QRectF(QRect(QPoint(), size())).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(face);
        painter.drawEllipse(box);
        // A speaker, or two bars while paused.
        painter.setBrush(Qt::white);
        // The symbols are laid out on a grid of 20 by 20 units, and s is one unit in pixels: at 22
        // pixels the box is 19 wide and s is 0.95. A tray that gives the window another size gets
        // a scaled drawing.
        const qreal s = box.width() / 20.0;
        const QPointF o = box.topLeft();
        if (icon == TTrayView::IconPaused) {
            painter.drawRect(QRectF(o + QPointF(6 * s, 5 * s), QSizeF(3 * s, 10 * s)));
            painter.drawRect(QRectF(o + QPointF(11 * s, 5 * s), QSizeF(3 * s, 10 * s)));
        } else {
            QPainterPath speaker;
            speaker.moveTo(o + QPointF(4 * s, 8 * s));
            speaker.lineTo(o + QPointF(7 * s, 8 * s));
            speaker.lineTo(o + QPointF(11 * s, 4.5 * s));
            speaker.lineTo(o + QPointF(11 * s, 15.5 * s));
            speaker.lineTo(o + QPointF(7 * s, 12 * s));
            speaker.lineTo(o + QPointF(4 * s, 12 * s));
            speaker.closeSubpath();
            painter.drawPath(speaker);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Qt::white, 1.4 * s));
            // Angles count in sixteenths of a degree: the arc starts at -60 degrees and spans 120,
            // the sound wave to the right of the speaker.
            painter.drawArc(QRectF(o + QPointF(9 * s, 6 * s), QSizeF(6 * s, 8 * s)), -60 * 16, 120 * 16);
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // Passes screen coordinates, because the menu is a top-level window of its own and is
        // placed on the screen, not within the icon.
        if (pressed)
            pressed(event->globalPosition().toPoint());
    }

    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        if (doubleClicked)
            doubleClicked();
    }
};

// Docks the icon window into the tray and connects both windows to the view's handlers. Docking
// takes several steps: Show sends the request, the tray answers in its own time by taking the
// window in, and a later Dispatch notices this and shows the icon. Dispatch therefore has to be
// called regularly; the clicks are delivered from its event processing as well.
class TXEmbedTrayView : public TTrayView
{
public:
    TXEmbedTrayView(xcb_connection_t *connection, int screen) : m_connection(connection), m_screen(screen)
    {
        // The tray owns a selection named after the screen, for screen 0 _NET_SYSTEM_TRAY_S0. Its
        // owner is the window that takes dock requests.
        m_selection = atomOf(connection, "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen));
        m_opcode = atomOf(connection, "_NET_SYSTEM_TRAY_OPCODE");
        m_icon.pressed = [this](const QPoint &global) {
            if (m_menu.isVisible())
                m_menu.close();
            else
                m_menu.Open(global + QPoint(2, 2));
        };
        // The first click of a double click also counts as a press and may have opened the menu,
        // so it is closed before the handler runs.
        m_icon.doubleClicked = [this] {
            m_menu.close();
            if (OnDoubleClick)
                OnDoubleClick();
        };
        // OnChosen is looked up at the moment of the choice, so it may be set or replaced after
        // construction.
        m_menu.chosen = [this](TItem item) {
            if (OnChosen)
                OnChosen(item);
        };
    }

    void SetIcon(TIcon icon) override
    {
        m_icon.icon = icon;
        // The whole icon anew at the next events (an update request alone paints nothing).
        m_icon.update();
    }
    void SetHint(const QString &hint) override { m_icon.setTitle(hint); }
    void SetItem(TItem item, const QString &caption, bool visible) override
    {
        m_menu.items[size_t(item)] = {caption, visible};
        if (m_menu.isVisible())
            m_menu.requestUpdate();
    }
    void Show() override
    {
        m_wanted = true;
        dock();
    }
    void Hide() override
    {
        // Cleared first, so that no Dispatch docks the icon again. The closing event pass carries
        // out the hiding even when no Dispatch follows.
        m_wanted = false;
        m_menu.close();
        m_icon.hide();
        m_docked = 0;
        QCoreApplication::processEvents();
    }
    void Dispatch(int timeoutMs) override
    {
        // A tray that came later (or came back) takes the icon.
        if (m_wanted && ownerOfTray() != m_docked)
            dock();
        // Tried on each call, because the tray is another process and nothing here reports when it
        // has taken the icon; once the size is sent, it returns at once.
        askForIconSize();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (timeoutMs <= 0)
            return;
        QElapsedTimer waited;
        waited.start();
        // Stays for the whole timeout, whether events come or not. processEvents returns as soon
        // as the queue is empty, so the 5 ms sleep keeps the loop from using a full processor
        // core.
        while (waited.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, int(qMax<qint64>(1, timeoutMs - waited.elapsed())));
            QThread::msleep(5);
        }
    }

private:
    // Asks the server each time, since a tray can start, end or be replaced at any moment.
    // XCB_NONE means no tray, and also a failed query.
    xcb_window_t ownerOfTray() const
    {
        xcb_get_selection_owner_reply_t *reply =
            xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_selection), nullptr);
        const xcb_window_t owner = reply ? reply->owner : XCB_NONE;
        free(reply);
        return owner;
    }

    // Once the tray has taken the icon into a window of its own, the icon is shown there and asks
    // for its size.
    void askForIconSize()
    {
        if (m_sized || m_docked == XCB_NONE || !m_icon.handle() || !m_wanted)
            return;
        const xcb_window_t window = xcb_window_t(m_icon.winId());
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
        // A window not yet taken in is a child of the root window; another parent means the tray
        // has embedded it. A failed query counts as not embedded and is repeated at the next
        // Dispatch.
        const bool embedded = tree && tree->parent != tree->root;
        free(tree);
        if (!embedded)
            return;
        m_icon.show();
        const uint32_t size[2] = {kIconSide, kIconSide};
        xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        // xcb collects requests in a buffer; without the flush the tray might see the new size
        // only much later.
        xcb_flush(m_connection);
        m_sized = true;
    }

    // The freedesktop system-tray protocol: the icon window asks the owner of the tray's
    // selection to dock it.
    void dock()
    {
        const xcb_window_t owner = ownerOfTray();
        // The owner is stored even when it is XCB_NONE, so Dispatch docks again only when the
        // owner differs from this one. A new tray has to embed the window afresh, hence m_sized
        // starts over.
        m_docked = owner;
        m_sized = false;
        if (owner == XCB_NONE)
            return;
        // Makes the native window without showing it, since the hints and the request both need
        // its id.
        m_icon.create();
        const xcb_window_t window = xcb_window_t(m_icon.winId());
        // The tray sizes its place for the icon from the size hints it finds at the dock
        // request, before the window is shown: the minimum and base size, written here.
        uint32_t hints[18] = {};
        hints[0] = kMinSizeHint | kBaseSizeHint;
        // The property is an array of 18 numbers: 5 and 6 are the minimum width and height, 15 and
        // 16 the base width and height. The others stay 0 and are not flagged as set.
        hints[5] = hints[6] = hints[15] = hints[16] = kIconSide;
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                            32, 18, hints);
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = owner;
        message.type = m_opcode;
        message.data.data32[0] = XCB_CURRENT_TIME;
        message.data.data32[1] = kSystemTrayRequestDock;
        message.data.data32[2] = window;
        xcb_send_event(m_connection, 0, owner, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
        xcb_flush(m_connection);
        // Shown once the tray has taken it in (askForIconSize): mapped at the root window
        // before, the tray would find it mapped already and give it no place.
    }

    // Borrowed from the Qt application, so it is not closed here and the application has to
    // outlive the view.
    xcb_connection_t *m_connection;
    int m_screen;
    xcb_atom_t m_selection = XCB_ATOM_NONE, m_opcode = XCB_ATOM_NONE;
    // The tray window last asked to take the icon, not a sign that it did so.
    xcb_window_t m_docked = XCB_NONE;
    bool m_wanted = false;
    bool m_sized = false;
    TIconWindow m_icon;
    TMenuWindow m_menu;
};

// QGuiApplication keeps a reference to the argument count for its whole life, so the count cannot
// be a local variable or a parameter.
int gArgc = 0;
QGuiApplication *gApplication = nullptr;

} // namespace

// Gives a new view that nothing here keeps a pointer to, so the caller owns it. An application
// object that exists already is reused, as Qt allows only one; otherwise one is made and kept for
// later calls. The result is nullptr without a display or an X11 connection.
extern "C" __attribute__((visibility("default"))) TTrayView *CreateParlunTrayView(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    if (!gApplication && QGuiApplication::instance())
        gApplication = static_cast<QGuiApplication *>(QGuiApplication::instance());
    if (!gApplication) {
        gArgc = argc;
        // Has to be set before the application is constructed, because the platform is chosen
        // there, and docking needs an X11 connection.
        qputenv("QT_QPA_PLATFORM", "xcb");
        gApplication = new QGuiApplication(gArgc, argv);
        // Otherwise closing the menu could count as closing the last window and ask the
        // application to quit.
        gApplication->setQuitOnLastWindowClosed(false);
    }
    const auto *x11 = gApplication->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    int screen = 0;
    const QByteArray display = qgetenv("DISPLAY");
    // The screen number follows a dot after the last colon: ":0.1" gives 1 and ":0" gives 0. In
    // "my.host:0" the dot belongs to the host name and is ignored.
    if (const qsizetype dot = display.lastIndexOf('.'); dot > display.lastIndexOf(':'))
        screen = display.mid(dot + 1).toInt();
    return new TXEmbedTrayView(connection, screen);
}
