/*
 * Turns a recorded run into the options and the starting state of a new one, in two steps on
 * either side of the engine's setup. LoadReplay goes first, because the engine is set up from the
 * options it overwrites; StartFromReplaySave goes after, once there is a store to fill. Both
 * return nullopt to carry on, or an exit code once the reason is on the error stream.
 */
#include "platform/common/ReplaySetup.h"

#include "engine/core/EngineContext.h"
#include "platform/common/ExitCode.h"

namespace platform {

std::optional<int> LoadReplay(RunOptions& _Options, std::optional<Replay>& _Replay, std::ostream& _Err) {
    if (_Options.replayFile.empty()) {
        return std::nullopt;
    }
    std::variant<Replay, std::string> read = ReadReplay(_Options.replayFile);
    if (const std::string* problem = std::get_if<std::string>(&read)) {
        _Err << "--replay: " << *problem << '\n';
        return c_ExitBadFlag;
    }
    Replay& replay = std::get<Replay>(read);
    if (const std::optional<std::string> mismatch =
            ReplayMismatch(replay, ContentHash(_Options.contentDir))) {
        _Err << "--replay: the replay " << _Options.replayFile.string()
             << " cannot be played here: " << *mismatch << '\n';
        return c_ExitBadFlag;
    }
    // These replace what the command line gave, so a --seed or --chapters beside --replay has no
    // effect.
    _Options.seed = replay.seed;
    _Options.scene = replay.scene;
    _Options.frames = replay.frames;
    _Options.chapters = replay.chapters;
    _Options.maxSeconds = replay.maxSeconds;
    _Options.player = "replay";
    // An empty folder means the user's own data folder, which a replay must not play on.
    if (_Options.saveDir.empty()) {
        _Options.saveDir = engine::PreferenceStore::c_InMemoryFile;
    }
    _Replay = std::move(replay);
    return std::nullopt;
}

std::optional<int> StartFromReplaySave(engine::EngineContext& _Context, const Replay& _Replay,
                                       std::ostream& _Err) {
    engine::PreferenceStore* store = _Context.GetPreferences();
    if (store == nullptr) {
        return std::nullopt;
    }
    if (!store->GetValues().empty()) {
        _Err << "--save-dir: " << store->File().string()
             << " already holds a save; a replay starts from its own save and writes only into a folder "
                "without one\n";
        return c_ExitBadFlag;
    }
    // Has to happen before the scene is loaded, so that the scene starts from the replay's
    // progress and screen size.
    store->ReplaceAll(_Replay.startSave);
    _Context.screen = {_Replay.screenWidth, _Replay.screenHeight};
    return std::nullopt;
}

} // namespace platform
