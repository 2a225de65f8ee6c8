/*
 * Pins the exact JSON text that BackupEnvelope builds: MakeUpload from a join number and a journal
 * row, MakeRestoreHeader from three plain values. Whole strings are compared, so a changed key
 * order, an added space or a key that should be absent fails the test.
 */
#include "sync/uBackupEnvelope.h"

#include "foundation/uDBHashMap.h"

#include <gtest/gtest.h>

namespace {

// Reg_Time is in the row but in no expected header, so the journal's own time must not leak into
// the envelope.
TDBHashMap journalRow(qint64 idx, const QString &tableDiv, const QString &jobCode, const QString &jobData)
{
    return TDBHashMap{{QStringLiteral("Idx"), idx},
                      {QStringLiteral("Table_Div"), tableDiv},
                      {QStringLiteral("Job_Code"), jobCode},
                      {QStringLiteral("Job_Data"), jobData},
                      {QStringLiteral("Reg_Time"), QStringLiteral("2016-03-02 10:11:12")}};
}

} // namespace

TEST(BackupEnvelope, WritesTheUploadCompactlyInTheServicesKeyOrder)
{
    const struct {
        const char *name;
        // An empty value drops its key instead of writing "". The same holds for the table and job
        // codes, as the broken job data case shows with its header of JOIN_NO and IDX alone.
        QString joinNo;
        // Job_Data becomes BODY only if it parses as an object: an array or a cut-off text leaves
        // BODY out and the header still goes, while {} gives an empty BODY.
        TDBHashMap row;
        // White space goes only outside strings, so "a b\" c" keeps its blanks. The number 1.50
        // keeps its last zero, which a conversion to double and back would lose.
        QString expected;
    } cases[] = {
        {"whole row", QStringLiteral("J0001"),
         journalRow(42, QStringLiteral("012"), QStringLiteral("00"),
                    QStringLiteral("{\"Idx\":7,\"Brand_Name\":\"샤넬\",\"Status\":0,\"Reg_Time\":null}")),
         QStringLiteral("{\"HEADER\":{\"JOIN_NO\":\"J0001\",\"TABLE_DIV\":\"012\",\"JOB_CODE\":\"00\",\"IDX\":42},"
                        "\"BODY\":{\"Idx\":7,\"Brand_Name\":\"샤넬\",\"Status\":0,\"Reg_Time\":null}}")},
        {"body keeps its own order, loses white space", QStringLiteral("J0001"),
         journalRow(3, QStringLiteral("051"), QStringLiteral("05"),
                    QStringLiteral("{ \"Zeta\" : \"a b\\\" c\",\n \"Alpha\" : [1, 2], \"Mid\": {\"k\": 1.50} }")),
         QStringLiteral("{\"HEADER\":{\"JOIN_NO\":\"J0001\",\"TABLE_DIV\":\"051\",\"JOB_CODE\":\"05\",\"IDX\":3},"
                        "\"BODY\":{\"Zeta\":\"a b\\\" c\",\"Alpha\":[1,2],\"Mid\":{\"k\":1.50}}}")},
        {"empty join number", QString(),
         journalRow(1, QStringLiteral("034"), QStringLiteral("02"), QStringLiteral("{\"Idx\":5}")),
         QStringLiteral("{\"HEADER\":{\"TABLE_DIV\":\"034\",\"JOB_CODE\":\"02\",\"IDX\":1},\"BODY\":{\"Idx\":5}}")},
        {"job data not an object", QStringLiteral("J0001"),
         journalRow(9, QStringLiteral("009"), QStringLiteral("01"), QStringLiteral("[1,2]")),
         QStringLiteral("{\"HEADER\":{\"JOIN_NO\":\"J0001\",\"TABLE_DIV\":\"009\",\"JOB_CODE\":\"01\",\"IDX\":9}}")},
        {"job data broken", QStringLiteral("J0001"),
         journalRow(9, QString(), QString(), QStringLiteral("{\"Idx\":")),
         QStringLiteral("{\"HEADER\":{\"JOIN_NO\":\"J0001\",\"IDX\":9}}")},
        {"join number needing escapes", QStringLiteral("J\"01\\"),
         journalRow(2, QStringLiteral("006"), QStringLiteral("00"), QStringLiteral("{}")),
         QStringLiteral("{\"HEADER\":{\"JOIN_NO\":\"J\\\"01\\\\\",\"TABLE_DIV\":\"006\",\"JOB_CODE\":\"00\",\"IDX\":2},"
                        "\"BODY\":{}}")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BackupEnvelope::MakeUpload(c.joinNo, c.row), c.expected);
    }
}

TEST(BackupEnvelope, TheRestoreRequestHasIdxZeroAndNoBody)
{
    // IDX is written as the number 0, not left out like an empty text.
    EXPECT_EQ(BackupEnvelope::MakeRestoreHeader(QStringLiteral("J0001"), QStringLiteral("030"), QStringLiteral("03")),
              QStringLiteral("{\"HEADER\":{\"JOIN_NO\":\"J0001\",\"TABLE_DIV\":\"030\",\"JOB_CODE\":\"03\",\"IDX\":0}}"));
    EXPECT_EQ(BackupEnvelope::MakeRestoreHeader(QString(), QStringLiteral("030"), QStringLiteral("03")),
              QStringLiteral("{\"HEADER\":{\"TABLE_DIV\":\"030\",\"JOB_CODE\":\"03\",\"IDX\":0}}"));
}
