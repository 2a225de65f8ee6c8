/*
 * Runs database work on separate threads, each opening its own connection. ReadSideBySide starts
 * one thread per read and shares a SideBySide with them on its stack; each thread reports its end
 * there, and the caller waits, joins and then raises the first failure. TShopFileOpenedAhead does
 * a single early open and drops its failure.
 */
#include "uOwnConnection.h"

#include "uDataModule.h"
#include "uQueryRunner.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// False as well when no application object exists, so the wait then pumps no events.
bool onMainThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

struct SideBySide {
    std::mutex guard;
    std::condition_variable ended;
    size_t running = 0;
    std::exception_ptr raised;

    void end(std::exception_ptr failure)
    {
        std::lock_guard lock(guard);
        if (failure && !raised)
            raised = failure;
        --running;
        ended.notify_all();
    }

    void waitForAll()
    {
        const bool pumpEvents = onMainThread();
        std::unique_lock lock(guard);
        while (running > 0) {
            if (pumpEvents) {
                // Event handlers run without the lock, so reads can report their end meanwhile;
                // the count is therefore tested again after relocking.
                lock.unlock();
                QCoreApplication::processEvents();
                lock.lock();
                if (running == 0)
                    break;
            }
            // The 100 ms limit brings the main thread back to its events while reads still run.
            ended.wait_for(lock, std::chrono::milliseconds(100), [this] { return running == 0; });
        }
    }
};

} // namespace

void ReadSideBySide(const std::vector<std::function<void(TDBConnection &)>> &reads)
{
    SideBySide state;
    // Set before the first thread starts, since a quick read would otherwise count down from zero.
    state.running = reads.size();
    std::vector<std::thread> threads;
    threads.reserve(reads.size());
    for (size_t k = 0; k < reads.size(); ++k) {
        try {
            threads.emplace_back([&state, &read = reads[k]] {
                std::exception_ptr failure;
                try {
                    TDBConnection connection;
                    connection.DBOpen();
                    read(connection);
                } catch (...) {
                    failure = std::current_exception();
                }
                // Called after the inner block, so the connection is already released when the
                // read counts as ended.
                state.end(failure);
            });
        } catch (...) {
            // No thread for this read and the rest: they count as ended, the failure is raised
            // once the started ones are done.
            const std::exception_ptr failure = std::current_exception();
            // With 4 reads and a failure at k = 2, reads 2 and 3 are counted off here; otherwise
            // the wait would not finish.
            for (size_t rest = k; rest < reads.size(); ++rest)
                state.end(failure);
            break;
        }
    }
    state.waitForAll();
    for (std::thread &thread : threads)
        thread.join();
    if (state.raised)
        std::rethrow_exception(state.raised);
}

TShopFileOpenedAhead::TShopFileOpenedAhead()
{
    if (!TfDataModule::HasDefinition() || !QFileInfo::exists(TfDataModule::Definition().Database))
        return;
    try {
        m_thread = std::thread([] {
            try {
                TDBConnection connection;
                connection.DBOpen();
                // SQLite reads the schema only when a statement needs it, so opening alone would
                // not do.
                QueryRunner::Scalar(connection, "Select Count(*) From sqlite_master");
            } catch (...) {
            }
        });
    } catch (...) {
        // No thread: the first connection opens the file itself.
    }
}

void TShopFileOpenedAhead::Join()
{
    // Not joinable when no thread was started or it was joined before, so the destructor may
    // follow an explicit Join.
    if (m_thread.joinable())
        m_thread.join();
}
