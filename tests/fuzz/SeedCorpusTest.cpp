// Every reader of outside input takes its seeds (well-formed inputs and the inputs that once
// broke it) without breaking a promise, and leaves them in fuzz-corpus/<reader>/ of the build
// folder, where the fuzz targets start from them.
#include "OutsideInput.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

TEST(OutsideInput, EveryReaderTakesItsSeedsAndLeavesThemAsTheFuzzCorpus)
{
    QSet<QString> names;
    for (const OutsideInputEntry &entry : OutsideInputEntries()) {
        SCOPED_TRACE(entry.Name);
        const QString name = QString::fromLatin1(entry.Name);
        EXPECT_FALSE(names.contains(name));
        names.insert(name);
        ASSERT_FALSE(entry.Seeds.isEmpty());
        ASSERT_EQ(FindOutsideInputEntry(entry.Name), &entry);
        const QString folder = QStringLiteral(TOLVIA_FUZZ_CORPUS_DIR) + u'/' + name;
        ASSERT_TRUE(QDir().mkpath(folder));
        for (qsizetype i = 0; i < entry.Seeds.size(); ++i) {
            entry.Read(entry.Seeds[i]);
            QFile seed(QStringLiteral("%1/seed-%2").arg(folder).arg(i + 1));
            ASSERT_TRUE(seed.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(seed.write(entry.Seeds[i]), entry.Seeds[i].size());
        }
    }
    EXPECT_EQ(FindOutsideInputEntry("no such reader"), nullptr);
}
