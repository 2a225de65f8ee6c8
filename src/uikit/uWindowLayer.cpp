/*
 * Changes how an X11 window manager stacks a shown window: above the rest or not, and tied to an
 * owner. Both entry points start with shownOnX, which gives the connection and the native id, or
 * null where there is no X11 or no shown window, and then they do nothing. One sends a message to
 * the root window, the other edits a property of the window itself.
 */
#include "uWindowLayer.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE means that the
// request itself failed.
xcb_atom_t atomOf(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // The reply is malloc'd and the caller's to free; the null of a failed request is fine here
    // too.
    std::free(reply);
    return atom;
}

xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    const xcb_window_t root = tree ? tree->root : xcb_window_t(XCB_NONE);
    std::free(tree);
    return root;
}

// The X server's connection and the window's native id, for a shown window of the program's.
xcb_connection_t *shownOnX(QWidget *window, xcb_window_t &native)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window || !window->isWindow() || !window->windowHandle() || !window->isVisible())
        return nullptr;
    native = xcb_window_t(window->windowHandle()->winId());
    return x11->connection();
}

} // namespace

namespace WindowLayer {

void KeepAbove(QWidget *window, bool above)
{
    xcb_window_t native = XCB_NONE;
    xcb_connection_t *connection = shownOnX(window, native);
    if (!connection)
        return;
    const xcb_window_t root = rootOf(connection, native);
    if (root == XCB_NONE)
        return;
    // The request of the window managers' common protocol: a state of a mapped window is changed
    // by a message to the root window, not by its property.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = native;
    message.type = atomOf(connection, "_NET_WM_STATE");
    message.data.data32[0] = above ? 1 : 0; // add, remove
    message.data.data32[1] = atomOf(connection, "_NET_WM_STATE_ABOVE");
    message.data.data32[2] = atomOf(connection, "_NET_WM_STATE_STAYS_ON_TOP");
    message.data.data32[3] = 1; // from an application
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    // xcb only queues requests; without the flush this one could wait for some later traffic.
    xcb_flush(connection);
}

void OwnedBy(QWidget *window, QWidget *owner)
{
    xcb_window_t native = XCB_NONE;
    xcb_connection_t *connection = shownOnX(window, native);
    if (!connection)
        return;
    // window() climbs from a child widget to its top-level window. With no owner, or one without a
    // native window yet, the property is removed.
    if (owner && owner->window()->windowHandle()) {
        const auto ownerNative = xcb_window_t(owner->window()->windowHandle()->winId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, native, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerNative);
    } else {
        xcb_delete_property(connection, native, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(connection);
}

} // namespace WindowLayer
