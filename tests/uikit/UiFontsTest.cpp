#include "uikit/uUiFonts.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

// The text font keeps of its wanted families ("맑은 고딕", its Latin name, NanumGothic after the
// asked one) those the system has, in their order, and draws with the first of them.
TEST(TextFonts, KeepTheWantedFamiliesTheSystemHasInTheirOrder)
{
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
