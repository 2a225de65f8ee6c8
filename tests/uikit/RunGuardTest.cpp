#include "uikit/uRunGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

TEST(RunGuard, HoldsTheFlagForItsScopeAndClearsItOnEveryWayOut)
{
    bool running = false;
    {
        RunGuard guard(running);
        EXPECT_TRUE(running);
    }
    EXPECT_FALSE(running);

    const auto failingHandler = [&running] {
        RunGuard guard(running);
        throw std::runtime_error("save failed");
    };
    EXPECT_THROW(failingHandler(), std::runtime_error);
    EXPECT_FALSE(running) << "a handler that raised leaves the screen usable";
}

TEST(RunGuard, AReleasedGuardClearsAtOnceAndNeverTouchesTheFlagAgain)
{
    // A handler releases before it closes its screen; the flag may be gone when the guard ends.
    auto screen = std::make_unique<bool>(false);
    bool *flag = screen.get();
    {
        RunGuard guard(*flag);
        EXPECT_TRUE(*flag);
        guard.Release();
        EXPECT_FALSE(*flag);
        *flag = true; // a new run begun after the release keeps its flag
        guard.Release();
        EXPECT_TRUE(*flag);
        screen.reset(); // the screen closed: the guard's end must not write to it
    }
    SUCCEED();
}

// A guard given the screen that owns the flag: the screen freed while the handler waited, the
// guard reports it and its end writes nothing; the screen there, the flag is cleared as ever.
TEST(RunGuard, AGuardOfAFreedOwnerSaysSoAndLeavesItsFlagAlone)
{
    struct Screen : QObject
    {
        bool running = false;
    };
    for (const bool freed : {false, true}) {
        SCOPED_TRACE(freed ? "owner freed" : "owner there");
        auto screen = std::make_unique<Screen>();
        Screen *owner = screen.get();
        bool gone = false;
        {
            RunGuard guard(owner->running, owner);
            EXPECT_TRUE(owner->running);
            EXPECT_FALSE(guard.OwnerGone());
            if (freed)
                screen.reset();
            gone = guard.OwnerGone();
        }
        EXPECT_EQ(gone, freed);
        if (!freed) {
            EXPECT_FALSE(screen->running);
        }
    }
}
