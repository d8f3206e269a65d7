/*
 * Computes each particle's place directly from its index and the burst's age, so no state is kept
 * per particle. Update only advances the age and requests the end.
 */
#include "engine/render/ParticleBurst.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float ParticleBurst::GetProgress() const {
    // Avoids dividing by zero; such a burst counts as complete.
    if (m_Lifetime <= 0.f) {
        return 1.f;
    }
    return std::clamp(m_Age / m_Lifetime, 0.f, 1.f);
}

glm::vec3 ParticleBurst::ParticleDirection(int _Index) const {
    // A golden-angle spiral over the upper hemisphere: even spread, no two particles alike.
    const float count = static_cast<float>(std::max(m_Count, 1));
    // Equal height steps cover equal areas of a sphere. With 12 particles the heights run from
    // about 0.958 down to 0.042.
    const float height = 1.f - (static_cast<float>(_Index) + 0.5f) / count;
    const float ring = std::sqrt(std::max(0.f, 1.f - height * height));
    const float angle = static_cast<float>(_Index) * std::numbers::pi_v<float> * (3.f - std::sqrt(5.f));
    return {ring * std::cos(angle), height, ring * std::sin(angle)};
}

glm::vec3 ParticleBurst::ParticlePosition(int _Index) const {
    const Transform& transform = GetTransform();
    const glm::vec3 direction = transform.GetRotation() * ParticleDirection(_Index);
    // Added after the rotation, so particles fall along world y however the object is turned.
    const glm::vec3 fall{0.f, -0.5f * m_Gravity * m_Age * m_Age, 0.f};
    return transform.GetPosition() + direction * (m_Speed * m_Age) + fall;
}

void ParticleBurst::Update() {
    m_Age += CurrentContext().time.GetDeltaTime();
    // The flag keeps a further Update from asking for destruction twice.
    if (IsFinished() && !m_DestroyAsked) {
        m_DestroyAsked = true;
        GetScene().Destroy(GetGameObject());
    }
}

} // namespace engine
