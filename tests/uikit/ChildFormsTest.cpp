/*
 * Opens, reuses, reloads and closes screens inside an MDI area. A screen is asked for by its
 * object name, such as "fHome", and built by the factory registered under the class name with a
 * leading T, "TfHome". Each test gets a new main window, whose area is made the target before any
 * screen is opened and withdrawn again before the window is destroyed. Screens are then compared
 * by address or counted by name.
 */
#include "UikitTestSupport.h"

#include "uikit/uChildForms.h"
#include "uikit/uLaundryHostForm.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

class TfTestScreen01 : public QWidget
{
};

class TfLaundry01 : public TLaundryHostForm
{
public:
    void ReLoad() override { ++reloads; }
    // Tells a reload from a re-creation: a new host would start again at 0.
    int reloads = 0;
};

class TfProbeHome : public QWidget
{
};

CHILD_FORM_CLASS(TfTestScreen01);

class ChildForms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(1024, 768);
        // A child widget is visible only when its window is shown; without this, open() would
        // count nothing.
        main.show();
        SetMainMdiArea(area);
        // A plain stand-in under the home screen's name, which the close rules spare.
        RegisterChildFormClass(QStringLiteral("TfHome"), [] { return new TfProbeHome; });
        // The probe takes the laundry host's name from the real screen, which registers itself
        // when the program starts.
        RegisterChildFormClass(QStringLiteral("TfLaundry01"), [] { return new TfLaundry01; });
    }
    // The area dies with the main window after this call, so the global pointer to it has to be
    // cleared first.
    void TearDown() override { SetMainMdiArea(nullptr); }

    int open(const QString &name)
    {
        int n = 0;
        // Only visible windows count, because a closed one can remain in the list until it is
        // really deleted.
        for (QMdiSubWindow *sub : area->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == name && sub->isVisible())
                ++n;
        return n;
    }

    QMainWindow main;
    QMdiArea *area = nullptr;
};

} // namespace

TEST_F(ChildForms, OpenFormIsBroughtForwardWithoutReload)
{
    CreateChildForm(QStringLiteral("fTestScreen01"));
    QPointer<QWidget> first = FindChildForm(QStringLiteral("fTestScreen01"));
    ASSERT_TRUE(first);
    // Puts another screen in front, so that the next call has something to bring forward.
    CreateChildForm(QStringLiteral("fHome"));
    CreateChildForm(QStringLiteral("fTestScreen01"));
    EXPECT_EQ(FindChildForm(QStringLiteral("fTestScreen01")), first.data());
    EXPECT_EQ(area->activeSubWindow()->widget(), first.data());
    EXPECT_EQ(MainForm(), &main);
}

TEST_F(ChildForms, ReloadRecreatesAScreenButReloadsTheLaundryHost)
{
    CreateChildForm(QStringLiteral("fTestScreen01"));
    QPointer<QWidget> first = FindChildForm(QStringLiteral("fTestScreen01"));
    CreateChildForm(QStringLiteral("fTestScreen01"), true);
    // The old screen is not gone at once when the call returns, so events are given time to run
    // before the new one is counted.
    EXPECT_TRUE(WaitFor([&] { return first.isNull(); }, 10000));
    EXPECT_NE(FindChildForm(QStringLiteral("fTestScreen01")), nullptr);
    EXPECT_EQ(open(QStringLiteral("fTestScreen01")), 1);

    // The reload flag on a host that is not open yet just creates it, so ReLoad has not run. The
    // second call finds it open, keeps the same object and reloads it once.
    CreateChildForm(QStringLiteral("fLaundry01"), true);
    auto *host = static_cast<TfLaundry01 *>(FindChildForm(QStringLiteral("fLaundry01")));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->reloads, 0);
    CreateChildForm(QStringLiteral("fLaundry01"), true);
    EXPECT_EQ(FindChildForm(QStringLiteral("fLaundry01")), host);
    EXPECT_EQ(host->reloads, 1);
}

TEST_F(ChildForms, NamesAreComparedExactly)
{
    // The two names differ only in the case of one letter. A lookup that ignored case would take
    // the second screen for the first and open just one.
    RegisterChildFormClass(QStringLiteral("TfTestScreen01_wide"), [] { return new QWidget; });
    RegisterChildFormClass(QStringLiteral("TfTestScreen01_Wide"), [] { return new QWidget; });
    CreateChildForm(QStringLiteral("fTestScreen01_Wide"));
    CreateChildForm(QStringLiteral("fTestScreen01_wide"));
    EXPECT_EQ(open(QStringLiteral("fTestScreen01_Wide")), 1);
    EXPECT_EQ(open(QStringLiteral("fTestScreen01_wide")), 1);
}

TEST_F(ChildForms, UnknownClassOpensNothing)
{
    // Even with the reload flag an unregistered name is passed over quietly and leaves no empty
    // window behind.
    CreateChildForm(QStringLiteral("fNoSuchScreen"), true);
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

TEST_F(ChildForms, CloseExceptKeepsHomeAndTheNamedScreen)
{
    CreateChildForm(QStringLiteral("fHome"));
    CreateChildForm(QStringLiteral("fTestScreen01"));
    CreateChildForm(QStringLiteral("fLaundry01"));
    // The home screen is kept without being named, the laundry host because it is named; the test
    // screen is closed.
    CloseChildFormsExcept(QStringLiteral("fLaundry01"));
    EXPECT_EQ(open(QStringLiteral("fHome")), 1);
    EXPECT_EQ(open(QStringLiteral("fLaundry01")), 1);
    EXPECT_EQ(open(QStringLiteral("fTestScreen01")), 0);
    // Now the host goes as well, and home still stays.
    CloseLaundryForms();
    EXPECT_EQ(open(QStringLiteral("fLaundry01")), 0);
    EXPECT_EQ(open(QStringLiteral("fHome")), 1);
}
