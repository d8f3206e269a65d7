/*
 * Turns an attack file into an attack data object of the kind it names. Read looks the kind up in
 * a table of factory functions, lets the new object read its own fields through the virtual
 * ReadAuthored, and stores it as shared const data.
 */
#include "game/combat/AttackDataAsset.h"

#include "engine/resources/JsonReader.h"
#include "engine/resources/NamedChoices.h"
#include "game/combat/AttackData_Archer.h"
#include "game/combat/AttackData_Brute.h"
#include "game/combat/AttackData_Generic.h"
#include "game/combat/AttackData_Spearman.h"
#include "game/combat/AttackData_Viking.h"
#include "game/combat/AttackData_Wizard.h"

namespace game {

namespace {

using AttackFactory = std::unique_ptr<AttackData> (*)();

template <class T>
std::unique_ptr<AttackData> Make() {
    return std::make_unique<T>();
}

/// The attack kinds an attack file's "m_Kind" names.
constexpr engine::NamedChoices<AttackFactory, 6> c_AttackKinds{{
    {"Generic", &Make<AttackData_Generic>},
    {"Archer", &Make<AttackData_Archer>},
    {"Brute", &Make<AttackData_Brute>},
    {"Spearman", &Make<AttackData_Spearman>},
    {"Viking", &Make<AttackData_Viking>},
    {"Wizard", &Make<AttackData_Wizard>},
}};

} // namespace

std::unique_ptr<AttackData> MakeAttackData(const std::string& _Kind) {
    // The found entry's value is a function pointer, so "Archer" ends in a call of
    // Make<AttackData_Archer>.
    const auto* kind = engine::FindChoice(c_AttackKinds, _Kind);
    return kind != nullptr ? kind->value() : nullptr;
}

AttackDataAsset AttackDataAsset::Read(const engine::JsonReader& _Reader) {
    AttackDataAsset asset;
    asset.m_Name = _Reader.AssetName();
    asset.m_File = _Reader.File();
    const std::string kind = _Reader.Required<std::string>("m_Kind");
    std::unique_ptr<AttackData> data = MakeAttackData(kind);
    if (data == nullptr) {
        // Only a kind that is present but unknown is reported here. Either way the asset goes back
        // with its name and file but no m_Data.
        if (_Reader.Has("m_Kind")) {
            _Reader.Child("m_Kind").Fail(engine::OneOf(c_AttackKinds));
        }
        return asset;
    }
    // The fields are read before the move because m_Data points to const and ReadAuthored changes
    // the object.
    data->ReadAuthored(_Reader);
    asset.m_Data = std::move(data);
    return asset;
}

} // namespace game
