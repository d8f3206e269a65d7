/*
 * Prepares an engine context in a fixed order and turns the first failing stage into an exit code.
 * Later stages rely on earlier ones: loading needs the content root, while the intro key and the
 * scene check need what loading has registered. The caller may start the scene only when no exit
 * code comes back.
 */
#include "platform/common/EngineSetup.h"

#include "engine/core/EngineContext.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ContentErrors.h"
#include "game/content/GameContent.h"
#include "game/progression/SaveManager.h"
#include "game/scenes/GameSetup.h"
#include "platform/common/ExitCode.h"
#include "platform/common/PlayerData.h"

#include <string>

namespace platform {

void MarkIntroDone(engine::EngineContext& _Context) {
    // Without a store there is nowhere to keep the mark, so the call does nothing.
    if (engine::PreferenceStore* store = _Context.GetPreferences()) {
        store->SetInt(game::SaveManager::TutoStepKey(game::Content().gameScene.m_IntroSaveKey), 1);
    }
}

std::optional<int> SetUpEngine(engine::EngineContext& _Context, const RunOptions& _Options,
                               std::ostream& _Err, const ExtraSetup& _ExtraSetup) {
    _Context.random.Seed(_Options.seed);
    _Context.log.Write(engine::LogLevel::Info, "Random seed " + std::to_string(_Options.seed));
    _Context.contentRoot = _Options.contentDir;
    if (const std::optional<std::string> problem =
            OpenPlayerData(_Context, _Options.saveDir, _Options.save)) {
        _Err << "tidewake: " << *problem << '\n';
        return c_ExitDataFolderInUse;
    }
    engine::ContentErrors errors = game::SetUpGame(_Context);
    if (_ExtraSetup) {
        // The extra set-up adds to the same error list, so its problems are printed together with
        // the game's own and stop the start just the same.
        _ExtraSetup(_Context, errors);
    }
    if (!errors.Empty()) {
        _Err << "The content in " << _Options.contentDir.string() << " has problems:\n";
        for (const engine::ContentError& error : errors.All()) {
            _Err << "  " << error.Describe() << '\n';
        }
        return c_ExitContentError;
    }
    // This has to follow SetUpGame, because the key is taken from the loaded content.
    if (_Options.introDone) {
        MarkIntroDone(_Context);
    }
    // Checked last so that scenes added by the extra set-up are accepted too.
    if (!_Context.scenes.Contains(_Options.scene)) {
        _Err << "--scene: there is no scene named \"" << _Options.scene << "\"\n";
        return c_ExitBadFlag;
    }
    return std::nullopt;
}

} // namespace platform
