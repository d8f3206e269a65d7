#pragma once

#include "game/combat/AttackData.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class JsonReader;
}

namespace game {

/// An attack data asset as loaded from content: its name (the file's stem), the file it came from, and
/// the shared, never changed attack data of its kind ("m_Kind": Generic, Archer, Brute, Spearman, Viking
/// or Wizard).
struct AttackDataAsset {
    std::string m_Name;
    std::filesystem::path m_File;
    std::shared_ptr<const AttackData> m_Data;

    static AttackDataAsset Read(const engine::JsonReader& _Reader);
};

/// A fresh attack data of the named kind, or nullptr for a kind that does not exist.
std::unique_ptr<AttackData> MakeAttackData(const std::string& _Kind);

} // namespace game
