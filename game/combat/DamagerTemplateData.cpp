#include "game/combat/DamagerTemplateData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/JsonReader.h"

#include <algorithm>

namespace game {

namespace {

void CheckChildName(const engine::JsonReader& _Field, const std::string& _Name,
                    const std::vector<std::string>& _Children) {
    if (!_Name.empty() && std::find(_Children.begin(), _Children.end(), _Name) == _Children.end()) {
        _Field.Fail("the name of one of the template's \"m_Children\"");
    }
}

void CheckPartNames(const engine::JsonReader& _Part, const CombatDamager_Bullet::AnimPart& _Values,
                    const std::vector<std::string>& _Children) {
    CheckChildName(_Part.Child("m_OverridenRotTr"), _Values.m_OverridenRotTrName, _Children);
    for (std::size_t index = 0; index < _Values.m_ObjectsToEnableNames.size(); ++index) {
        CheckChildName(_Part.Child("m_ObjectsToEnable").Element(index), _Values.m_ObjectsToEnableNames[index],
                       _Children);
    }
    for (std::size_t index = 0; index < _Values.m_ObjectsToDisableNames.size(); ++index) {
        CheckChildName(_Part.Child("m_ObjectsToDisable").Element(index),
                       _Values.m_ObjectsToDisableNames[index], _Children);
    }
}

} // namespace

DamagerTemplateData DamagerTemplateData::Read(const engine::JsonReader& _Reader) {
    DamagerTemplateData data;
    data.m_Name = _Reader.AssetName();
    data.m_File = _Reader.File();
    const std::string kind = _Reader.Required<std::string>("m_Kind");
    if (kind == "Clip") {
        data.m_Clip.m_ImpactTime = _Reader.Required<float>("m_ImpactTime");
        data.m_Clip.m_EndTime = _Reader.Required<float>("m_EndTime");
        if (data.m_Clip.m_EndTime < data.m_Clip.m_ImpactTime) {
            _Reader.Child("m_EndTime").Fail("an end time not before \"m_ImpactTime\"");
        }
        return data;
    }
    if (kind != "Bullet") {
        if (_Reader.Has("m_Kind")) {
            _Reader.Child("m_Kind").Fail("\"Clip\" or \"Bullet\"");
        }
        return data;
    }
    data.m_IsBullet = true;
    data.m_HasRandomStartRange = _Reader.Optional("m_HasRandomStartRange", false);
    data.m_RandomStartXRange = _Reader.Optional("m_RandomStartXRange", data.m_RandomStartXRange);
    data.m_RandomStartYRange = _Reader.Optional("m_RandomStartYRange", data.m_RandomStartYRange);
    data.m_OverrideHitTime = _Reader.Optional("m_OverrideHitTime", false);
    data.m_Children = _Reader.Optional("m_Children", std::vector<std::string>{});
    _Reader.ForEach("m_AnimParts", [&](const engine::JsonReader& _Part) {
        data.m_AnimParts.push_back(_Part.As<CombatDamager_Bullet::AnimPart>());
        CheckPartNames(_Part, data.m_AnimParts.back(), data.m_Children);
    });
    return data;
}

engine::Component& DamagerTemplateData::Build(engine::GameObject& _Root) const {
    if (!m_IsBullet) {
        auto& damager = _Root.AddComponent<CombatDamager>();
        damager.SetClip(m_Clip);
        return damager;
    }
    for (const std::string& child : m_Children) {
        _Root.GetScene().CreateGameObject(child, &_Root.GetTransform());
    }
    auto& bullet = _Root.AddComponent<CombatDamager_Bullet>();
    bullet.SetRandomStartRange(m_HasRandomStartRange, m_RandomStartXRange, m_RandomStartYRange);
    bullet.SetOverrideHitTime(m_OverrideHitTime);
    bullet.SetAnimParts(m_AnimParts);
    return bullet;
}

} // namespace game
