/*
 * Announces initialisation once and appends chapter events to a report file. Both report methods
 * build a JSON object, dumped as a single line, and Append opens the file anew for each; while no
 * path is set, reports are dropped silently.
 */
#include "engine/services/PublisherAnalytics.h"

#include "engine/log/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

void PublisherAnalytics::BeginFrame() {
    if (m_Initialised) {
        return;
    }
    // Set before raising, so a handler that calls BeginFrame again can't raise the event twice.
    m_Initialised = true;
    // The stand-in asks for no consent: both flags are reported as not given.
    onInitFinished.Raise(false, false);
}

void PublisherAnalytics::ReportGameStarted(int _Level) {
    Append(nlohmann::json{{"event", "chapter started"}, {"level", _Level}}.dump());
}

void PublisherAnalytics::ReportGameFinished(bool _Completed, int _Score, int _Level) {
    Append(nlohmann::json{
        {"event", "chapter finished"}, {"completed", _Completed}, {"score", _Score}, {"level", _Level}}
               .dump());
}

void PublisherAnalytics::Append(const std::string& _Line) const {
    if (m_ReportFile.empty()) {
        return;
    }
    // A folder that can't be created shows up below as a failed open.
    std::error_code ignored;
    std::filesystem::create_directories(m_ReportFile.parent_path(), ignored);
    std::ofstream file(m_ReportFile, std::ios::app);
    if (!file) {
        LogWarning("Can't write the analytics report to " + m_ReportFile.string());
        return;
    }
    file << _Line << '\n';
}

} // namespace engine
