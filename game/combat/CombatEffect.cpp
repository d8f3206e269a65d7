/*
 * Start launches a sequence that waits out a positive lifetime, then destroys the object;
 * SetLifetime must come before Start.
 */
#include "game/combat/CombatEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

void CombatEffect::Start() {
    if (m_Lifetime > 0.f) {
        StartSequence(Expire());
    }
}

engine::Sequence CombatEffect::Expire() {
    co_await engine::WaitSeconds(m_Lifetime);
    GetScene().Destroy(GetGameObject());
}

} // namespace game
