#include "uLogOnce.h"

#include "uLog.h"

#include <mutex>
#include <set>

namespace {

std::mutex gGuard;
// The log the warnings below were written to, and the lines written to it.
const spdlog::logger *gWrittenTo = nullptr;
std::set<QString> gWritten;

} // namespace

void WriteWarningOnce(const QString &message, const QString &unit, const QString &routine)
{
    {
        const std::lock_guard<std::mutex> lock(gGuard);
        const spdlog::logger *current = gLogger.get();
        if (current != gWrittenTo) {
            gWrittenTo = current;
            gWritten.clear();
        }
        if (!gWritten.insert(unit + u'.' + routine + u' ' + message).second)
            return;
    }
    WriteLog(message, unit, routine, TLogLevel::Warn);
}
