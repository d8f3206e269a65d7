#include "engine/core/Object.h"

#include "engine/core/EngineContext.h"

namespace engine {

Object::Object()
    : m_InstanceId(CurrentContext().NextInstanceId()), m_Liveness(std::make_shared<Liveness>()) {}

Object::~Object() {
    m_Liveness->alive = false;
}

} // namespace engine
