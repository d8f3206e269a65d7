#pragma once

#include "engine/audio/MusicLoop.h"
#include "engine/audio/SoundDescription.h"
#include "engine/resources/ContentErrors.h"

#include <filesystem>
#include <vector>

namespace game {

/// The game's sounds as content describes them: one effect for every moment the game plays a sound for
/// (folder "Sounds", one file per sound, named after it) and the music loop (folder "Sounds/Music",
/// exactly one file).
struct SoundContent {
    /// In the order of SoundId, one for each; empty when the folder had problems.
    std::vector<engine::SoundDescription> effects;
    engine::MusicLoop music;
};

/// Reads the sounds under _Root into _Content and records every problem: a broken description, a file
/// named after no sound the game plays, a sound without its file, and no music or more than one loop.
void LoadSoundContent(const std::filesystem::path& _Root, SoundContent& _Content,
                      engine::ContentErrors& _Errors);

} // namespace game
