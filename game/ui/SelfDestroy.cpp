/*
 * Compares the clock with the time stored in Awake on every update, so SetDelay also takes effect
 * during a running wait.
 */
#include "game/ui/SelfDestroy.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"

namespace game {

void SelfDestroy::Awake() {
    m_Time = engine::CurrentContext().time.GetTime();
}

void SelfDestroy::Update() {
    if (engine::CurrentContext().time.GetTime() - m_Time > m_Delay) {
        GetScene().Destroy(GetGameObject());
    }
}

} // namespace game
