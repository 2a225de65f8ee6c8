#include "foundation/uDBConnection.h"

#include <gtest/gtest.h>

namespace {

// A line as the table classes build it: the text, a blank and CR LF.
QString L(const char *text)
{
    return FormatSql(QString::fromUtf8(text));
}

struct Case {
    QString input;
    QString expected;
};

} // namespace

TEST(ReplaceQuery, RewritesTheMarkersAsTheTableClassesUseThem)
{
    const Case cases[] = {
        {"Update Tb_Brand #Set ,Brand_Name = :Brand_Name #Set ,Status = :Status #And Idx = :Idx",
         "Update Tb_Brand Set Brand_Name = :Brand_Name  ,Status = :Status Where Idx = :Idx"},
        {"Select * From Tb_Brand #And Status = :Status #And Idx = :Idx Order by Sort_Seq",
         "Select * From Tb_Brand Where Status = :Status And Idx = :Idx Order by Sort_Seq"},
        {L("Select Id From Tb_Customer") + L("#And (") + L("#Or Id = :Id") + L("#Or Name Like :Name") + L(")"),
         L("Select Id From Tb_Customer") + L("Where (") + L(" Id = :Id") + L("Or Name Like :Name") + L(")")},
        {L("Select Id From Tb_Customer") + L("#And (") + L(")"), L("Select Id From Tb_Customer")},
        {L("From Tb_Customer a") + L("#And (") + L(")") + L("#And a.Status = :Status"),
         L("From Tb_Customer a") + L("Where a.Status = :Status")},
        {"Select * From Tb_SyncData Order by Idx Limit 5", "Select * From Tb_SyncData Order by Idx Limit 5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TDBConnection::ReplaceQuery(c.input), c.expected) << c.input.toStdString();
}

TEST(ReplaceQuery, OneAndBecomesExactlyOneWhere)
{
    const QString out = TDBConnection::ReplaceQuery("Select * From T #And A = :A");
    EXPECT_EQ(out.count("Where"), 1);
    EXPECT_EQ(out.count("And"), 0);
}

TEST(ReplaceQuery, AGroupWithoutLineBreaksIsNotRemovedAndItsAndBecomesWhere)
{
    // Only a group whose parentheses stand on their own lines counts as empty.
    EXPECT_EQ(TDBConnection::ReplaceQuery("Select * From T #And ( ) #And A = :A"),
              "Select * From T Where ( ) And A = :A");
    // A line feed alone is no line break here: CR is required.
    EXPECT_EQ(TDBConnection::ReplaceQuery("From T \n#And ( \n) \n"), "From T \nWhere ( \n) \n");
}

TEST(ReplaceQuery, ARemovedGroupNeverTakesTheWhere)
{
    const QString out = TDBConnection::ReplaceQuery(L("From T") + L("#And (") + L(")") + L("#And B = :B")
                                                    + L("#And C = :C"));
    EXPECT_EQ(out, L("From T") + L("Where B = :B") + L("And C = :C"));
}

// The rewritten text of each string sent is known again by the string's data, for as many texts
// as a bulk job sends in turn and more: each text sent is rewritten as its own, also when an equal
// text comes as a string of its own.
TEST(ReplaceQuery, TextsSentAgainAndAgainAreEachRewrittenAsTheirOwn)
{
    QStringList texts;
    QStringList expected;
    for (int i = 0; i < 12; ++i) {
        texts.append(QStringLiteral("Select %1 From T #And A = :A #And B = :B").arg(i));
        expected.append(QStringLiteral("Select %1 From T Where A = :A And B = :B").arg(i));
    }
    for (int round = 0; round < 3; ++round) {
        for (qsizetype i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(TDBConnection::ReplaceQuery(texts[i]), expected[i]) << round << ' ' << i;
            const QString equal = QString(texts[i].constData(), texts[i].size());
            EXPECT_EQ(TDBConnection::ReplaceQuery(equal), expected[i]) << round << ' ' << i;
        }
    }
}
