#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

/// A one-shot burst of small particles flying out from its object: it starts playing when it is created,
/// ages with scaled time, and at the end of its lifetime destroys its game object (the burst is an
/// effect object of its own). Each particle's direction is fixed by its index, spread evenly over the
/// upper half of a sphere, so a burst looks the same on every run and draws nothing from the game's
/// random generator. The window draws each particle as a small cube that shrinks and fades.
class ParticleBurst : public Component {
public:
    explicit ParticleBurst(GameObject& _Owner) : Component(_Owner) {}

    const glm::vec4& GetColor() const { return m_Color; }
    void SetColor(const glm::vec4& _Color) { m_Color = _Color; }
    int GetCount() const { return m_Count; }
    void SetCount(int _Count) { m_Count = _Count < 0 ? 0 : _Count; }
    /// Speed a particle leaves the centre with, in world units per second.
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float _Speed) { m_Speed = _Speed; }
    /// Seconds of scaled time from the start of the burst to its end.
    float GetLifetime() const { return m_Lifetime; }
    void SetLifetime(float _Seconds) { m_Lifetime = _Seconds; }
    /// Downward pull on the particles, in world units per second squared.
    float GetGravity() const { return m_Gravity; }
    void SetGravity(float _Gravity) { m_Gravity = _Gravity; }
    /// Side of a particle's cube when it starts; it shrinks to nothing over the lifetime.
    float GetParticleSize() const { return m_ParticleSize; }
    void SetParticleSize(float _Size) { m_ParticleSize = _Size; }

    /// Scaled seconds since the burst started.
    float GetAge() const { return m_Age; }
    /// Share of the lifetime gone, from 0 to 1.
    float GetProgress() const;
    bool IsFinished() const { return m_Age >= m_Lifetime; }

    /// The unit direction particle _Index flies out along, in the object's local space.
    glm::vec3 ParticleDirection(int _Index) const;
    /// Where particle _Index is now, in world space.
    glm::vec3 ParticlePosition(int _Index) const;

protected:
    void Update() override;

private:
    glm::vec4 m_Color{1.f};
    int m_Count = 12;
    float m_Speed = 3.f;
    float m_Lifetime = 0.6f;
    float m_Gravity = 6.f;
    float m_ParticleSize = 0.15f;
    float m_Age = 0.f;
    bool m_DestroyAsked = false;
};

} // namespace engine
