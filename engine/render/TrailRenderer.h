#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <deque>

namespace engine {

/// Leaves a fading ribbon behind its moving object: the world positions the object passed through during
/// the last `time` seconds of scaled time. It only records the points (after every Update, so it sees the
/// frame's final position); the window draws the ribbon, widest and most opaque at the object.
class TrailRenderer : public Component {
public:
    /// One recorded position and the scaled time it was reached.
    struct Point {
        glm::vec3 position;
        double time;
    };

    explicit TrailRenderer(GameObject& _Owner) : Component(_Owner) {}

    const glm::vec4& GetColor() const { return m_Color; }
    void SetColor(const glm::vec4& _Color) { m_Color = _Color; }
    /// Width of the ribbon at the object, in world units; it narrows to nothing at the oldest point.
    float GetWidth() const { return m_Width; }
    void SetWidth(float _Width) { m_Width = _Width < 0.f ? 0.f : _Width; }
    /// Seconds a point stays in the trail.
    float GetTime() const { return m_Time; }
    void SetTime(float _Seconds) { m_Time = _Seconds < 0.f ? 0.f : _Seconds; }

    /// The points of the trail, oldest first.
    const std::deque<Point>& GetPoints() const { return m_Points; }
    /// Forgets every point, so a teleported object starts a fresh trail.
    void Clear() { m_Points.clear(); }

    /// Share of the trail's life left to a point of that age: 1 when new, 0 when it is about to go.
    float LifeLeft(double _PointTime, double _Now) const;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    /// Drops the points older than the trail's time.
    void DropOldPoints(double _Now);

    glm::vec4 m_Color{1.f};
    float m_Width = 0.2f;
    float m_Time = 0.5f;
    std::deque<Point> m_Points;
};

} // namespace engine
