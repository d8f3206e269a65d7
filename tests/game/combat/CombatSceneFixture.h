#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/combat/CombatManager.h"
#include "game/combat/CombatUnit.h"
#include "game/core/Constants.h"
#include "game/stats/StatName.h"
#include "game/ui/TextUIFeedback.h"
#include "game/ui/UIFeedbacksView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {

/// A component standing for a visual effect built from a template.
class EffectMarker : public engine::Component {
public:
    using engine::Component::Component;
};

/// A headless scene with a combat registry and the floating texts view, and helpers to add units.
/// Effect templates "SlowFX", "BurnFX" and "HealFX" build an EffectMarker.
class CombatSceneTest : public ::testing::Test {
protected:
    CombatSceneTest() {
        engine::EngineContext& context = m_Engine.Context();
        for (const char* effect : {"SlowFX", "BurnFX", "HealFX"}) {
            context.templates.Register(effect, [](engine::GameObject& _Root) -> engine::Component& {
                return _Root.AddComponent<EffectMarker>();
            });
        }
        context.scenes.Register("Combat", [](engine::Scene& _Scene) {
            _Scene.CreateGameObject("CombatManager").AddComponent<CombatManager>();
            _Scene.CreateGameObject("UIFeedbacksView").AddComponent<UIFeedbacksView>();
        });
        context.LoadSceneNow("Combat");
    }

    engine::Scene& Scene() { return *m_Engine.GetScene(); }
    CombatManager& Manager() { return *CombatManager::Instance(); }

    /// A unit of that class at the position; playing for team _TeamId against the other team when asked.
    template <class T = CombatUnit>
    T& AddUnit(const glm::vec3& _Position, int _TeamId = 1, float _TotalLife = 100.f, bool _Play = true) {
        engine::GameObject& object = Scene().CreateGameObject("Unit");
        object.GetTransform().SetPosition(_Position);
        T& unit = object.AddComponent<T>();
        unit.ApplyStatModifier(Stats::c_TotalLife, _TotalLife, ModifierType::OVERRIDE);
        if (_Play) {
            unit.Play(_TeamId, 1 - _TeamId, {}, {});
        } else {
            unit.ApplyStatModifier(Stats::c_AllyTeamIndex, static_cast<float>(_TeamId),
                                   ModifierType::OVERRIDE);
        }
        return unit;
    }

    std::vector<TextUIFeedback*> Texts() const {
        return m_Engine.GetScene()->FindObjectsOfType<TextUIFeedback>();
    }
    int EffectCount() const {
        return static_cast<int>(m_Engine.GetScene()->FindObjectsOfType<EffectMarker>().size());
    }

    engine::Engine m_Engine;
};

} // namespace game
