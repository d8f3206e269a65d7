#include "engine/core/Object.h"

#include "engine/core/EngineContext.h"

namespace engine {

Object::Object() : m_InstanceId(CurrentContext().NextInstanceId()) {}

Object::~Object() {
    if (m_Liveness != nullptr) {
        m_Liveness->alive = false;
    }
}

const std::shared_ptr<Liveness>& Object::LivenessToken() const {
    if (m_Liveness == nullptr) {
        m_Liveness = std::make_shared<Liveness>(Liveness{m_Alive});
    }
    return m_Liveness;
}

void Object::MarkDestroyed() {
    m_Alive = false;
    if (m_Liveness != nullptr) {
        m_Liveness->alive = false;
    }
}

} // namespace engine
