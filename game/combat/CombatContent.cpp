/*
 * Loads the combat assets, turns them into named templates and checks that the names they use
 * exist. Data goes from the content folders into CombatContent, then as copies into the builder
 * functions registered with the context. Attack data must be resolved into the units before
 * registration, and references are checked last, against the names gathered while registering.
 * Problems are added to an error list instead of stopping the work, so one run can report several.
 */
#include "game/combat/CombatContent.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ContentFolder.h"
#include "engine/resources/JsonReader.h"

#include <algorithm>
#include <set>

namespace game {

namespace {

/// The template names of each kind the combat content registers.
struct RegisteredNames {
    std::set<std::string> effects;
    std::set<std::string> damagers;
    std::set<std::string> bullets;
    std::set<std::string> models;
};

std::string Quoted(const std::string& _Text) {
    return "\"" + _Text + "\"";
}

void CheckName(engine::ContentErrors& _Errors, const std::filesystem::path& _File,
               const std::string& _Pointer, const std::string& _Name, const std::set<std::string>& _Known,
               const char* _Expected, bool _Optional) {
    // An empty name passes unchecked only for an optional field; a required one is looked up like
    // any other and reported as "" when not found.
    if ((_Optional && _Name.empty()) || _Known.count(_Name) != 0) {
        return;
    }
    _Errors.Add({_File, _Pointer, _Expected, Quoted(_Name)});
}

// Links each unit to the attack data it names. With duplicate asset names the first match wins,
// and units naming the same asset share one object.
void ResolveAttackData(const std::vector<AttackDataAsset>& _Attacks,
                       std::vector<CombatUnitTemplateData>& _Units, engine::ContentErrors& _Errors) {
    for (CombatUnitTemplateData& unit : _Units) {
        const auto found = std::find_if(_Attacks.begin(), _Attacks.end(), [&](const AttackDataAsset& _Asset) {
            return _Asset.m_Name == unit.m_AttackData;
        });
        if (found == _Attacks.end()) {
            _Errors.Add({unit.m_File, "/m_Attack/m_AttackData",
                         "the name of an attack data asset in Combat/Attacks", Quoted(unit.m_AttackData)});
            // The unit's m_ResolvedAttackData stays as it was, and the remaining units are still
            // checked.
            continue;
        }
        unit.m_ResolvedAttackData = found->m_Data;
    }
}

void CheckReferences(const CombatContent& _Content, const RegisteredNames& _Names,
                     engine::ContentErrors& _Errors) {
    for (const AttackDataAsset& attack : _Content.attacks) {
        for (const auto& [field, name] : attack.m_Data->ReferencedTemplates()) {
            // AttackData_Viking instantiates this template as a CombatDamager_Bullet, so the name
            // must be among the bullets and may not be empty. The other fields name effects and
            // may be left empty.
            if (field == "m_ExtraDamagerPrefab") {
                CheckName(_Errors, attack.m_File, "/" + field, name, _Names.bullets,
                          "a projectile template name", false);
            } else {
                CheckName(_Errors, attack.m_File, "/" + field, name, _Names.effects,
                          "an effect template name", true);
            }
        }
    }
    for (const UnitModelData& model : _Content.models) {
        CheckName(_Errors, model.m_File, "/m_DamagerPrefab", model.m_DamagerPrefab, _Names.damagers,
                  "a damager template name", false);
        CheckName(_Errors, model.m_File, "/m_DieFX", model.m_DieFX, _Names.effects, "an effect template name",
                  true);
    }
    for (const CombatUnitTemplateData& unit : _Content.units) {
        CheckName(_Errors, unit.m_File, "/m_BurnFX", unit.m_BurnFX, _Names.effects, "an effect template name",
                  true);
        CheckName(_Errors, unit.m_File, "/m_SlowFX", unit.m_SlowFX, _Names.effects, "an effect template name",
                  true);
        CheckName(_Errors, unit.m_File, "/m_HealFX", unit.m_HealFX, _Names.effects, "an effect template name",
                  true);
    }
}

} // namespace

void LoadCombatContent(const std::filesystem::path& _Root, CombatContent& _Content,
                       engine::ContentErrors& _Errors) {
    _Content.effects = engine::LoadAll<CombatEffectData>(_Root, "Combat/Effects", _Errors);
    _Content.attacks = engine::LoadAll<AttackDataAsset>(_Root, "Combat/Attacks", _Errors);
    _Content.damagers = engine::LoadAll<DamagerTemplateData>(_Root, "Combat/Damagers", _Errors);
    _Content.models = engine::LoadAll<UnitModelData>(_Root, "Combat/Models", _Errors);
    _Content.units = engine::LoadAll<CombatUnitTemplateData>(_Root, "Combat/Units", _Errors);
    // Needs both lists filled, since it searches the attacks and writes into the units.
    ResolveAttackData(_Content.attacks, _Content.units, _Errors);
}

void RegisterCombatTemplates(engine::EngineContext& _Context, const CombatContent& _Content,
                             engine::ContentErrors& _Errors) {
    RegisteredNames names;
    for (const CombatEffectData& effect : _Content.effects) {
        // The lambda captures its own copy of the data, so the template does not depend on
        // _Content staying alive or unchanged.
        _Context.templates.Register(effect.m_Name, [effect](engine::GameObject& _Root) -> engine::Component& {
            return effect.Build(_Root);
        });
        names.effects.insert(effect.m_Name);
    }
    for (const DamagerTemplateData& damager : _Content.damagers) {
        _Context.templates.Register(
            damager.m_Name,
            [damager](engine::GameObject& _Root) -> engine::Component& { return damager.Build(_Root); });
        names.damagers.insert(damager.m_Name);
        // A bullet goes into both sets, so it can serve as a model's m_DamagerPrefab and as an
        // attack's m_ExtraDamagerPrefab.
        if (damager.m_IsBullet) {
            names.bullets.insert(damager.m_Name);
        }
    }
    for (const UnitModelData& model : _Content.models) {
        _Context.templates.Register(model.m_Name, [model](engine::GameObject& _Root) -> engine::Component& {
            return model.Build(_Root);
        });
        names.models.insert(model.m_Name);
    }
    for (const CombatUnitTemplateData& unit : _Content.units) {
        // The unit is copied here together with its m_ResolvedAttackData, so attack data resolved
        // later would not reach the template.
        _Context.templates.Register(unit.m_Name, [unit](engine::GameObject& _Root) -> engine::Component& {
            return unit.Build(_Root);
        });
    }
    CheckReferences(_Content, names, _Errors);
}

engine::ContentErrors RegisterCombatTemplates(engine::EngineContext& _Context) {
    engine::ContentErrors errors;
    // A reference into the context, so the loaded content outlives this call.
    CombatContent& combat = _Context.ClassWide<CombatContent>();
    LoadCombatContent(_Context.contentRoot, combat, errors);
    // Runs even when loading recorded errors, and the caller gets the errors of both steps in one
    // list.
    RegisterCombatTemplates(_Context, combat, errors);
    return errors;
}

} // namespace game
