#pragma once

#include "game/core/SingletonMB.h"

#include <string>

namespace engine {
class PreferenceStore;
}

namespace game {

/// The only owner of the game's persisted state. It composes every key of the preference store and
/// decides what an absent key reads as; it caches nothing, so every read goes to the store. No write
/// flushes by itself: ForceSave does, at the moments the game chooses.
class SaveManager : public SingletonMB<SaveManager> {
public:
    static constexpr const char* c_ChapterKey = "Chapter";
    static constexpr const char* c_VibrationEnabledKey = "VibrationEnabled";
    /// Sound is on by default, so its switches store whether it was turned off.
    static constexpr const char* c_SoundEffectsOffKey = "SoundEffectsOff";
    static constexpr const char* c_MusicOffKey = "MusicOff";
    static constexpr const char* c_SoundEffectsVolumeKey = "SoundEffectsVolume";
    static constexpr const char* c_MusicVolumeKey = "MusicVolume";
    static constexpr const char* c_UnlockSuffix = "_Unlock";
    static constexpr const char* c_LevelSuffix = "_Level";
    static constexpr const char* c_TutoDoneKey = "TutoDone";
    static constexpr const char* c_TutoPrefixSaveKey = "Tuto";
    static constexpr const char* c_ShardCountSuffixKey = "_ShardCount";
    static constexpr const char* c_AllyUnitPrefix = "AllyUnit_";
    static constexpr const char* c_SkillTreePrefix = "SkillTree_";

    using SingletonMB::SingletonMB;

    // Generic operations.
    bool HasKey(const std::string& _Key) const;
    int GetInt(const std::string& _Key, int _DefaultValue) const;
    void SetInt(const std::string& _Key, int _Value);
    float GetFloat(const std::string& _Key, float _DefaultValue) const;
    void SetFloat(const std::string& _Key, float _Value);
    std::string GetString(const std::string& _Key, const std::string& _DefaultValue) const;
    void SetString(const std::string& _Key, const std::string& _Value);
    void ClearKey(const std::string& _Key);
    /// Flushes the store to permanent storage.
    void ForceSave();

    // Typed operations.
    int GetChapter() const;
    void SetChapter(int _ChapterIndex);
    bool IsVibrationEnabled() const;
    void SetVibrationEnabled(bool _Enable);
    /// On unless turned off; an absent key is on.
    bool IsSoundEffectsEnabled() const;
    void SetSoundEffectsEnabled(bool _Enable);
    bool IsMusicEnabled() const;
    void SetMusicEnabled(bool _Enable);
    /// A level from 0 to 1: full when absent or when the stored value is outside the range (damaged); a
    /// level set outside the range is brought into it.
    float GetSoundEffectsVolume() const;
    void SetSoundEffectsVolume(float _Volume);
    float GetMusicVolume() const;
    void SetMusicVolume(float _Volume);
    int GetCurrency(const std::string& _SaveKey) const;
    void SetCurrency(const std::string& _SaveKey, int _Amount);
    bool IsAllyUnitUnlocked(const std::string& _Key) const;
    void UnlockAllyUnit(const std::string& _Key);
    int GetShardableLevel(const std::string& _SaveKey) const;
    void SetShardableLevel(const std::string& _SaveKey, int _Level);
    int GetShardableShardCount(const std::string& _SaveKey) const;
    void SetShardableShardCount(const std::string& _SaveKey, int _ShardCount);
    /// The ally unit key on a deck slot; empty text for a free slot.
    std::string GetAllyUnitOnSlot(int _SlotIndex) const;
    /// An empty key frees the slot.
    void SetAllyUnitOnSlot(int _SlotIndex, const std::string& _Key);
    int GetSkillTreeLevel() const;
    void SetSkillTreeLevel(int _LevelIndex);
    float GetSkillTreeValue(const std::string& _Key) const;
    void SetSkillTreeValue(const std::string& _Key, float _Value);
    bool IsTutoDone() const;
    void SetTutoDone();
    bool IsTutoStepDone(const std::string& _TutoStepKey) const;
    void SetTutoStepDone(const std::string& _TutoStepKey);

    // The composed keys, for the few readers that need them.
    static std::string UnlockKey(const std::string& _Key);
    static std::string LevelKey(const std::string& _SaveKey);
    static std::string ShardCountKey(const std::string& _SaveKey);
    static std::string SlotKey(int _SlotIndex);
    static std::string SkillTreeLevelKey();
    static std::string SkillTreeValueKey(const std::string& _Key);
    static std::string TutoStepKey(const std::string& _TutoStepKey);

private:
    /// A boolean is an integer where exactly 1 is true.
    bool GetFlag(const std::string& _Key) const;
    float GetVolume(const std::string& _Key) const;
    engine::PreferenceStore* Store() const;
};

} // namespace game
