/*
 * Numbers each object from the current context and clears its shared liveness flag, if one was
 * made, on destruction.
 */
#include "engine/core/Object.h"

#include "engine/core/EngineContext.h"

namespace engine {

Object::Object() : m_InstanceId(CurrentContext().NextInstanceId()) {}

Object::~Object() {
    m_Liveness.MarkDead();
}

LivenessHandle Object::LivenessToken() const {
    if (m_Liveness.IsEmpty()) {
        m_Liveness = CurrentContext().liveness.Acquire();
        // Acquire returns a flag that reads alive, so one first requested after MarkDestroyed is
        // cleared here.
        if (!m_Alive) {
            m_Liveness.MarkDead();
        }
    }
    return m_Liveness;
}

void Object::MarkDestroyed() {
    m_Alive = false;
    m_Liveness.MarkDead();
}

} // namespace engine
