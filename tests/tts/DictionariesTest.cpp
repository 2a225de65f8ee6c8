#include "uBxdRules.h"
#include "uDictionaries.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

QString applyWith(const QTemporaryDir &dir, const QString &name, const QByteArray &content, const QString &text)
{
    ClearDictionaries();
    LoadDictionaries({writeFile(dir, name, content)});
    const QString result = ApplyDictionaries(text);
    ClearDictionaries();
    return result;
}

} // namespace

TEST(ParlunDictionaries, WordListTable)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *dic;
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        {"cat=dog\n", "cat Cat cats bob-cat", "dog Dog cats bob-cat"},
        {"cat*=dog\n", "cats cat", "dogs dog"},
        {"*cat=dog\n", "bobcat", "bobdog"},
        {"$Cat=dog\n", "cat Cat CAT", "cat Dog CAT"},
        {"new=old\nnew york=big apple\n", "new york new", "big apple old"},
        {"a==b\n", "a= x", "b x"},
        {"a**b=star\n", "a*b", "star"},
        {"no separator\n=empty word\n", "no separator", "no separator"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(applyWith(dir, "w.dic", c.dic, QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.dic;
}

TEST(ParlunDictionaries, ExpressionListTable)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *rex;
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        {"# comment=x\n(\\d+)kg=$1 kilo\n", "5kg", "5 kilo"},
        {"@Abc=x\n", "abc Abc", "abc x"},
        {"a\\=b=eq\n", "a=b", "eq"},
        {"([a-z]+)=\\U$1\n", "shout", "SHOUT"},
        {"x=\\x41\\u0042\\x{43}\n", "x", "ABC"},
        {"(unclosed=bad\nok=fine\n", "ok", "fine"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(applyWith(dir, "e.rex", c.rex, QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.rex;
}

TEST(ParlunDictionaries, RuleFiles)
{
    QTemporaryDir dir;
    const QByteArray bxd = "rules\r\ndelimiter=|\r\nid|num|on|case|kind|bound|out|pattern|replacement|comment\r\n"
                           "r1|1|1|0|0|0|0|tea|coffee|\r\n"
                           "r2|2|0|0|0|0|0|coffee|never|disabled\r\n"
                           "r3|3|1|0|1|0|0|(\\w+)@(\\w+)|\\u$1 at \\U$2|\r\n"
                           "r4|4|1|0|0|0|1|gif|jif|\r\n"
                           "r5|5|1|0|1\r\n";
    EXPECT_EQ(applyWith(dir, "r.bxd", bxd, "Tea and tea-time, steam. me@home gif"),
              "Coffee and tea-time, steam. Me at HOME <pron sym=\"jif\"/>");
    TBXDList list;
    list.LoadLines({"x", "Delimiter=||", "h", "a\x03" "b"});
    EXPECT_EQ(list.Delimiter(), QChar(0x0003));
    ASSERT_EQ(list.Rules().size(), 1);
    EXPECT_EQ(list.Rules().first().Number, 0);
}

TEST(ParlunDictionaries, SpacesAndOtherFiles)
{
    QTemporaryDir dir;
    EXPECT_EQ(applyWith(dir, "w.dic", "zz=y\n", "a  b  c"), "a  b  c");
    EXPECT_EQ(applyWith(dir, "w.dic", "zz=y\n", "word  word"), "word word");
    ClearDictionaries();
    LoadDictionaries({writeFile(dir, "notes.txt", "cat=dog\n"), dir.filePath("missing.dic")});
    EXPECT_TRUE(DictionariesLoaded);
    EXPECT_EQ(ApplyDictionaries("cat"), "cat");
    ClearDictionaries();
}

TEST(ParlunDictionaries, CaseEscapes)
{
    EXPECT_EQ(ApplyCaseEscapes("\\uabc"), "Abc");
    EXPECT_EQ(ApplyCaseEscapes("\\Uab\\Ecd"), "ABcd");
    EXPECT_EQ(ApplyCaseEscapes("\\Uab\\LCD\\E"), "ABcd");
    EXPECT_EQ(ApplyCaseEscapes("x\\u"), "x");
    bool has = false;
    EXPECT_EQ(PrepareCaseEscapes("\\U$1", has), "\\\\U$1\\\\E");
    EXPECT_TRUE(has);
}

TEST(ParlunDictionaries, RulesThenExpressionsThenWords)
{
    QTemporaryDir dir;
    const QString words = writeFile(dir, "w.dic", "gamma=delta\n");
    const QString expressions = writeFile(dir, "e.rex", "beta=gamma\n");
    const QString rules = writeFile(dir, "r.bxd", "x\r\ndelimiter=|\r\nh\r\nr|0|1|0|0|0|0|alpha|beta|\r\n");
    ClearDictionaries();
    // Listed in the opposite order: the passes still run rules, expressions, then words.
    LoadDictionaries({words, expressions, rules});
    EXPECT_EQ(ApplyDictionaries("alpha"), "delta");
    ClearDictionaries();
}

// Entries feed each other (each works on the output of the one before), so a few short lines
// could grow a part without end. An entry that would grow the part past 32 times its length,
// or 4 096 characters for a short part, leaves it as it was, as an entry that fails to apply;
// the entries before and after it still apply.
TEST(ParlunDictionaries, EntriesThatFeedEachOtherStopAtABound)
{
    QTemporaryDir dir;
    const QByteArray quadruple = QByteArray("!=!!!!\n").repeated(8);
    const QString bxdDoubling = "x\r\ndelimiter=|\r\nh\r\n" + QString("r|0|1|0|0|3|0|a|aa|\r\n").repeated(14);
    const struct {
        const char *file;
        QByteArray content;
        QString text;
        QString expected;
    } cases[] = {
        {"w.dic", quadruple, "!", QString(4096, u'!')},
        {"w.dic", quadruple, QString(200, u'!'), QString(3200, u'!')},
        {"w.dic", "cat=dog\n" + quadruple, "cat !", "dog " + QString(1024, u'!')},
        {"e.rex", QByteArray("x=xx\n").repeated(20), "x", QString(4096, u'x')},
        {"r.bxd", bxdDoubling.toUtf8(), "a", QString(4096, u'a')},
        {"w.dic", "tea=a much longer word for the drink\n", "tea", "a much longer word for the drink"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(applyWith(dir, c.file, c.content, c.text), c.expected) << c.file << " " << c.text.left(20).toStdString();
}

// A word is found in the text itself without regard to case, also after letters whose lower
// case takes more room than they do ("İ" lower-cases to two units): the places found are the
// text's own, so the replacement lands on the word.
TEST(ParlunDictionaries, AWordAfterALetterWhoseLowerCaseIsLongerIsReplacedInPlace)
{
    QTemporaryDir dir;
    const QString dotted = QStringLiteral("\u0130");
    const QByteArray bxd = "x\r\ndelimiter=|\r\nh\r\nr|0|1|0|0|0|0|Tea|coffee|\r\n";
    const struct {
        const char *file;
        QByteArray content;
        QString text;
        QString expected;
    } cases[] = {
        {"w.dic", "cat=dog\n", dotted.repeated(6) + " cat", dotted.repeated(6) + " dog"},
        {"w.dic", "*cat=dog\n", dotted.repeated(40) + "cat", dotted.repeated(40) + "dog"},
        {"w.dic", "cat=dog\n", dotted + " CAT " + dotted + dotted + " Cat", dotted + " Dog " + dotted + dotted + " Dog"},
        {"w.dic", (dotted + "stanbul=city\n").toUtf8(), dotted + "stanbul " + dotted + "STANBUL", "City City"},
        {"r.bxd", bxd, dotted.repeated(9) + " tea TEA", dotted.repeated(9) + " coffee Coffee"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(applyWith(dir, c.file, c.content, c.text), c.expected) << c.file << " " << c.text.toStdString();
}

// A word's boundary is judged on the whole character beside it: a letter beyond the BMP (two
// UTF-16 units, "𐐀" U+10400) is a letter, so the word is not cut out of the letters around it,
// and the case it gives is the letter's, not that of its second half.
TEST(ParlunDictionaries, TheBoundaryBesideALetterBeyondTheBmpIsThatLetter)
{
    QTemporaryDir dir;
    const QString deseret = QString::fromUcs4(U"\U00010400");
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const struct {
        const char *dic;
        QString text;
        QString expected;
    } cases[] = {
        {"ab=x\n", deseret + "AB", deseret + "AB"},
        {"ab=x\n", "AB" + deseret, "AB" + deseret},
        {"ab=x\n", deseret + " AB " + deseret, deseret + " X " + deseret},
        {"ab=x\n", emoji + "AB" + emoji, emoji + "X" + emoji},
        {"*ab=x\n", deseret + "AB", deseret + "x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(applyWith(dir, "w.dic", c.dic, c.text), c.expected) << c.dic << " " << c.text.toStdString();
}
