#pragma once

#include "engine/events/Event.h"

#include <filesystem>
#include <string>

namespace engine {

/// Stand-in for the publisher's analytics kit. It finishes initialising on the first frame (raising
/// onInitFinished with the advertising and analytics consent flags) and appends the chapter reports as
/// JSON lines to a file in the player's data folder.
class PublisherAnalytics {
public:
    using OnInitFinished = Event<bool, bool>;

    static constexpr const char* c_ReportFileName = "analytics.jsonl";

    OnInitFinished onInitFinished;

    /// Called by the engine at the start of every frame; the first call finishes initialising.
    void BeginFrame();
    bool IsInitialised() const { return m_Initialised; }

    /// "chapter started", with the chapter index from 0.
    void ReportGameStarted(int _Level);
    /// "chapter finished": whether it was completed, the score and the chapter index.
    void ReportGameFinished(bool _Completed, int _Score, int _Level);

    /// Where the reports go; set from the player's data folder.
    void SetReportFile(std::filesystem::path _File) { m_ReportFile = std::move(_File); }
    const std::filesystem::path& GetReportFile() const { return m_ReportFile; }

private:
    void Append(const std::string& _Line) const;

    std::filesystem::path m_ReportFile;
    bool m_Initialised = false;
};

} // namespace engine
