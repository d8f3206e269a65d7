/*
 * Sends each message to a context's own spdlog logger and to the registered capture lists. The
 * free functions look up the current context and forward to its Log, so they need one to exist.
 * Captures are held as plain pointers that Log does not own: a list must stay alive and in place
 * until it is removed.
 */
#include "engine/log/Log.h"

#include "engine/core/EngineContext.h"

#include <algorithm>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

spdlog::level::level_enum ToSpdlog(LogLevel _Level) {
    switch (_Level) {
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    // Reached only by a value outside the enumerators, which is then treated as Info.
    return spdlog::level::info;
}

} // namespace

Log::Log() {
    // Each context has its own logger, not registered globally, so contexts on other threads never share it.
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    m_Logger = std::make_shared<spdlog::logger>("tidewake", std::move(sink));
    // Prints the level and the text, as in "[warning] text".
    m_Logger->set_pattern("[%l] %v");
    m_Logger->set_level(spdlog::level::info);
}

Log::~Log() = default;

void Log::Write(LogLevel _Level, std::string_view _Text) {
    // The text is passed as an argument, not as the format, so braces in a message are printed as
    // they are.
    m_Logger->log(ToSpdlog(_Level), "{}", _Text);
    for (std::vector<LogRecord>* capture : m_Captures) {
        // The print level filters inside the logger only, so captures get every message, with the
        // text copied because the view may not outlive the call.
        capture->push_back({_Level, std::string(_Text)});
    }
}

void Log::SetPrintLevel(LogLevel _Level) {
    m_Logger->set_level(ToSpdlog(_Level));
}

void Log::AddCapture(std::vector<LogRecord>* _Records) {
    m_Captures.push_back(_Records);
}

void Log::RemoveCapture(std::vector<LogRecord>* _Records) {
    // Erases every entry equal to the pointer, so a list added twice is gone after one call; an
    // unknown pointer changes nothing.
    std::erase(m_Captures, _Records);
}

void LogInfo(std::string_view _Text) {
    CurrentContext().log.Write(LogLevel::Info, _Text);
}
void LogWarning(std::string_view _Text) {
    CurrentContext().log.Write(LogLevel::Warning, _Text);
}
void LogError(std::string_view _Text) {
    CurrentContext().log.Write(LogLevel::Error, _Text);
}

LogCapture::LogCapture() {
    CurrentContext().log.AddCapture(&m_Records);
}

LogCapture::~LogCapture() {
    if (HasCurrentContext()) {
        CurrentContext().log.RemoveCapture(&m_Records);
    }
}

bool LogCapture::Contains(LogLevel _Level, std::string_view _Text) const {
    // Level and text must match in the same record; the text is a case-sensitive substring.
    return std::any_of(m_Records.begin(), m_Records.end(), [&](const LogRecord& _Record) {
        return _Record.level == _Level && _Record.text.find(_Text) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel _Level) const {
    return static_cast<int>(std::count_if(m_Records.begin(), m_Records.end(),
                                          [&](const LogRecord& _Record) { return _Record.level == _Level; }));
}

} // namespace engine
