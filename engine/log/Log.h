#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One message written to the log.
struct LogRecord {
    LogLevel level;
    std::string text;
};

/// The log of one engine context: errors and warnings the game reports while it goes on. Messages go to
/// standard error and to every capture that is listening.
class Log {
public:
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Write(LogLevel _Level, std::string_view _Text);
    /// Messages below this level are not printed (captures still see them).
    void SetPrintLevel(LogLevel _Level);

    /// Registers a list that receives a copy of every message until it is removed.
    void AddCapture(std::vector<LogRecord>* _Records);
    void RemoveCapture(std::vector<LogRecord>* _Records);

private:
    std::shared_ptr<spdlog::logger> m_Logger;
    std::vector<std::vector<LogRecord>*> m_Captures;
};

/// Writes to the current context's log.
void LogInfo(std::string_view _Text);
void LogWarning(std::string_view _Text);
void LogError(std::string_view _Text);

/// Collects the messages of the current context's log while it exists, for tests to assert on.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& Records() const { return m_Records; }
    /// True when a message of that level contains the text.
    bool Contains(LogLevel _Level, std::string_view _Text) const;
    int Count(LogLevel _Level) const;
    void Clear() { m_Records.clear(); }

private:
    Log& m_Log;
    std::vector<LogRecord> m_Records;
};

} // namespace engine
