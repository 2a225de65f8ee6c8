#include "uikit/uUiFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

// The text font keeps of its wanted families ("맑은 고딕", its Latin name, NanumGothic after the
// asked one) those the system has, in their order, and draws with the first of them.
TEST(TextFonts, KeepTheWantedFamiliesTheSystemHasInTheirOrder)
{
    EnsureUiFonts(); // as the program does before it asks the font database itself
    const QStringList installed = QFontDatabase::families();
    const auto has = [&](const QString &name) { return installed.contains(name, Qt::CaseInsensitive); };
    ASSERT_TRUE(has(QStringLiteral("NanumGothic"))) << "fonts-nanum is missing (scripts/install-deps)";
    struct Case {
        QString asked;
        QStringList expected; // of the wanted families, the installed ones
    };
    QList<Case> cases;
    for (const QString &asked : {QStringLiteral("맑은 고딕"), QStringLiteral("NanumMyeongjo"), QStringLiteral("없는 글꼴")}) {
        QStringList expected;
        for (const QString &name : {asked, QStringLiteral("맑은 고딕"), QStringLiteral("Malgun Gothic"), QStringLiteral("NanumGothic")})
            if (has(name) && !expected.contains(name))
                expected << name;
        cases.append({asked, expected});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked.toStdString());
        for (int round = 0; round < 2; ++round) { // the second from what the first looked up
            const QFont font = TextFont(c.asked, 11 + round, round == 1);
            EXPECT_EQ(font.families(), c.expected);
            EXPECT_EQ(QFontInfo(font).family(), c.expected.first());
            EXPECT_EQ(font.pointSize(), 11 + round);
            EXPECT_EQ(font.bold(), round == 1);
        }
    }
}

// Captions of Hangul, of digits and of Latin letters in one size draw with one loaded
// NanumGothic: the Korean family is known to write Latin too, so a caption of digits does not
// load the same font a second time. A family the screens do not name keeps the languages the
// system lists for it.
TEST(TextFonts, HangulDigitsAndLatinCaptionsShareOneLoadedFont)
{
    const QFont font = TextFont(QStringLiteral("NanumGothic"), 13, true);
    const auto drawnWith = [&](const QString &caption) {
        QTextLayout layout(caption, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        return runs.size() == 1 ? runs.first().rawFont() : QRawFont();
    };
    const QRawFont hangul = drawnWith(QStringLiteral("접수금액"));
    ASSERT_TRUE(hangul.isValid());
    EXPECT_EQ(hangul.familyName(), QStringLiteral("NanumGothic"));
    for (const QString &caption : {QStringLiteral("12,000"), QStringLiteral("MENU"), QStringLiteral("2026-12-19 (10:00)")}) {
        SCOPED_TRACE(caption.toStdString());
        const QRawFont other = drawnWith(caption);
        ASSERT_TRUE(other.isValid());
        EXPECT_EQ(other.familyName(), QStringLiteral("NanumGothic"));
        EXPECT_TRUE(other == hangul) << "a second font loaded for the caption";
    }
    EXPECT_TRUE(QFontDatabase::writingSystems(QStringLiteral("NanumGothic")).contains(QFontDatabase::Latin));
    EXPECT_TRUE(QFontDatabase::writingSystems(QStringLiteral("NanumGothic")).contains(QFontDatabase::Korean));
    if (QFontDatabase::families().contains(QStringLiteral("NanumMyeongjo")))
        EXPECT_FALSE(QFontDatabase::writingSystems(QStringLiteral("NanumMyeongjo")).contains(QFontDatabase::Latin));
}
