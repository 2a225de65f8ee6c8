#include "uSsml.h"

#include <gtest/gtest.h>

// What goes into the SSML is either markup parlun made or escaped text; the symbols of a
// pronunciation element stand in the text, so they are escaped like it.
TEST(ParlunSsml, EscapesTextAndPronunciationSymbols)
{
    const struct {
        const char *input;
        const char *ssml;
    } cases[] = {
        {"a & b < c > d", "a &amp; b &lt; c &gt; d"},
        {"&amp; &#38; &#x26; & x;", "&amp; &#38; &#x26; &amp; x;"},
        {"<pron sym=\"a&b\"/>", "[[a&amp;b]]"},
        {"<pron sym=\"a&amp;b\"/>", "[[a&amp;b]]"},
        {"<pron sym=\"&#38;x&lt;\"/>", "[[&#38;x&lt;]]"},
        {"<pron sym=\"a]]b\"/>c", "[[a] ]b]]c"},
        {"<pron sym=\"a]]]]b\"/>", "[[a] ] ] ]b]]"},
        {"x [[y]] <pron sym=\"ab\"/>", "x [ [y]] [[ab]]"},
        {"<pron sym=\"\"/>", ""},
        {"<silence msec=\"200\"/><emph>a</emph>", "<break time=\"200ms\"/><emphasis>a</emphasis>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SapiXmlToSsml(QString::fromUtf8(c.input)), QString::fromUtf8(c.ssml)) << c.input;
}
