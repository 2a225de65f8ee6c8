/*
 * Runs a conversion step on a connection of its own and turns any standard exception into an error
 * box and a false result. A step enters through convert, which reads its rows before the
 * transaction, or through convertAttached, which keeps the older database attached while the work
 * runs. Within such work, forEachPage fetches pages and hands them to inBatches, which writes the
 * rows in batches and passes the running count to the progress; inRuns does the same for work
 * split by number ranges. The amount helpers report bad values by throwing, and reportFailure
 * chooses the message from the exception's type.
 */
#include "uTolviaConvFrame.h"

#include "foundation/uErrorCode.h"
#include "foundation/uFunctionText.h"
#include "foundation/uMoneyRound.h"
#include "foundation/uOldTolviaConnection.h"
#include "foundation/uWriteTransaction.h"

// The numbers are filled in before the subject is joined on, so a percent sign in the subject is
// not taken for a placeholder.
QString ConvProgressText(const QString &subject, int total, int done)
{
    return subject + QStringLiteral(" 이관중입니다.\\n잠시만 기다려주시기 바랍니다.[총건수:%1, 처리건수:%2]").arg(total).arg(done);
}

namespace {
int gPageSize = 50000;

// How many progress steps a run of a long step's rows on the worker holds. A hand-over to the
// worker and back waits for both threads to be scheduled, on a busy machine far longer than the
// rows of one progress step take; every step reached is still told when the run comes back
// (TConvProgress::AdvanceTo), and a run of 2,000 rows is a few hundredths of a second.
constexpr int kProgressStepsPerRun = 20;
}

int ConvPageSize() { return gPageSize; }
// At least 1, because forEachPage takes a page without rows as the end of the data.
void SetConvPageSize(int rows) { gPageSize = qMax(1, rows); }

namespace ConvFrame {

// The two older-data errors carry their own text for the user; other exceptions get the general
// failure code. The callers catch by reference, which keeps the real type for these casts.
void reportFailure(const QString &unit, const QString &literal, const std::exception &e)
{
    if (auto *old = dynamic_cast<const TOldDatabaseError *>(&e))
        ShowErrorMessage(old->message(), unit, literal, 0, e);
    else if (auto *rows = dynamic_cast<const TOldRowsError *>(&e))
        ShowErrorMessage(rows->message(), unit, literal, 0, e);
    else
        ShowErrorCode(ErrorCode::Failed, unit, literal, 0, e);
}

bool convert(const QString &unit, const QString &literal, const TRead &read, const TWrite &write)
{
    try {
        TDBConnection connection;
        connection.DBOpen();
        // An empty reader is allowed and gives an empty list, as SynDataDelete uses it.
        const TDBHashMapList rows = read ? read(connection) : TDBHashMapList();
        WriteTransaction::Write(connection, [&] {
            write(connection, rows);
            return true;
        }, unit, literal);
        return true;
    } catch (const std::exception &e) {
        reportFailure(unit, literal, e);
        return false;
    }
}

// Only rows for which write answers true fill a batch. With 250 rows, size 100 and the first 10
// skipped, the batches take 110, 100 and 40 rows and done hears 100, 200 and 240. The size must be
// at least 1, or no row would be taken and the loop would not end.
void inBatches(TDBConnection &c, const TDBHashMapList &rows, const std::function<bool(const TDBHashMap &)> &write,
               const std::function<void(int)> &done, int size)
{
    qsizetype next = 0;
    int converted = 0;
    while (next < rows.size()) {
        const int before = converted;
        c.RunBatch([&] {
            for (int inBatch = 0; inBatch < size && next < rows.size();)
                if (write(rows[next++])) {
                    ++inBatch;
                    ++converted;
                }
        });
        if (done && converted != before)
            done(converted);
    }
}

bool convertAttached(const QString &literal, const std::function<void(TDBConnection &)> &work,
                     const std::function<void(TDBConnection &)> &prepare)
{
    try {
        TDBConnection connection;
        connection.DBOpen();
        TOldTolviaConnection::AttachDB(connection);
        // Declared after the connection, so it is destroyed first and detaches while the
        // connection still exists. It also runs when prepare or the work throws, before the
        // handler shows the failure.
        struct Detacher {
            TDBConnection &connection;
            ~Detacher() { TOldTolviaConnection::DetachDB(connection); }
        } detacher{connection};
        // Runs with the older database attached but before the transaction, so what it does is not
        // part of that transaction.
        if (prepare)
            prepare(connection);
        WriteTransaction::Write(connection, [&] {
            work(connection);
            return true;
        }, kUnit, literal);
        return true;
    } catch (const std::exception &e) {
        reportFailure(kUnit, literal, e);
        return false;
    }
}

// The offset grows by the rows read, skipped ones included, so readPage needs the same row order
// on each call. With 120,000 rows and pages of 50,000 the offsets are 0, 50,000, 100,000 and
// 120,000; the last page is empty and ends the loop.
void forEachPage(TDBConnection &c, const std::function<TDBHashMapList(const TDBHashMap &)> &readPage,
                 const std::function<bool(const TDBHashMap &)> &write, TConvProgress *progress,
                 const TDBHashMap &filter, int pageSize)
{
    qint64 offset = 0;
    for (;;) {
        TDBHashMap request = filter;
        request.Add(QStringLiteral("Limit"), pageSize);
        request.Add(QStringLiteral("Offset"), offset);
        const TDBHashMapList page = readPage(request);
        if (page.isEmpty())
            return;
        offset += page.size();
        // inBatches counts from zero for each page, so the count reached earlier is added back:
        // 50,000 before and 2,000 now tell 52,000.
        const int before = progress ? progress->Done() : 0;
        inBatches(c, page, write, [&](int converted) {
            if (progress)
                progress->AdvanceTo(before + converted);
        }, progress ? progress->Every() * kProgressStepsPerRun : 100);
    }
}

// Each range starts where the last one ended: steps of 100 make runs of 10,000, so a total of
// 25,000 gives 0 to 10,000, 10,000 to 20,000 and 20,000 to 25,000. A total of 0 calls nothing.
// With told false, progress only sets the run length.
void inRuns(TDBConnection &c, qint64 total, TConvProgress &progress, const std::function<void(qint64, qint64)> &convert,
            bool told)
{
    const qint64 run = qint64(progress.Every()) * 100;
    for (qint64 done = 0; done < total;) {
        const qint64 upTo = qMin(done + run, total);
        c.RunBatch([&] { convert(done, upTo); });
        done = upTo;
        if (told)
            progress.AdvanceTo(int(done));
    }
}

// Gives no value when the text cannot be read as a number, so the caller can decide about the row.
// A null is left to GetInt, and the range is not checked here.
std::optional<qint64> OldAmount(const TDBHashMap &old, const QString &column)
{
    const QVariant value = old.GetVariant(column);
    if (variantText::isNull(value))
        return old.GetInt(column);
    try {
        return variantText::toInt(value);
    } catch (const TolviaError &) {
        return std::nullopt;
    }
}

qint64 AmountInRange(qint64 amount)
{
    if (!MoneyRound::InAmountRange(amount))
        throw TolviaError(QStringLiteral("금액 %1 은(는) %2원을 넘습니다").arg(amount).arg(FormatAmount(MoneyRound::kMaxAmount)));
    return amount;
}

// Reports a single bad amount through TUnreadableRows, so its message has the same form as a
// collected list. GetInt stands outside the try, so an exception from it passes on without the
// row's key.
qint64 RowAmount(const TDBHashMap &old, const QString &column, const QString &rows, const QString &key, const QString &table)
{
    const qint64 amount = old.GetInt(column);
    try {
        return AmountInRange(amount);
    } catch (const TolviaError &e) {
        TUnreadableRows unreadable;
        unreadable.Note(key, e);
        unreadable.ThrowIfAny(rows, QStringLiteral("금액"), table);
    }
    return amount;
}

void TUnreadableRows::ThrowIfAny(const QString &rows, const QString &what, const QString &table) const
{
    if (m_rows.isEmpty())
        return;
    // The five texts are filled in by one call, so a percent sign inside a row key or the first
    // problem is not replaced again.
    throw TOldRowsError(QStringLiteral("이전 자료의 %1 %2 의 %3을(를) 읽을 수 없습니다.\\n"
                                       "이전 자료의 %4을(를) 확인해 주시기 바랍니다. (%5)")
                            .arg(rows, m_rows.join(QStringLiteral(", ")), what, table, m_first));
}

// Matches the whole code exactly: "S000300002" gives "01". Anything else, an empty text included,
// gives a null variant, which EventDetail stores and counts as a line without service.
QVariant serviceOfProcess(const QString &processCode)
{
    static const char *const codes[][2] = {{"S000300001", "00"}, {"S000300002", "01"}, {"S000300003", "02"},
                                           {"S000300004", "03"}, {"S000300005", "04"}};
    for (const auto &code : codes)
        if (processCode == QLatin1String(code[0]))
            return QString::fromLatin1(code[1]);
    return QVariant();
}

} // namespace ConvFrame
