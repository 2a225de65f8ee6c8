#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// The two screen designs a shop chooses between (Screen_Design), for the screen tests that run
// each case in both: INSTANTIATE_TEST_SUITE_P(Designs, Suite, ::testing::Values(kNormal, kWide), DesignName).
struct Design {
    int screenDesign;
    const char *formName; // the laundry screen of the design
    const char *label;
};

inline void PrintTo(const Design &design, std::ostream *out)
{
    *out << design.label;
}

inline const Design kNormal{0, "fLaundry01", "normal"};
inline const Design kWide{1, "fLaundry01_Wide", "wide"};

// The test name of a design's case: "normal" or "wide".
inline std::string DesignName(const ::testing::TestParamInfo<Design> &info)
{
    return info.param.label;
}
