/*
 * Turns a damager's JSON description into plain data and later builds game objects from that data.
 * Read checks values and name references while the reader can still point at the field at fault;
 * Build then works from the stored data alone. Names tie the two together: segments and trails
 * refer to child objects or mesh shapes by name, so the mesh and the child list must be known
 * before a reference is checked, and the objects must exist before a trail is attached.
 */
#include "game/combat/DamagerTemplateData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/CommonRanges.h"
#include "engine/resources/JsonReader.h"

#include <algorithm>

namespace game {

namespace {

// An empty name passes, as it refers to no object. The field's own reader is handed in so that the
// failure is reported at that field and not at the template as a whole.
void CheckChildName(const engine::JsonReader& _Field, const std::string& _Name,
                    const std::vector<std::string>& _Children) {
    if (!_Name.empty() && std::find(_Children.begin(), _Children.end(), _Name) == _Children.end()) {
        _Field.Fail("the name of one of the template's \"m_Children\" or \"m_Mesh\" shapes");
    }
}

/// The names a segment or a trail may refer to: the template's children and its named shapes.
std::vector<std::string> NamedObjects(const DamagerTemplateData& _Data) {
    // Starts from a copy of the children and adds the named shapes at any depth. A name in both
    // lists appears twice, which does no harm to a membership test.
    std::vector<std::string> names = _Data.m_Children;
    for (const engine::MeshPart& part : _Data.m_Mesh.parts) {
        if (!part.name.empty()) {
            names.push_back(part.name);
        }
    }
    return names;
}

// A shape nested under another one does not count, even with the same name: only one without a
// parent sits where a child object would.
bool IsTopLevelShape(const engine::MeshModel& _Mesh, const std::string& _Name) {
    return std::any_of(_Mesh.parts.begin(), _Mesh.parts.end(), [&](const engine::MeshPart& _Part) {
        return _Part.name == _Name && _Part.parent.empty();
    });
}

/// The object a trail sits on: the named descendant of _Root, else _Root itself.
engine::GameObject& TrailObject(engine::GameObject& _Root, const std::string& _Name) {
    // Walks the descendants depth first with a stack, taking the last child first. With children A
    // and B, and C under B, the order is B, C, A, so of two objects with the same name the one met
    // first in that order gets the trail.
    std::vector<engine::Transform*> pending(_Root.GetTransform().GetChildren().begin(),
                                            _Root.GetTransform().GetChildren().end());
    while (!_Name.empty() && !pending.empty()) {
        engine::Transform* current = pending.back();
        pending.pop_back();
        if (current->GetGameObject().GetName() == _Name) {
            return current->GetGameObject();
        }
        pending.insert(pending.end(), current->GetChildren().begin(), current->GetChildren().end());
    }
    return _Root;
}

void CheckPartNames(const engine::JsonReader& _Part, const CombatDamager_Bullet::AnimPart& _Values,
                    const std::vector<std::string>& _Children) {
    CheckChildName(_Part.Child("m_OverridenRotTr"), _Values.m_OverridenRotTrName, _Children);
    // Each entry is checked under its own index, so a bad third name is reported at element 2 of
    // the list.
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

DamagerTrailData DamagerTrailData::Read(const engine::JsonReader& _Reader) {
    DamagerTrailData data;
    // An empty name means the trail sits on the projectile's root, as TrailObject skips its search
    // for it.
    data.m_Object = _Reader.Optional<std::string>("m_Object", "");
    data.m_Color = _Reader.Required<glm::vec4>("m_Color", engine::ranges::c_Colour);
    // A trail narrows to nothing over its time: both above 0.
    data.m_Width = _Reader.Required<float>("m_Width", engine::ContentRange<float>{0.001f, 100.f});
    data.m_Time = _Reader.Required<float>("m_Time", engine::ranges::c_Duration);
    return data;
}

DamagerTemplateData DamagerTemplateData::Read(const engine::JsonReader& _Reader) {
    DamagerTemplateData data;
    data.m_Name = _Reader.AssetName();
    data.m_File = _Reader.File();
    const std::string kind = _Reader.Required<std::string>("m_Kind");
    // Read before the kind is looked at, because both kinds may have a mesh.
    data.m_Mesh = _Reader.Optional<engine::MeshModel>("m_Mesh", {});
    if (kind == "Clip") {
        data.m_Clip.m_ImpactTime = _Reader.Required<float>("m_ImpactTime", engine::ranges::c_Delay);
        data.m_Clip.m_EndTime = _Reader.Required<float>("m_EndTime", engine::ranges::c_Delay);
        // Equal times pass: an impact at 0.5 with an end at 0.5 is accepted, an end at 0.4 is not.
        if (data.m_Clip.m_EndTime < data.m_Clip.m_ImpactTime) {
            _Reader.Child("m_EndTime").Fail("an end time not before \"m_ImpactTime\"");
        }
        return data;
    }
    if (kind != "Bullet") {
        // Only a kind that is present but unknown is reported here; an absent one is left to the
        // required read above.
        if (_Reader.Has("m_Kind")) {
            _Reader.Child("m_Kind").Fail("\"Clip\" or \"Bullet\"");
        }
        return data;
    }
    data.m_IsBullet = true;
    data.m_HasRandomStartRange = _Reader.Optional("m_HasRandomStartRange", false);
    // The member's own initial value serves as the default, so an absent range stays at zero to
    // zero.
    data.m_RandomStartXRange = _Reader.Optional("m_RandomStartXRange", data.m_RandomStartXRange);
    data.m_RandomStartYRange = _Reader.Optional("m_RandomStartYRange", data.m_RandomStartYRange);
    data.m_OverrideHitTime = _Reader.Optional("m_OverrideHitTime", false);
    data.m_Children = _Reader.Optional("m_Children", std::vector<std::string>{});
    // Must come after both m_Mesh and m_Children are read, or valid references to them would be
    // refused below.
    const std::vector<std::string> named = NamedObjects(data);
    _Reader.ForEach("m_AnimParts", [&](const engine::JsonReader& _Part) {
        data.m_AnimParts.push_back(_Part.As<CombatDamager_Bullet::AnimPart>());
        CheckPartNames(_Part, data.m_AnimParts.back(), named);
    });
    data.m_Trails = _Reader.Optional("m_Trails", std::vector<DamagerTrailData>{});
    // The trails are read as a whole list first, then walked again by index to check each name
    // against the JSON element it came from.
    for (std::size_t index = 0; index < data.m_Trails.size(); ++index) {
        CheckChildName(_Reader.Child("m_Trails").Element(index).Child("m_Object"),
                       data.m_Trails[index].m_Object, named);
    }
    return data;
}

engine::Component& DamagerTemplateData::Build(engine::GameObject& _Root) const {
    // The shapes come first: the children below may be stood for by them, and the trails look them
    // up by name.
    m_Mesh.Build(_Root);
    if (!m_IsBullet) {
        auto& damager = _Root.AddComponent<CombatDamager>();
        damager.SetClip(m_Clip);
        return damager;
    }
    for (const std::string& child : m_Children) {
        // With children "Glow" and "Tip" and a top-level shape "Glow", only "Tip" is created here;
        // a second "Glow" would make lookups by name ambiguous.
        if (!IsTopLevelShape(m_Mesh, child)) {
            _Root.GetScene().CreateGameObject(child, &_Root.GetTransform());
        }
    }
    std::vector<engine::TrailRenderer*> trails;
    for (const DamagerTrailData& data : m_Trails) {
        // Two trails naming the same object each add a renderer of their own to it.
        auto& trail = TrailObject(_Root, data.m_Object).AddComponent<engine::TrailRenderer>();
        trail.SetColor(data.m_Color);
        trail.SetWidth(data.m_Width);
        trail.SetTime(data.m_Time);
        trails.push_back(&trail);
    }
    auto& bullet = _Root.AddComponent<CombatDamager_Bullet>();
    // The bullet gets pointers to the renderers just added, in the order of m_Trails, so it relies
    // on those components staying alive.
    bullet.SetTrails(trails);
    bullet.SetRandomStartRange(m_HasRandomStartRange, m_RandomStartXRange, m_RandomStartYRange);
    bullet.SetOverrideHitTime(m_OverrideHitTime);
    bullet.SetAnimParts(m_AnimParts);
    return bullet;
}

} // namespace game
