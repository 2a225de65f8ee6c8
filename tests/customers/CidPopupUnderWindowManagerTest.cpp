// A call that comes while a dialog is modal, under a window manager that keeps a window staying on
// top above every other (openbox on a server of the test's own): every tap goes through the X
// server where a finger puts it, and what the server shows is what is checked.
#include "CidPopupSession.h"
#include "OwnDisplay.h"

#include "uikit/uKeyPad.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoStaticText.h"

#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QTest>

#include <xcb/xcb.h>

namespace {

// A tap through the X server at the middle of a control, in its window as the server has it.
void TapThroughServer(QWidget *control)
{
    QWidget *window = control->window();
    const QPoint at = control->mapTo(window, control->rect().center());
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window->winId()), QString::number(at.x()),
             QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// What the X server shows of the screen: its top-level windows (the window manager's frames),
// bottom to top, each with its place.
class ServerStack
{
public:
    ServerStack()
    {
        int screen = 0;
        m_connection = xcb_connect(nullptr, &screen);
        xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screen; ++i)
            xcb_screen_next(&roots);
        m_root = roots.data->root;
    }
    ~ServerStack() { xcb_disconnect(m_connection); }
    ServerStack(const ServerStack &) = delete;
    ServerStack &operator=(const ServerStack &) = delete;

    // The top-level window a window belongs to: itself, or the frame the window manager put it in.
    xcb_window_t TopLevelOf(xcb_window_t window) const
    {
        for (;;) {
            xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
            const xcb_window_t parent = tree ? tree->parent : 0;
            free(tree);
            if (!parent || parent == m_root)
                return parent ? window : 0;
            window = parent;
        }
    }
    QRect PlaceOf(xcb_window_t window) const
    {
        xcb_get_geometry_reply_t *place = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        const QRect rect = place ? QRect(place->x, place->y, place->width + 2 * place->border_width, place->height + 2 * place->border_width)
                                 : QRect();
        free(place);
        return rect;
    }
    // The top-level window shown at a point of the screen.
    xcb_window_t ShownAt(const QPoint &at) const
    {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
        xcb_window_t shown = 0;
        if (tree) {
            const xcb_window_t *children = xcb_query_tree_children(tree);
            for (int i = xcb_query_tree_children_length(tree) - 1; i >= 0 && !shown; --i) {
                xcb_get_window_attributes_reply_t *attributes =
                    xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr);
                const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
                                      && attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
                free(attributes);
                if (viewable && PlaceOf(children[i]).contains(at))
                    shown = children[i];
            }
        }
        free(tree);
        return shown;
    }

private:
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
};

// The points of a window, 12 by 12 over its whole frame, that another window covers.
int CoveredPointsOf(const QWidget *window)
{
    const ServerStack stack;
    const xcb_window_t frame = stack.TopLevelOf(window->winId());
    const QRect place = stack.PlaceOf(frame).adjusted(1, 1, -1, -1);
    if (!frame || place.isEmpty())
        return -1;
    int covered = 0;
    for (int i = 0; i <= 11; ++i)
        for (int j = 0; j <= 11; ++j)
            if (stack.ShownAt(QPoint(place.left() + place.width() * i / 11, place.top() + place.height() * j / 11)) != frame)
                ++covered;
    return covered;
}

class CidPopupUnderWindowManager : public CidPopupSession
{
protected:
    void SetUp() override
    {
        CidPopupSession::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(Xdotool({QStringLiteral("version")}).isEmpty()) << "xdotool is missing (scripts/install-deps)";
        // Each dialog here is worked for several seconds through the window manager, longer on a
        // loaded machine: the check for a dialog nobody answers looks less often.
        watchdog->setInterval(60000);
    }
};

} // namespace

// The pop-up over a modal dialog hides nothing of it, though a window manager keeps a window that
// stays on top above every other: a digit of the number keyboard tapped where the pop-up stood is
// taken, the pop-up's close glyph takes its tap and leaves the dialog open and shown whole, and
// "조회" closes the dialog first, then opens the customer's search. With no dialog the pop-up is
// on top again.
TEST_F(CidPopupUnderWindowManager, APopUpOverAModalDialogTakesItsTapsAndHidesNothingOfTheDialog)
{
    StartTelecom();
    for (const TModalCase &c : ModalCases()) {
        SCOPED_TRACE(c.form);
        const QString form = QString::fromLatin1(c.form);
        QWidget *opener = c.opener();
        ASSERT_NE(opener, nullptr);
        bool answered = false;
        WhenModalShows(form, [&](QWidget *modal) {
            const auto callShown = [&](const QString &shot) {
                FakeTelecom::current->Call("01012345678");
                EXPECT_TRUE(WaitFor([] { return fCidPopup->isVisible(); }, 10000));
                // The window manager places, stacks and shows both in its own time.
                EXPECT_TRUE(WaitFor([&] { return CoveredPointsOf(fCidPopup) > 0 && CoveredPointsOf(modal) == 0; }, 5000))
                    << CoveredPointsOf(modal) << " of 144 points of the dialog are covered";
                // The dialog paints what the pop-up uncovered after the server restacks them.
                QTest::qWait(500);
                EXPECT_FALSE(Shot(form + shot).isEmpty());
            };
            callShown(QStringLiteral("_call_window_manager"));
            // A tap on the pop-up's card, which the window manager answers by raising it.
            TapThroughServer(fCidPopup->lblAddress);
            QTest::qWait(300);
            EXPECT_TRUE(WaitFor([&] { return CoveredPointsOf(modal) == 0; }, 3000)) << "the card's tap left the pop-up over the dialog";
            if (auto *keyboard = qobject_cast<TfNumberKeyboard *>(modal)) {
                keyboard->edInput->clear();
                for (const char *digit : {"4", "7"})
                    TapThroughServer(keyboard->fNumPad->Key(QString::fromLatin1(digit)));
                EXPECT_TRUE(WaitFor([keyboard] { return keyboard->edInput->text() == QStringLiteral("47"); }, 3000))
                    << keyboard->edInput->text().toStdString();
            }
            TapThroughServer(fCidPopup->btnSysClose);
            EXPECT_TRUE(WaitFor([] { return !fCidPopup->isVisible(); }, 3000));
            EXPECT_EQ(QApplication::activeModalWidget(), modal);
            EXPECT_TRUE(WaitFor([&] { return CoveredPointsOf(modal) == 0; }, 3000));
            callShown(QStringLiteral("_call_again_window_manager"));
            // The tap is the X server's: the pop-up and the dialog go when the program has it.
            const QPointer<QWidget> dialog = modal;
            TapThroughServer(fCidPopup->btnLaundrySearch);
            answered = WaitFor([dialog] { return !fCidPopup->isVisible() && (!dialog || !dialog->isVisible()); }, 10000);
        });
        TapThroughServer(opener);
        ASSERT_TRUE(WaitFor([&] { return answered && !QApplication::activeModalWidget(); }, 20000))
            << "the pop-up's 조회 did not close the dialog and itself";
        ASSERT_NO_FATAL_FAILURE(ExpectTheSearchOfTheSecondCall());
    }
    // A call with no dialog open: the pop-up over the main window stays on top of it.
    FakeTelecom::current->Call("01012345678");
    ASSERT_TRUE(WaitFor([] { return fCidPopup->isVisible(); }, 10000));
    EXPECT_TRUE(fCidPopup->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(WaitFor([] { return CoveredPointsOf(fCidPopup) == 0; }, 5000));
}
