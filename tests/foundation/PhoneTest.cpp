/*
 * Runs the phone number routines over tables of input and expected text: stripping separators,
 * reducing to digits, grouping with hyphens and masking. The routines share one signature, so a
 * single helper takes whichever is under test as a function pointer.
 */
#include "QtPrinters.h"
#include "foundation/uFunctionPhone.h"

#include <gtest/gtest.h>

namespace {

struct PhoneCase
{
    const char *input;
    const char *expected;
};

// A failed case does not stop the ones after it. They all report from the same line, so the
// routine's name and the input are printed to tell them apart.
void expectAll(QString (*routine)(const QString &), std::initializer_list<PhoneCase> cases, const char *name)
{
    for (const PhoneCase &c : cases)
        EXPECT_EQ(routine(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << name << "(\"" << c.input << "\")";
}

} // namespace

TEST(PhoneNumbers, StripRemovesOnlyTheSeparators)
{
    // Hyphen, blank, dot and closing parenthesis go. An opening parenthesis stays, as do #, tab,
    // underscore and letters, so "(02) 123.4567" becomes "(021234567".
    expectAll(StripPhoneNo,
              {{"010-1234-5678", "01012345678"},
               {"(02) 123.4567", "(021234567"},
               {"0#1 2", "0#12"},
               {"01012345678", "01012345678"},
               {"-010 )1234.", "0101234"},
               {"- . ))", ""},
               {"", ""},
               {"전화 02)555-1234", "전화025551234"},
               {"010\t1234_5678", "010\t1234_5678"}},
              "StripPhoneNo");
    // A missing phone is stored as an empty text, never as null.
    EXPECT_FALSE(StripPhoneNo(QString()).isNull());
}

TEST(PhoneNumbers, DigitsAreEmptyOutsideEightToTwelve)
{
    // The length is judged after everything but digits is dropped: "123-4567" has 7 and
    // "0505-1234-56789" has 13, so both give an empty text.
    expectAll(PhoneNoDigits,
              {{"010-1234-5678", "01012345678"},
               {"123-4567", ""},
               {"1234-5678", "12345678"},
               {"0505-1234-5678", "050512345678"},
               {"0505-1234-56789", ""},
               {"(02) 123-4567", "021234567"},
               {"tel 031.123.4567", "0311234567"},
               {"", ""}},
              "PhoneNoDigits");
}

TEST(PhoneNumbers, FormatGroupsMobileSeoulAndOtherAreas)
{
    // The area takes two digits for 02, four for 0505 and otherwise three; the last four digits
    // form the end and the middle gets the rest, so 021234567 splits into 02, 123 and 4567.
    // Numbers without a leading 0 have no area part, and 0101 is too short for an end of four and
    // is cut after the area only.
    expectAll(FormatPhoneNo,
              {{"01012345678", "010-1234-5678"},
               {"010-1234-5678", "010-1234-5678"},
               {"0212345678", "02-1234-5678"},
               {"021234567", "02-123-4567"},
               {"0311234567", "031-123-4567"},
               {"03112345678", "031-1234-5678"},
               {"1234567", "123-4567"},
               {"15881234", "1588-1234"},
               {"050512345678", "0505-1234-5678"},
               {"0101", "010-1"},
               {"02", "02"},
               {"", ""}},
              "FormatPhoneNo");
}

TEST(PhoneNumbers, MaskHidesTheMiddlePart)
{
    // The mask is four stars even for a middle of three digits. With only two parts the last one
    // is hidden, as in 1588-****. Text that is no phone number is not masked, but still loses its
    // hyphens.
    expectAll(MaskPhoneNo,
              {{"010-1234-5678", "010-****-5678"},
               {"021234567", "02-****-4567"},
               {"02-1234-5678", "02-****-5678"},
               {"031-123-4567", "031-****-4567"},
               {"1588-1234", "1588-****"},
               {"0505-1234-5678", "0505-****-5678"},
               {"12345", "12345"},
               {"010-12ab-5678", "01012ab5678"}},
              "MaskPhoneNo");
}
