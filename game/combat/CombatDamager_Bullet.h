#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "game/combat/CombatDamager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class JsonReader;
class TrailRenderer;
class Transform;
} // namespace engine

namespace game {

/// A projectile. Its flight is a chain of authored segments, each carrying it from where it is towards
/// its target (homing while the target lives) along a curve, with optional random sideways and upward
/// offsets, an arc, and one of four ways of turning. The carried hit lands at the projectile's position
/// at the end of the flight, or at the start or end of a flagged segment.
class CombatDamager_Bullet : public CombatDamager {
public:
    enum class RotationMode : std::int32_t { FOLLOW_DIR = 0, SELF_ROT = 1, NONE = 2, FROM_TO_ANGLE = 3 };
    enum class DurationMode : std::int32_t { DISTANCE_FACTOR = 0, ABSOLUTE_DURATION = 1 };
    enum class HeightMode : std::int32_t { DISTANCE_FACTOR = 0, ABSOLUTE_HEIGHT = 1 };

    /// One flight segment, authored on the projectile's template. Ranges are (min, max) pairs drawn
    /// uniformly with both ends included.
    struct AnimPart {
        /// The part of the way covered: 0 is the segment's start point, 1 the target.
        glm::vec2 m_NormalizedPosRange{0.f, 1.f};
        /// Progress along that range by the segment's time (0 to 1), clamped to [0, 1].
        engine::Curve m_PosCurve = engine::Curve::Linear();
        DurationMode m_DurationMode = DurationMode::ABSOLUTE_DURATION;
        /// Seconds, or seconds per unit of distance.
        glm::vec2 m_DurationRange{0.5f, 0.5f};
        bool m_HasRandomTargetRange = false;
        glm::vec2 m_RandomTargetXRange{0.f, 0.f};
        glm::vec2 m_RandomTargetYRange{0.f, 0.f};
        /// Authored but not read by the flight.
        glm::vec2 m_RandomTargetZRange{0.f, 0.f};
        bool m_HasHeight = false;
        HeightMode m_HeightMode = HeightMode::ABSOLUTE_HEIGHT;
        glm::vec2 m_StartHeightRange{0.f, 0.f};
        glm::vec2 m_EndHeightRange{0.f, 0.f};
        /// Blend from the start height to the end height over the segment's time, clamped to [0, 1].
        engine::Curve m_HeightCurve = engine::Curve::Linear();
        /// The object turned by the rotation mode; the projectile itself when empty.
        engine::Ref<engine::Transform> m_OverridenRotTr;
        RotationMode m_RotMode = RotationMode::FOLLOW_DIR;
        bool m_HasDirLerpFactor = false;
        /// Smoothing rate of FOLLOW_DIR, per second.
        float m_DirLerpFactor = 0.f;
        /// Degrees per second (SELF_ROT) or degrees (FROM_TO_ANGLE).
        float m_StartRotSpeed = 0.f;
        float m_EndRotSpeed = 0.f;
        engine::Curve m_RotSpeedCurve = engine::Curve::Linear();
        std::vector<engine::Ref<engine::GameObject>> m_ObjectsToEnable;
        std::vector<engine::Ref<engine::GameObject>> m_ObjectsToDisable;
        bool m_HitOnStart = false;
        bool m_HitOnEnd = false;

        /// Names of the template's child objects the scene-object fields stand for, resolved when the
        /// projectile is built (ResolveObjects).
        std::string m_OverridenRotTrName;
        std::vector<std::string> m_ObjectsToEnableNames;
        std::vector<std::string> m_ObjectsToDisableNames;

        /// Reads an authored segment; modes are numbers or names, curves as content curves.
        static AnimPart Read(const engine::JsonReader& _Reader);
    };

    using CombatDamager::CombatDamager;

    /// Keeps the attack data and starts the flight towards _To.
    void Play(CombatUnit* _From, CombatUnit* _To, std::unique_ptr<AttackData> _AttackData) override;

    // Geometry between two points A and B.
    static glm::vec3 GetPosDiff(const glm::vec3& _A, const glm::vec3& _B) { return _B - _A; }
    static float GetPosDistance(const glm::vec3& _A, const glm::vec3& _B) { return glm::length(_B - _A); }
    static glm::vec3 GetPosFromNormalizedPos(float _Normalized, const glm::vec3& _A, const glm::vec3& _B) {
        return _A + (_B - _A) * _Normalized;
    }
    /// A random offset across the way from A to B: sideways (to the left of the flight) by a draw of the
    /// start X range, then upwards by a draw of the start Y range.
    glm::vec3 GetStartOffset(const glm::vec3& _A, const glm::vec3& _B) const;
    /// The same with the segment's target ranges.
    static glm::vec3 GetTargetOffset(const AnimPart& _Part, const glm::vec3& _A, const glm::vec3& _B);
    /// The segment's duration in seconds; 0.5 for a duration mode it does not know.
    static float GetDuration(const AnimPart& _Part, const glm::vec3& _A, const glm::vec3& _B);
    /// The segment's start and end heights; (0, 0) without an arc or for an unknown mode.
    static glm::vec2 GetHeightRange(const AnimPart& _Part, const glm::vec3& _A, const glm::vec3& _B);

    // Authored values.
    void SetRandomStartRange(bool _Has, const glm::vec2& _XRange, const glm::vec2& _YRange);
    void SetOverrideHitTime(bool _Override) { m_OverrideHitTime = _Override; }
    /// The trails the projectile leaves; they are cleared when the flight ends.
    void SetTrails(const std::vector<engine::TrailRenderer*>& _Trails);
    const std::vector<engine::Ref<engine::TrailRenderer>>& GetTrails() const { return m_Trails; }
    /// Takes the segments and resolves their object names among the projectile's descendants.
    void SetAnimParts(std::vector<AnimPart> _Parts);
    const std::vector<AnimPart>& GetAnimParts() const { return m_AnimParts; }

    const glm::vec3& GetLastOffset() const { return m_LastOffset; }
    float GetAngle() const { return m_Angle; }
    /// The point the projectile flies to; kept where the target was last seen once it is gone.
    const glm::vec3& GetAim() const { return m_Aim; }
    /// The hit was dealt (or, with the hit time overridden and no segment flagged, never will be).
    bool HasHit() const { return m_HasHit; }

private:
    engine::Sequence Flight();
    engine::Sequence PlaySegment(const AnimPart& _Part);
    /// Deals the carried hit at the projectile's position.
    void HitNow();
    /// Refreshes the aim from _FromPos while the target still exists and lives.
    void RefreshAim(const glm::vec3& _FromPos);
    /// Turns the segment's rotated object after a frame that moved the projectile by _Movement.
    void Turn(const AnimPart& _Part, const glm::vec3& _Movement, float _DeltaTime, float _Time);
    engine::Transform* FindDescendant(const std::string& _Name) const;

    std::vector<engine::Ref<engine::TrailRenderer>> m_Trails;
    bool m_HasRandomStartRange = false;
    glm::vec2 m_RandomStartXRange{0.f, 0.f};
    glm::vec2 m_RandomStartYRange{0.f, 0.f};
    bool m_OverrideHitTime = false;
    std::vector<AnimPart> m_AnimParts;
    glm::vec3 m_LastOffset{0.f};
    float m_Angle = 0.f;

    engine::Ref<CombatUnit> m_To;
    glm::vec3 m_Aim{0.f};
    bool m_HasHit = false;
};

} // namespace game
