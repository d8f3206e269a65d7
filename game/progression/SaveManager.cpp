/*
 * Reads and writes the player's progress and settings through the preference store. The typed
 * methods build a key and pass it to the generic ones, which ask Store() for the open store on
 * every call. With no store open, a read gives the caller's default and a write is dropped, after
 * a logged error. Flags pass through GetFlag and sound levels through GetVolume, which settle what
 * absent or odd values mean. ForceSave then flushes what the setters wrote.
 */
#include "game/progression/SaveManager.h"

#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

/// A level of sound is from 0 to 1, and full when nothing was stored.
constexpr float c_DefaultVolume = 1.f;

bool IsVolume(float _Volume) {
    return _Volume >= 0.f && _Volume <= 1.f; // false for NaN
}

/// A level asked for is brought into the range (a slider at its end, a caller's rounding).
float ClampVolume(float _Volume) {
    // std::clamp would hand NaN back, as its comparisons are false for it, so the finite test
    // comes first. 1.7 becomes 1 and -0.5 becomes 0, but NaN and either infinity become the
    // default of 1.
    return std::isfinite(_Volume) ? std::clamp(_Volume, 0.f, 1.f) : c_DefaultVolume;
}

} // namespace

float SaveManager::GetVolume(const std::string& _Key) const {
    // A stored level outside the range was not written by the game: the store is damaged there, and the
    // level is the default rather than a guess at what was meant.
    const float stored = GetFloat(_Key, c_DefaultVolume);
    return IsVolume(stored) ? stored : c_DefaultVolume;
}

// Looks the store up on each call and keeps no pointer, so a store opened or closed in between is
// noticed. The result may be null; the error is logged here, so callers only test the pointer.
engine::PreferenceStore* SaveManager::Store() const {
    engine::PreferenceStore* store = engine::CurrentContext().GetPreferences();
    if (store == nullptr) {
        engine::LogError("The preference store is not open: progress can't be read or kept");
    }
    return store;
}

bool SaveManager::HasKey(const std::string& _Key) const {
    const engine::PreferenceStore* store = Store();
    return store != nullptr && store->HasKey(_Key);
}

int SaveManager::GetInt(const std::string& _Key, int _DefaultValue) const {
    const engine::PreferenceStore* store = Store();
    return store != nullptr ? store->GetInt(_Key, _DefaultValue) : _DefaultValue;
}

void SaveManager::SetInt(const std::string& _Key, int _Value) {
    if (engine::PreferenceStore* store = Store()) {
        store->SetInt(_Key, _Value);
    }
}

float SaveManager::GetFloat(const std::string& _Key, float _DefaultValue) const {
    const engine::PreferenceStore* store = Store();
    return store != nullptr ? store->GetFloat(_Key, _DefaultValue) : _DefaultValue;
}

void SaveManager::SetFloat(const std::string& _Key, float _Value) {
    if (engine::PreferenceStore* store = Store()) {
        store->SetFloat(_Key, _Value);
    }
}

std::string SaveManager::GetString(const std::string& _Key, const std::string& _DefaultValue) const {
    const engine::PreferenceStore* store = Store();
    return store != nullptr ? store->GetString(_Key, _DefaultValue) : _DefaultValue;
}

void SaveManager::SetString(const std::string& _Key, const std::string& _Value) {
    if (engine::PreferenceStore* store = Store()) {
        store->SetString(_Key, _Value);
    }
}

void SaveManager::ClearKey(const std::string& _Key) {
    if (engine::PreferenceStore* store = Store()) {
        store->DeleteKey(_Key);
    }
}

// A missing store has already been logged by Store(). A failed flush is logged only when the store
// has an error to give, and the caller gets no result either way.
void SaveManager::ForceSave() {
    engine::PreferenceStore* store = Store();
    if (store != nullptr && !store->Flush() && store->FlushError()) {
        engine::LogError(*store->FlushError());
    }
}

// An absent key reads false, and so does a stored 2. With no store open, HasKey ends the test
// early, so the error is logged once and not twice.
bool SaveManager::GetFlag(const std::string& _Key) const {
    return HasKey(_Key) && GetInt(_Key, 0) == 1;
}

// The key "Archer" gives "AllyUnit_Archer_Unlock". Saves hold these composed texts, so changing a
// prefix or suffix makes earlier progress read as absent.
std::string SaveManager::UnlockKey(const std::string& _Key) {
    return c_AllyUnitPrefix + _Key + c_UnlockSuffix;
}
std::string SaveManager::LevelKey(const std::string& _SaveKey) {
    return _SaveKey + c_LevelSuffix;
}
std::string SaveManager::ShardCountKey(const std::string& _SaveKey) {
    return _SaveKey + c_ShardCountSuffixKey;
}
// Slot 2 gives "AllyUnit_2". It shares its prefix with the unlock keys, and the lack of a suffix
// keeps the two apart.
std::string SaveManager::SlotKey(int _SlotIndex) {
    return c_AllyUnitPrefix + std::to_string(_SlotIndex);
}
// Gives "SkillTree__Level" with two underscores, as the prefix ends with one and the suffix starts
// with one. The std::string is needed because two character pointers can't be added.
std::string SaveManager::SkillTreeLevelKey() {
    return std::string(c_SkillTreePrefix) + c_LevelSuffix;
}
std::string SaveManager::SkillTreeValueKey(const std::string& _Key) {
    return c_SkillTreePrefix + _Key;
}
std::string SaveManager::TutoStepKey(const std::string& _TutoStepKey) {
    return c_TutoPrefixSaveKey + _TutoStepKey;
}

int SaveManager::GetChapter() const {
    return GetInt(c_ChapterKey, 0);
}
void SaveManager::SetChapter(int _ChapterIndex) {
    SetInt(c_ChapterKey, _ChapterIndex);
}

// An absent key means off here, the opposite of sound and music, whose keys store the off state.
bool SaveManager::IsVibrationEnabled() const {
    return GetFlag(c_VibrationEnabledKey);
}
void SaveManager::SetVibrationEnabled(bool _Enable) {
    SetInt(c_VibrationEnabledKey, _Enable ? 1 : 0);
}

bool SaveManager::IsSoundEffectsEnabled() const {
    return !GetFlag(c_SoundEffectsOffKey);
}
// Stores the opposite of the argument: enabling writes 0 and disabling writes 1.
void SaveManager::SetSoundEffectsEnabled(bool _Enable) {
    SetInt(c_SoundEffectsOffKey, _Enable ? 0 : 1);
}
bool SaveManager::IsMusicEnabled() const {
    return !GetFlag(c_MusicOffKey);
}
void SaveManager::SetMusicEnabled(bool _Enable) {
    SetInt(c_MusicOffKey, _Enable ? 0 : 1);
}
float SaveManager::GetSoundEffectsVolume() const {
    return GetVolume(c_SoundEffectsVolumeKey);
}
void SaveManager::SetSoundEffectsVolume(float _Volume) {
    SetFloat(c_SoundEffectsVolumeKey, ClampVolume(_Volume));
}
float SaveManager::GetMusicVolume() const {
    return GetVolume(c_MusicVolumeKey);
}
void SaveManager::SetMusicVolume(float _Volume) {
    SetFloat(c_MusicVolumeKey, ClampVolume(_Volume));
}

// The key is used whole, with no prefix or suffix added.
int SaveManager::GetCurrency(const std::string& _SaveKey) const {
    return GetInt(_SaveKey, 0);
}
void SaveManager::SetCurrency(const std::string& _SaveKey, int _Amount) {
    SetInt(_SaveKey, _Amount);
}

bool SaveManager::IsAllyUnitUnlocked(const std::string& _Key) const {
    return GetFlag(UnlockKey(_Key));
}
void SaveManager::UnlockAllyUnit(const std::string& _Key) {
    SetInt(UnlockKey(_Key), 1);
}

// For the key "Archer" the level is under "Archer_Level" and the shards under "Archer_ShardCount",
// so a level-up takes two separate writes.
int SaveManager::GetShardableLevel(const std::string& _SaveKey) const {
    return GetInt(LevelKey(_SaveKey), 0);
}
void SaveManager::SetShardableLevel(const std::string& _SaveKey, int _Level) {
    SetInt(LevelKey(_SaveKey), _Level);
}

int SaveManager::GetShardableShardCount(const std::string& _SaveKey) const {
    return GetInt(ShardCountKey(_SaveKey), 0);
}
void SaveManager::SetShardableShardCount(const std::string& _SaveKey, int _ShardCount) {
    SetInt(ShardCountKey(_SaveKey), _ShardCount);
}

std::string SaveManager::GetAllyUnitOnSlot(int _SlotIndex) const {
    return GetString(SlotKey(_SlotIndex), "");
}
void SaveManager::SetAllyUnitOnSlot(int _SlotIndex, const std::string& _Key) {
    SetString(SlotKey(_SlotIndex), _Key);
}

int SaveManager::GetSkillTreeLevel() const {
    return GetInt(SkillTreeLevelKey(), 0);
}
void SaveManager::SetSkillTreeLevel(int _LevelIndex) {
    SetInt(SkillTreeLevelKey(), _LevelIndex);
}

float SaveManager::GetSkillTreeValue(const std::string& _Key) const {
    return GetFloat(SkillTreeValueKey(_Key), 0.f);
}
void SaveManager::SetSkillTreeValue(const std::string& _Key, float _Value) {
    SetFloat(SkillTreeValueKey(_Key), _Value);
}

bool SaveManager::IsTutoDone() const {
    return GetFlag(c_TutoDoneKey);
}
void SaveManager::SetTutoDone() {
    SetInt(c_TutoDoneKey, 1);
}

bool SaveManager::IsTutoStepDone(const std::string& _TutoStepKey) const {
    return GetFlag(TutoStepKey(_TutoStepKey));
}
void SaveManager::SetTutoStepDone(const std::string& _TutoStepKey) {
    SetInt(TutoStepKey(_TutoStepKey), 1);
}

} // namespace game
