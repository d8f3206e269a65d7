/*
 * Opens the player's saved data for a run, writes it out at the end and reads back the saved
 * chapter. OpenPlayerData chooses between a store in memory, a locked folder with a writable
 * store, and an unlocked folder with a read-only one. The context owns the store and the lock, and
 * the other two functions work on the store found there.
 */
#include "platform/common/PlayerData.h"

#include "engine/core/EngineContext.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PreferenceFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/progression/SaveManager.h"

namespace platform {

std::optional<std::string> OpenPlayerData(engine::EngineContext& _Context,
                                          const std::filesystem::path& _SaveDir, bool _Saving) {
    if (_SaveDir == engine::PreferenceStore::c_InMemoryFile) {
        // A save of its own in memory: no data folder, no lock, no analytics reports.
        _Context.SetPreferences(
            std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::c_InMemoryFile));
        return std::nullopt;
    }
    _Context.dataFolder = _SaveDir.empty() ? engine::DefaultPreferenceFolder() : _SaveDir;
    if (_Saving) {
        // The lock is taken before the store is opened, so a second saving game is turned away
        // before it reads or writes the file.
        auto lock = std::make_unique<engine::DataFolderLock>(_Context.dataFolder);
        if (!lock->IsHeld()) {
            return lock->Problem() + ". Close the other game, or run this one with --no-save to play "
                                     "without saving.";
        }
        // Handing the lock to the context keeps it alive after this function returns; as a local
        // it would be released here.
        _Context.dataFolderLock = std::move(lock);
    }
    // A run without saving takes no lock, so it can share the folder with a running game, and for
    // that it must open the store read-only.
    const auto access =
        _Saving ? engine::PreferenceStore::Access::ReadWrite : engine::PreferenceStore::Access::ReadOnly;
    auto store =
        std::make_unique<engine::PreferenceStore>(_Context.dataFolder / engine::c_PreferenceFileName, access);
    // Damage is logged but does not stop the start; the run goes on with the store as it was
    // opened.
    if (const auto report = store->DamageReport()) {
        _Context.log.Write(engine::LogLevel::Error, *report);
    }
    _Context.SetPreferences(std::move(store));
    if (_Saving) {
        _Context.analytics.SetReportFile(_Context.dataFolder / engine::PublisherAnalytics::c_ReportFileName);
    }
    return std::nullopt;
}

bool ClosePlayerData(engine::EngineContext& _Context) {
    engine::PreferenceStore* store = _Context.GetPreferences();
    // False here means that nothing is kept, not that a write failed, so a caller has to tell a
    // run without saving apart itself.
    if (store == nullptr || store->IsSavingOff()) {
        return false;
    }
    // A failed flush is logged only when the store gives a reason. The result comes from IsSaved
    // either way.
    if (!store->Flush() && store->FlushError()) {
        _Context.log.Write(engine::LogLevel::Error, "Progress could not be saved: " + *store->FlushError());
    }
    return store->IsSaved();
}

std::optional<int> ReadSavedChapter(const engine::EngineContext& _Context) {
    const engine::PreferenceStore* store = _Context.GetPreferences();
    if (store == nullptr) {
        return std::nullopt;
    }
    const std::optional<engine::PreferenceStore::Values> values = store->ReadSavedValues();
    if (!values) {
        return std::nullopt;
    }
    // An absent key reads as chapter 0, as the game reads it.
    const auto found = values->find(game::SaveManager::c_ChapterKey);
    // A value stored under another type than int also reads as chapter 0. Nothing is returned only
    // when there is no store or its saved values cannot be had.
    const int* chapter = found != values->end() ? std::get_if<int>(&found->second) : nullptr;
    return chapter != nullptr ? *chapter : 0;
}

} // namespace platform
