/*
 * Writes log lines to a rolling file through spdlog, while developer traces go to a Qt logging
 * category instead. ConfigureLogger builds the sink, its formatter and the logger and stores the
 * logger in gLogger. WriteLog takes it from there and escapes the message, and the sink counts
 * bytes to decide when to roll over. While gLogger is empty, WriteLog returns without writing.
 */
#include "uLog.h"

#include <QFile>
#include <QLoggingCategory>

#include <spdlog/details/file_helper.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <mutex>

std::shared_ptr<spdlog::logger> gLogger;

// The warning threshold leaves debug output off unless Qt's logging rules enable this category.
Q_LOGGING_CATEGORY(lcTrace, "tolvia.trace", QtWarningMsg)

namespace {

constexpr std::size_t kMaxFileSize = 10 * 1024 * 1024;
constexpr int kMaxBackupIndex = 7;

// Rolls "name" over to "name.1" .. "name.7", the oldest falling off.
class RollingFileSink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
    explicit RollingFileSink(std::string fileName) : m_fileName(std::move(fileName))
    {
        // Opened without truncating, so a restart appends, and the bytes already in the file count
        // towards the limit.
        m_file.open(m_fileName, false);
        m_size = m_file.size();
    }

protected:
    // Called by base_sink with its mutex held, so m_size and the rollover need no lock of their
    // own.
    void sink_it_(const spdlog::details::log_msg &msg) override
    {
        spdlog::memory_buf_t formatted;
        formatter_->format(msg, formatted);
        // Checked before writing, so a line that would pass the limit starts the new file whole.
        // With m_size at 0 there is no rollover, and a single line longer than the limit is still
        // written.
        if (m_size + formatted.size() > kMaxFileSize && m_size > 0)
            rotate();
        m_file.write(formatted);
        m_size += formatted.size();
    }
    void flush_() override { m_file.flush(); }

private:
    void rotate()
    {
        m_file.close();
        const QString base = QString::fromStdString(m_fileName);
        QFile::remove(base + QStringLiteral(".%1").arg(kMaxBackupIndex));
        // QFile::rename does not overwrite an existing file, so the oldest backup is removed first
        // and the rest move from the highest number down: .6 to .7, then .5 to .6, and at last the
        // live file to .1.
        for (int i = kMaxBackupIndex - 1; i >= 1; --i)
            QFile::rename(base + QStringLiteral(".%1").arg(i), base + QStringLiteral(".%1").arg(i + 1));
        QFile::rename(base, base + QStringLiteral(".1"));
        m_file.open(m_fileName, true);
        m_size = 0;
    }

    std::string m_fileName;
    spdlog::details::file_helper m_file;
    std::size_t m_size = 0;
};

// Level names as the shop's log has always written them.
class LevelNameFlag final : public spdlog::custom_flag_formatter
{
public:
    void format(const spdlog::details::log_msg &msg, const std::tm &, spdlog::memory_buf_t &dest) override
    {
        const char *name = "info";
        switch (msg.level) {
        case spdlog::level::critical: name = "fatal"; break;
        case spdlog::level::err: name = "error"; break;
        case spdlog::level::warn: name = "warn"; break;
        case spdlog::level::info: name = "info"; break;
        default: name = "debug"; break;
        }
        dest.append(name, name + std::strlen(name));
    }
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<LevelNameFlag>(); }
};

spdlog::level::level_enum toSpd(TLogLevel level)
{
    switch (level) {
    case TLogLevel::Fatal: return spdlog::level::critical;
    case TLogLevel::Error: return spdlog::level::err;
    case TLogLevel::Warn: return spdlog::level::warn;
    case TLogLevel::Info: return spdlog::level::info;
    case TLogLevel::Debug: return spdlog::level::debug;
    }
    return spdlog::level::info;
}

bool isControlOrSeparator(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString escaped(const QString &text, bool backslashes)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (isControlOrSeparator(c) || (backslashes && c == u'\\')) {
            const bool narrow = c.unicode() < 0x100;
            result += (narrow ? QStringLiteral("\\x") : QStringLiteral("\\u"))
                      + QString::number(c.unicode(), 16).toUpper().rightJustified(narrow ? 2 : 4, u'0');
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

QString LogOutsideText(const QString &text)
{
    return escaped(text, true);
}

void ConfigureLogger(const QString &fileName, bool debugDetail)
{
    auto sink = std::make_shared<RollingFileSink>(fileName.toStdString());
    auto formatter = std::make_unique<spdlog::pattern_formatter>();
    // The flag must be added before set_pattern, which compiles the pattern and has to know %* by
    // then.
    formatter->add_flag<LevelNameFlag>('*').set_pattern("[%Y-%m-%d %H:%M:%S.%e] %* - %v");
    sink->set_formatter(std::move(formatter));
    auto logger = std::make_shared<spdlog::logger>("logger", sink);
    logger->set_level(debugDetail ? spdlog::level::debug : spdlog::level::info);
    // toSpd returns no level below debug, so each line that passes the logger's level is flushed
    // as soon as it is written.
    logger->flush_on(spdlog::level::debug);
    gLogger = logger;
}

void CloseLogger()
{
    gLogger.reset();
}

void WriteLog(const QString &message, const QString &unit, const QString &routine, TLogLevel level)
{
    // Swallows every exception, so that a failing log never disturbs the routine that reports to
    // it.
    try {
        std::shared_ptr<spdlog::logger> logger = gLogger;
        if (!logger)
            return;
        QString text = escaped(message, false);
        // Must follow the escaping: real line breaks are already \x0A by now, and the breaks put
        // in here would otherwise be escaped themselves.
        text.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
        // The three-argument arg replaces all places in one pass, so a %1 inside the message stays
        // as it is.
        const QString line = QStringLiteral("%1.%2 %3").arg(unit, routine, text);
        // The line is passed as an argument, not as the format, so braces in it are plain text.
        logger->log(toSpd(level), "{}", line.toStdString());
    } catch (...) {
    }
}

bool DebugOutputEnabled()
{
    // Asked at every connection: the category is looked up once.
    static const QLoggingCategory &trace = lcTrace();
    return trace.isDebugEnabled();
}

void WriteDebug(const QString &message)
{
    qCDebug(lcTrace).noquote() << message;
}
