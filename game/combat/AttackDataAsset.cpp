#include "game/combat/AttackDataAsset.h"

#include "engine/resources/JsonReader.h"
#include "game/combat/AttackData_Archer.h"
#include "game/combat/AttackData_Brute.h"
#include "game/combat/AttackData_Generic.h"
#include "game/combat/AttackData_Spearman.h"
#include "game/combat/AttackData_Viking.h"
#include "game/combat/AttackData_Wizard.h"

namespace game {

std::unique_ptr<AttackData> MakeAttackData(const std::string& _Kind) {
    if (_Kind == "Generic") {
        return std::make_unique<AttackData_Generic>();
    }
    if (_Kind == "Archer") {
        return std::make_unique<AttackData_Archer>();
    }
    if (_Kind == "Brute") {
        return std::make_unique<AttackData_Brute>();
    }
    if (_Kind == "Spearman") {
        return std::make_unique<AttackData_Spearman>();
    }
    if (_Kind == "Viking") {
        return std::make_unique<AttackData_Viking>();
    }
    if (_Kind == "Wizard") {
        return std::make_unique<AttackData_Wizard>();
    }
    return nullptr;
}

AttackDataAsset AttackDataAsset::Read(const engine::JsonReader& _Reader) {
    AttackDataAsset asset;
    asset.m_Name = _Reader.AssetName();
    asset.m_File = _Reader.File();
    const std::string kind = _Reader.Required<std::string>("m_Kind");
    std::unique_ptr<AttackData> data = MakeAttackData(kind);
    if (data == nullptr) {
        if (_Reader.Has("m_Kind")) {
            _Reader.Child("m_Kind").Fail("one of Generic, Archer, Brute, Spearman, Viking, Wizard");
        }
        return asset;
    }
    data->ReadAuthored(_Reader);
    asset.m_Data = std::move(data);
    return asset;
}

} // namespace game
