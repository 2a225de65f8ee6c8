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
