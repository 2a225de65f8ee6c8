/*
 * Checks how a requested voice name and language are matched against an engine's voices, and how
 * an audio output is found by name. Voices are built by hand from a name and a language code, so
 * no real speech engine is needed; a fake engine hands such a list to ChooseVoice. ChooseVoice
 * fills lists that outlive the call, so ResetVoiceLists runs on both sides of its test. MatchVoice
 * gives an index from zero, negative for no match, while FindAudioOutput counts from one and gives
 * 0 for no match.
 */
#include "uVoices.h"

#include <gtest/gtest.h>

namespace {

TEngineVoice voice(const char *name, int code)
{
    TEngineVoice v;
    v.ListedName = QString::fromUtf8(name);
    v.LanguageCode = code;
    return v;
}

// Only Voices() carries data. SetVoice and Speak report success without doing anything, so a
// refusal by the engine never decides a test.
class FakeEngine : public TSpeechEngine
{
public:
    explicit FakeEngine(QList<TEngineVoice> voices) : m_voices(std::move(voices)) {}
    QList<TEngineVoice> Voices() override { return m_voices; }
    bool SetVoice(const TEngineVoice &) override { return true; }
    void SetRate(int) override {}
    int Rate() const override { return 0; }
    void SetVolume(int) override {}
    TWaveFormat Format() const override { return TWaveFormat::Pcm(22050, 16, 1); }
    bool Speak(const QString &, const AudioSink &, const EventSink &) override { return true; }
    QString ErrorText() const override { return {}; }

private:
    QList<TEngineVoice> m_voices;
};

} // namespace

TEST(ParlunVoices, MatchingRulesInOrder)
{
    QList<TEngineVoice> voices = {voice("Microsoft Server Speech Text to Speech Voice (ko-KR, Heami)", 1042),
                                  voice("Koreana Deluxe", 1042), voice("eSpeak NG Korean (ko)", 1042),
                                  voice("eSpeak NG English (America) (en-us)", 1033), voice("Speechify", 1033)};
    // MatchVoice returns an index into the list as sorted here, so name() below must read this
    // same list.
    SortVoices(voices);
    // No match gives a null QString, which Qt compares as equal to the empty expected text.
    auto name = [&](int index) { return index < 0 ? QString() : voices.at(index).ListedName; };
    struct Case
    {
        const char *query;
        int language;
        const char *expected;
    };
    // "korean" passes over "Koreana Deluxe", where the word runs on into another letter. "orea"
    // lies inside both Korean names and is found only when language 1042 is given too.
    const Case cases[] = {
        {"espeak ng korean (ko)", 0, "eSpeak NG Korean (ko)"},                                          // exact
        {"korean", 0, "eSpeak NG Korean (ko)"},                                                         // whole word
        {"microsoft server speech text to speech voice", 0, "Microsoft Server Speech Text to Speech Voice (ko-KR, Heami)"},
        {"speech", 0, "Microsoft Server Speech Text to Speech Voice (ko-KR, Heami)"},                   // whole word beats "Speechify"
        {"corea", 1042, ""},                                                                            // nowhere
        {"orea", 1042, "eSpeak NG Korean (ko)"},                                                        // within a voice of the language
        {"orea", 0, ""},                                                                                // substring is not a rule here
        {"", 1033, "eSpeak NG English (America) (en-us)"},                                              // language alone
        {"", 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(name(MatchVoice(voices, QString::fromUtf8(c.query), c.language)), QString::fromUtf8(c.expected)) << c.query;
}

TEST(ParlunVoices, ChooseVoiceFallsBackToASubstringAndListsThePlatformKind)
{
    FakeEngine engine({voice("Speechify", 1033), voice("eSpeak NG Korean (ko)", 1042)});
    ResetVoiceLists();
    TEngineVoice chosen;
    // "EECHI" is no whole word and differs in case, yet it is found inside "Speechify" without a
    // language, which MatchVoice alone would refuse.
    ASSERT_TRUE(ChooseVoice(&engine, "EECHI", 0, false, chosen));
    EXPECT_EQ(chosen.ListedName, "Speechify");
    EXPECT_EQ(EngineKind, int(ekPlatform));
    // Both voices are listed, not just the chosen one.
    EXPECT_EQ(PlatformVoices.size(), 2);
    EXPECT_TRUE(Sapi4Voices.isEmpty());
    EXPECT_TRUE(Sapi5Voices.isEmpty());
    EXPECT_FALSE(ChooseVoice(&engine, "Microsoft Server Speech Text to Speech Voice", 0, false, chosen));
    ResetVoiceLists();
}

TEST(ParlunVoices, WholeWords)
{
    // The first "ko" here begins "korean" and does not count, so the search has to go on to the
    // one in brackets.
    EXPECT_TRUE(ContainsWholeWord("ko", "espeak ng korean (ko)"));
    EXPECT_FALSE(ContainsWholeWord("ko", "kokoro"));
    EXPECT_TRUE(ContainsWholeWord("kokoro", "kokoro"));
    EXPECT_FALSE(ContainsWholeWord("", "x"));
    EXPECT_FALSE(ContainsWholeWord("longer", "long"));
}

TEST(ParlunVoices, DefaultVoiceIsTheUsersLanguage)
{
    const QList<TEngineVoice> voices = {
        []() { auto v = voice("eSpeak NG English (Great Britain) (en-gb)", 2057); v.Language = "en-gb"; return v; }(),
        []() { auto v = voice("eSpeak NG English (America) (en-us)", 1033); v.Language = "en-us"; return v; }(),
        []() { auto v = voice("eSpeak NG Korean (ko)", 1042); v.Language = "ko"; return v; }(),
    };
    EXPECT_EQ(DefaultVoiceName(voices, "ko_KR.UTF-8"), "eSpeak NG Korean (ko)");
    EXPECT_EQ(DefaultVoiceName(voices, "en_GB.UTF-8"), "eSpeak NG English (Great Britain) (en-gb)");
    // No voice is Australian, so the language part "en" decides, and the British voice stands
    // first among the English ones.
    EXPECT_EQ(DefaultVoiceName(voices, "en_AU.UTF-8"), "eSpeak NG English (Great Britain) (en-gb)");
    // The C locale names no language; American English is expected although the British voice is
    // listed earlier.
    EXPECT_EQ(DefaultVoiceName(voices, "C.UTF-8"), "eSpeak NG English (America) (en-us)");
    // A language without a voice gives an empty name, not a voice of another language.
    EXPECT_EQ(DefaultVoiceName(voices, "fr_FR.UTF-8"), "");
}

#include "uAlsaOut.h"

TEST(ParlunDevices, DeviceByName)
{
    const QList<TAudioDevice> devices = {{"a", "USB Speaker Front"}, {"b", "Speaker"}, {"c", "HDMI Output"}};
    EXPECT_EQ(FindAudioOutput("speaker", devices), 2) << "equal beats contained, even when listed later";
    EXPECT_EQ(FindAudioOutput("hdmi", devices), 3);
    EXPECT_EQ(FindAudioOutput("front", devices), 1);
    EXPECT_EQ(FindAudioOutput("bluetooth", devices), 0);
    // Every text contains the empty string, so an empty name must not fall through to the
    // "contained" rule.
    EXPECT_EQ(FindAudioOutput("", devices), 0);
}
