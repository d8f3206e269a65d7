/*
 * Loads the effect descriptions and the music loop from two folders, adding problems to the error
 * list and carrying on. Effects are matched to sound ids by name and handed over only as a full
 * set, because their position in the vector is their id. The music is judged separately, so a
 * fault in one does not hold back the other.
 */
#include "game/world/SoundContent.h"

#include "engine/resources/ContentFolder.h"
#include "game/core/SoundId.h"

#include <string>

namespace game {

namespace {

constexpr const char* c_SoundsFolder = "Sounds";
constexpr const char* c_MusicFolder = "Sounds/Music";

std::string KnownSoundNames() {
    std::string names;
    for (int index = 0; index < c_SoundCount; ++index) {
        names += index > 0 ? ", " : "";
        names += SoundName(static_cast<SoundId>(index));
    }
    return names;
}

} // namespace

void LoadSoundContent(const std::filesystem::path& _Root, SoundContent& _Content,
                      engine::ContentErrors& _Errors) {
    const std::vector<engine::SoundDescription> loaded =
        engine::LoadAll<engine::SoundDescription>(_Root, c_SoundsFolder, _Errors);
    // The slots point into loaded, which must stay unchanged until the effects are copied below; a
    // null slot marks a sound without a usable description.
    std::vector<const engine::SoundDescription*> byId(c_SoundCount, nullptr);
    for (const engine::SoundDescription& sound : loaded) {
        if (const std::optional<SoundId> id = SoundByName(sound.m_Name)) {
            byId[static_cast<std::size_t>(*id)] = &sound;
        } else {
            _Errors.Add({_Root / c_SoundsFolder / (sound.m_Name + ".json"), "",
                         "a file named after a sound the game plays (" + KnownSoundNames() + ")",
                         "\"" + sound.m_Name + "\""});
        }
    }
    bool complete = true;
    for (int index = 0; index < c_SoundCount; ++index) {
        const std::string name(SoundName(static_cast<SoundId>(index)));
        const std::filesystem::path file = _Root / c_SoundsFolder / (name + ".json");
        if (byId[static_cast<std::size_t>(index)] == nullptr) {
            complete = false;
            // A file that is there but broken has had its problems recorded already.
            if (!std::filesystem::exists(file)) {
                _Errors.Add({file, "", "a description of the sound \"" + name + "\"", "no such file"});
            }
        }
    }
    // Cleared even when a sound is missing, so neither effects of an earlier load nor a list with
    // shifted positions remains.
    _Content.effects.clear();
    if (complete) {
        for (const engine::SoundDescription* sound : byId) {
            _Content.effects.push_back(*sound);
        }
    }

    const std::vector<engine::MusicLoop> music =
        engine::LoadAll<engine::MusicLoop>(_Root, c_MusicFolder, _Errors);
    const std::vector<std::filesystem::path> musicFiles = engine::ListJsonFiles(_Root, c_MusicFolder);
    // Counts files, not loaded loops: two files with one broken still give "2 files". A missing
    // folder adds no message here and leaves the music as it was.
    if (std::filesystem::is_directory(_Root / c_MusicFolder) && musicFiles.size() != 1) {
        _Errors.Add({_Root / c_MusicFolder, "", "exactly one music loop",
                     std::to_string(musicFiles.size()) + " files"});
    } else if (!music.empty()) {
        _Content.music = music.front();
    }
}

} // namespace game
