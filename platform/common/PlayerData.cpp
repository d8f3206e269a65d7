#include "platform/common/PlayerData.h"

#include "engine/core/EngineContext.h"
#include "engine/prefs/PreferenceFolder.h"
#include "engine/prefs/PreferenceStore.h"

namespace platform {

void OpenPlayerData(engine::EngineContext& _Context, const std::filesystem::path& _SaveDir) {
    _Context.dataFolder = _SaveDir.empty() ? engine::DefaultPreferenceFolder() : _SaveDir;
    auto store =
        std::make_unique<engine::PreferenceStore>(_Context.dataFolder / engine::c_PreferenceFileName);
    if (const auto report = store->DamageReport()) {
        _Context.log.Write(engine::LogLevel::Error, *report);
    }
    _Context.SetPreferences(std::move(store));
    _Context.analytics.SetReportFile(_Context.dataFolder / engine::PublisherAnalytics::c_ReportFileName);
}

void ClosePlayerData(engine::EngineContext& _Context) {
    if (engine::PreferenceStore* store = _Context.GetPreferences()) {
        if (!store->Flush() && store->FlushError()) {
            _Context.log.Write(engine::LogLevel::Error, *store->FlushError());
        }
    }
}

} // namespace platform
