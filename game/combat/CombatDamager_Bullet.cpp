/*
 * Flies a projectile through its list of segments and deals its hit on the way or at the end. Read
 * fills segments from JSON with object names only; SetAnimParts looks those names up among the
 * projectile's descendants, so the children must exist by then. Play then starts Flight, which
 * runs PlaySegment for one segment after another. Each frame PlaySegment refreshes the shared aim,
 * places the projectile and hands the frame's movement to Turn. m_LastOffset and m_Angle carry
 * over from segment to segment, and m_HasHit keeps the hit to a single one.
 */
#include "game/combat/CombatDamager_Bullet.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/CommonRanges.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/NamedChoices.h"
#include "game/combat/CombatUnit.h"
#include "game/combat/Orientation.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {

/// Directions shorter than this count as no direction.
constexpr float c_MinDirectionLength = 0.00001f;
/// A frame's movement must be longer than 0.1 (squared: 0.01) to turn the projectile.
constexpr float c_MinTurnMovementSquared = 0.01f;
/// The duration of a segment whose duration mode is not known.
constexpr float c_FallbackDuration = 0.5f;

float Clamp01(float _Value) {
    return std::clamp(_Value, 0.f, 1.f);
}

// With both bounds equal the draw is a constant, so an authored pair such as (0.5, 0.5) gives a
// fixed value.
float Draw(const glm::vec2& _Range) {
    return engine::CurrentContext().random.Range(_Range.x, _Range.y);
}

glm::vec3 RandomOffset(const glm::vec3& _A, const glm::vec3& _B, const glm::vec2& _XRange,
                       const glm::vec2& _YRange) {
    const glm::vec3 diff = _B - _A;
    const float length = glm::length(diff);
    // Guards the division: when A and B coincide the direction is zero, so the sideways part
    // vanishes and only the upward one remains.
    const glm::vec3 direction = length > c_MinDirectionLength ? diff / length : glm::vec3(0.f);
    // The cross product is not normalized, so the sideways part shrinks as the flight steepens: at
    // 60 degrees above the ground a draw of 2 moves the projectile by 1, and straight up by 0.
    const glm::vec3 side = glm::cross(direction, c_WorldUp);
    // Drawn in separate statements so that the two random values are taken in a fixed order;
    // within one expression C++ leaves the order open.
    const float sideways = Draw(_XRange);
    const float upwards = Draw(_YRange);
    return side * sideways + c_WorldUp * upwards;
}

/// Reads a mode written as its name in the table or as its number (its place in the table); anything
/// else is recorded.
template <class Enum, std::size_t N>
Enum ReadMode(const engine::JsonReader& _Reader, std::string_view _Field,
              const engine::NamedChoices<Enum, N>& _Modes, Enum _Fallback) {
    // An absent field is no error: the fallback is returned and nothing is recorded.
    if (!_Reader.Has(_Field)) {
        return _Fallback;
    }
    const engine::JsonReader field = _Reader.Child(_Field);
    const nlohmann::json* value = field.Value();
    if (value != nullptr && value->is_number_integer()) {
        // The number is used as an index, so the entries must stand in the order of the enum
        // values: for m_RotMode, 3 gives FROM_TO_ANGLE, while 4 is outside the table and goes on
        // to Fail below.
        const int number = value->get<int>();
        if (number >= 0 && number < static_cast<int>(N)) {
            return _Modes[static_cast<std::size_t>(number)].value;
        }
    } else if (value != nullptr && value->is_string()) {
        if (const engine::NamedChoice<Enum>* mode = engine::FindChoice(_Modes, value->get<std::string>())) {
            return mode->value;
        }
    }
    field.Fail(engine::OneOf(_Modes) + " (or its number)");
    return _Fallback;
}

/// A bullet's spin in degrees per second, either way: a few dozen turns a second at most.
constexpr engine::ContentRange<float> c_RotationSpeed{-36000.f, 36000.f};

using Bullet = CombatDamager_Bullet;

/// The bullet modes by name, in the order of their numbers.
constexpr engine::NamedChoices<Bullet::RotationMode, 4> c_RotationModes{{
    {"FOLLOW_DIR", Bullet::RotationMode::FOLLOW_DIR},
    {"SELF_ROT", Bullet::RotationMode::SELF_ROT},
    {"NONE", Bullet::RotationMode::NONE},
    {"FROM_TO_ANGLE", Bullet::RotationMode::FROM_TO_ANGLE},
}};
constexpr engine::NamedChoices<Bullet::DurationMode, 2> c_DurationModes{{
    {"DISTANCE_FACTOR", Bullet::DurationMode::DISTANCE_FACTOR},
    {"ABSOLUTE_DURATION", Bullet::DurationMode::ABSOLUTE_DURATION},
}};
constexpr engine::NamedChoices<Bullet::HeightMode, 2> c_HeightModes{{
    {"DISTANCE_FACTOR", Bullet::HeightMode::DISTANCE_FACTOR},
    {"ABSOLUTE_HEIGHT", Bullet::HeightMode::ABSOLUTE_HEIGHT},
}};

} // namespace

// Starts from a default segment and passes its values as fallbacks, so the defaults in the struct
// are also the defaults of the content. m_DurationRange is the one field that has to be authored.
CombatDamager_Bullet::AnimPart CombatDamager_Bullet::AnimPart::Read(const engine::JsonReader& _Reader) {
    AnimPart part;
    part.m_NormalizedPosRange =
        _Reader.Optional("m_NormalizedPosRange", part.m_NormalizedPosRange, engine::ranges::c_Fraction);
    part.m_PosCurve = _Reader.Optional("m_PosCurve", part.m_PosCurve);
    part.m_DurationMode = ReadMode(_Reader, "m_DurationMode", c_DurationModes, part.m_DurationMode);
    // Either seconds or seconds per unit of distance; 0 is allowed, a segment without duration being over
    // after its first frame.
    part.m_DurationRange = _Reader.Required<glm::vec2>("m_DurationRange", engine::ranges::c_Delay);
    part.m_HasRandomTargetRange = _Reader.Optional("m_HasRandomTargetRange", false);
    part.m_RandomTargetXRange =
        _Reader.Optional("m_RandomTargetXRange", part.m_RandomTargetXRange, engine::ranges::c_Position);
    part.m_RandomTargetYRange =
        _Reader.Optional("m_RandomTargetYRange", part.m_RandomTargetYRange, engine::ranges::c_Position);
    part.m_RandomTargetZRange =
        _Reader.Optional("m_RandomTargetZRange", part.m_RandomTargetZRange, engine::ranges::c_Position);
    part.m_HasHeight = _Reader.Optional("m_HasHeight", false);
    part.m_HeightMode = ReadMode(_Reader, "m_HeightMode", c_HeightModes, part.m_HeightMode);
    part.m_StartHeightRange =
        _Reader.Optional("m_StartHeightRange", part.m_StartHeightRange, engine::ranges::c_Position);
    part.m_EndHeightRange =
        _Reader.Optional("m_EndHeightRange", part.m_EndHeightRange, engine::ranges::c_Position);
    part.m_HeightCurve = _Reader.Optional("m_HeightCurve", part.m_HeightCurve);
    part.m_OverridenRotTrName = _Reader.Optional<std::string>("m_OverridenRotTr", "");
    part.m_RotMode = ReadMode(_Reader, "m_RotMode", c_RotationModes, part.m_RotMode);
    part.m_HasDirLerpFactor = _Reader.Optional("m_HasDirLerpFactor", false);
    // How fast the direction turns towards the flight's, per second.
    part.m_DirLerpFactor = _Reader.Optional("m_DirLerpFactor", 0.f, engine::ContentRange<float>{0.f, 1000.f});
    // Degrees per second either way.
    part.m_StartRotSpeed = _Reader.Optional("m_StartRotSpeed", 0.f, c_RotationSpeed);
    part.m_EndRotSpeed = _Reader.Optional("m_EndRotSpeed", 0.f, c_RotationSpeed);
    part.m_RotSpeedCurve = _Reader.Optional("m_RotSpeedCurve", part.m_RotSpeedCurve);
    part.m_ObjectsToEnableNames = _Reader.Optional("m_ObjectsToEnable", std::vector<std::string>{});
    part.m_ObjectsToDisableNames = _Reader.Optional("m_ObjectsToDisable", std::vector<std::string>{});
    part.m_HitOnStart = _Reader.Optional("m_HitOnStart", false);
    part.m_HitOnEnd = _Reader.Optional("m_HitOnEnd", false);
    return part;
}

// Flight reads these values once, at its beginning, so they have to be set before Play.
void CombatDamager_Bullet::SetRandomStartRange(bool _Has, const glm::vec2& _XRange,
                                               const glm::vec2& _YRange) {
    m_HasRandomStartRange = _Has;
    m_RandomStartXRange = _XRange;
    m_RandomStartYRange = _YRange;
}

void CombatDamager_Bullet::SetTrails(const std::vector<engine::TrailRenderer*>& _Trails) {
    m_Trails.assign(_Trails.begin(), _Trails.end());
}

// A rotation object whose name has no match leaves the reference empty, and Turn then rotates the
// projectile itself; unmatched names to enable or disable are left out. Found objects are
// appended, so the segments should come in with both object lists still empty.
void CombatDamager_Bullet::SetAnimParts(std::vector<AnimPart> _Parts) {
    m_AnimParts = std::move(_Parts);
    for (AnimPart& part : m_AnimParts) {
        if (!part.m_OverridenRotTrName.empty()) {
            part.m_OverridenRotTr = FindDescendant(part.m_OverridenRotTrName);
        }
        for (const std::string& name : part.m_ObjectsToEnableNames) {
            if (engine::Transform* found = FindDescendant(name)) {
                part.m_ObjectsToEnable.emplace_back(&found->GetGameObject());
            }
        }
        for (const std::string& name : part.m_ObjectsToDisableNames) {
            if (engine::Transform* found = FindDescendant(name)) {
                part.m_ObjectsToDisable.emplace_back(&found->GetGameObject());
            }
        }
    }
}

// Walks the tree depth first with its own stack and never tests the projectile itself. The stack
// is popped from the back, so of two children with the same name the later one is found first, and
// a child's whole subtree is searched before its earlier siblings.
engine::Transform* CombatDamager_Bullet::FindDescendant(const std::string& _Name) const {
    std::vector<engine::Transform*> pending(GetTransform().GetChildren().begin(),
                                            GetTransform().GetChildren().end());
    while (!pending.empty()) {
        engine::Transform* current = pending.back();
        pending.pop_back();
        if (current->GetGameObject().GetName() == _Name) {
            return current;
        }
        pending.insert(pending.end(), current->GetChildren().begin(), current->GetChildren().end());
    }
    return nullptr;
}

glm::vec3 CombatDamager_Bullet::GetStartOffset(const glm::vec3& _A, const glm::vec3& _B) const {
    return RandomOffset(_A, _B, m_RandomStartXRange, m_RandomStartYRange);
}

glm::vec3 CombatDamager_Bullet::GetTargetOffset(const AnimPart& _Part, const glm::vec3& _A,
                                                const glm::vec3& _B) {
    return RandomOffset(_A, _B, _Part.m_RandomTargetXRange, _Part.m_RandomTargetYRange);
}

// By distance, 10 units and a draw of 0.05 give 0.5 seconds; with an absolute duration the same
// draw means 0.05 seconds at any distance.
float CombatDamager_Bullet::GetDuration(const AnimPart& _Part, const glm::vec3& _A, const glm::vec3& _B) {
    switch (_Part.m_DurationMode) {
    case DurationMode::DISTANCE_FACTOR:
        return GetPosDistance(_A, _B) * Draw(_Part.m_DurationRange);
    case DurationMode::ABSOLUTE_DURATION:
        return Draw(_Part.m_DurationRange);
    }
    return c_FallbackDuration;
}

// Each end gets its own draw. By distance, 10 units with draws of 0 and 0.2 give heights (0, 2),
// so a longer shot rises higher.
glm::vec2 CombatDamager_Bullet::GetHeightRange(const AnimPart& _Part, const glm::vec3& _A,
                                               const glm::vec3& _B) {
    if (!_Part.m_HasHeight) {
        return {0.f, 0.f};
    }
    switch (_Part.m_HeightMode) {
    case HeightMode::DISTANCE_FACTOR: {
        const float distance = GetPosDistance(_A, _B);
        const float start = distance * Draw(_Part.m_StartHeightRange);
        const float end = distance * Draw(_Part.m_EndHeightRange);
        return {start, end};
    }
    case HeightMode::ABSOLUTE_HEIGHT: {
        const float start = Draw(_Part.m_StartHeightRange);
        const float end = Draw(_Part.m_EndHeightRange);
        return {start, end};
    }
    }
    return {0.f, 0.f};
}

void CombatDamager_Bullet::Play(CombatUnit* _From, CombatUnit* _To, std::unique_ptr<AttackData> _AttackData) {
    // The base call keeps the attack data, without which MakeDamage does nothing. m_To is set
    // before the sequence starts because Flight takes its first aim from it.
    CombatDamager::Play(_From, _To, std::move(_AttackData));
    m_To = _To;
    StartSequence(Flight());
}

// When the target is gone or dead, m_Aim is left alone, so the projectile flies on to the last
// known point.
void CombatDamager_Bullet::RefreshAim(const glm::vec3& _FromPos) {
    if (const CombatUnit* target = m_To.Get(); target != nullptr && target->IsAlive()) {
        m_Aim = target->GetTarget(_FromPos);
    }
}

void CombatDamager_Bullet::HitNow() {
    // Raised before the damage is dealt, so code that runs in response and asks HasHit already
    // gets true.
    m_HasHit = true;
    MakeDamage(GetTransform().GetPosition());
}

engine::Sequence CombatDamager_Bullet::Flight() {
    const glm::vec3 start = GetTransform().GetPosition();
    // Unlike RefreshAim, the first aim does not ask whether the target lives, so even a dead one
    // gives a point to fly to. Without a target the aim is the start point, and the first
    // segment's distance-based duration and heights come out as 0.
    if (const CombatUnit* target = m_To.Get()) {
        m_Aim = target->GetTarget(start);
    } else {
        m_Aim = start;
    }
    m_LastOffset = m_HasRandomStartRange ? GetStartOffset(start, m_Aim) : glm::vec3(0.f);
    // The loop and PlaySegment hold references into m_AnimParts across frames, so SetAnimParts
    // must not be called during the flight.
    for (const AnimPart& part : m_AnimParts) {
        // With the hit time overridden the first flagged moment wins: if one segment has
        // m_HitOnEnd and the next m_HitOnStart, only the former hits.
        if (!m_HasHit && m_OverrideHitTime && part.m_HitOnStart) {
            HitNow();
        }
        RefreshAim(GetTransform().GetPosition());
        co_await PlaySegment(part);
        if (!m_HasHit && m_OverrideHitTime && part.m_HitOnEnd) {
            HitNow();
        }
    }
    // Without the override the segment flags are ignored and the hit lands here; with no segments
    // that is at once, at the start position.
    if (!m_HasHit && !m_OverrideHitTime) {
        HitNow();
    }
    for (const engine::Ref<engine::TrailRenderer>& trail : m_Trails) {
        if (engine::TrailRenderer* alive = trail.Get()) {
            alive->Clear();
        }
    }
    // Destroys the object, so it has to come after the hit and the trails, which both still need
    // it.
    Stop();
}

engine::Sequence CombatDamager_Bullet::PlaySegment(const AnimPart& _Part) {
    // Disabling comes first, so an object named in both lists ends up active. The references are
    // tested because an object may have been destroyed since the names were resolved.
    for (const engine::Ref<engine::GameObject>& object : _Part.m_ObjectsToDisable) {
        if (object) {
            object->SetActive(false);
        }
    }
    for (const engine::Ref<engine::GameObject>& object : _Part.m_ObjectsToEnable) {
        if (object) {
            object->SetActive(true);
        }
    }
    engine::Transform& transform = GetTransform();
    const glm::vec3 from = transform.GetPosition();
    RefreshAim(from);
    const glm::vec3 offset =
        _Part.m_HasRandomTargetRange ? GetTargetOffset(_Part, from, m_Aim) : glm::vec3(0.f);
    // Offset, duration and heights are drawn once per segment, while the aim goes on moving: a
    // target that runs away is chased over a longer way in the same time.
    const float duration = GetDuration(_Part, from, m_Aim);
    const glm::vec2 heights = GetHeightRange(_Part, from, m_Aim);
    // Counts the segment's share, not seconds: with a duration of 0.5 and frames of 0.02 seconds
    // each frame adds 0.04, which makes about 25 frames.
    float time = 0.f;
    const engine::Time& clock = engine::CurrentContext().time;
    while (true) {
        const float progress = Clamp01(_Part.m_PosCurve.Evaluate(time));
        RefreshAim(transform.GetPosition());
        const float deltaTime = clock.GetDeltaTime();
        // A segment without duration is over after its first frame (and never divides by zero).
        time += duration > 0.f ? deltaTime / duration : 1.f;
        const glm::vec3 before = transform.GetPosition();
        // With a range of (0, 0.5), progress 0.5 gives 0.25: a quarter of the way from the
        // segment's start to the aim.
        const float along = _Part.m_NormalizedPosRange.x +
                            (_Part.m_NormalizedPosRange.y - _Part.m_NormalizedPosRange.x) * progress;
        // Measured from the fixed segment start to the current aim, not from the last position, so
        // a moving target swings the whole line and frame errors do not add up.
        glm::vec3 position = from + (m_Aim - from) * along;
        if (_Part.m_HasHeight) {
            position += c_WorldUp *
                        (heights.x + (heights.y - heights.x) * Clamp01(_Part.m_HeightCurve.Evaluate(time)));
        }
        // Blends the offset over the segment: from 2 to 0, a time of 0.25 gives 1.5. The clamp
        // matters in the last frame, where time can pass 1.
        position += m_LastOffset + (offset - m_LastOffset) * Clamp01(time);
        transform.SetPosition(position);
        Turn(_Part, position - before, deltaTime, time);
        co_await engine::NextFrame();
        // Tested only after the wait, so the last position stands for a frame before the next
        // segment or the final hit.
        if (time >= 1.f) {
            m_LastOffset = offset;
            co_return;
        }
    }
}

void CombatDamager_Bullet::Turn(const AnimPart& _Part, const glm::vec3& _Movement, float _DeltaTime,
                                float _Time) {
    engine::Transform* rotated = _Part.m_OverridenRotTr.Get();
    if (rotated == nullptr) {
        rotated = &GetTransform();
    }
    switch (_Part.m_RotMode) {
    case RotationMode::FOLLOW_DIR: {
        const bool moved = glm::dot(_Movement, _Movement) > c_MinTurnMovementSquared;
        const glm::quat look = moved ? LookRotation(_Movement) : glm::identity<glm::quat>();
        // The clamp keeps a long frame from turning past the flight direction: a factor of 10 and
        // a frame of 0.02 seconds turn a fifth of the way, and from 0.1 seconds on the turn is
        // complete.
        if (_Part.m_HasDirLerpFactor) {
            rotated->SetRotation(
                glm::slerp(rotated->GetRotation(), look, Clamp01(_Part.m_DirLerpFactor * _DeltaTime)));
        } else {
            rotated->SetRotation(look);
        }
        break;
    }
    case RotationMode::SELF_ROT: {
        // The vertical part is dropped so that an arc does not tilt the facing; the spin alone
        // turns the object about its X axis.
        const glm::vec3 flat(_Movement.x, 0.f, _Movement.z);
        const glm::quat look =
            glm::dot(flat, flat) > c_MinTurnMovementSquared ? LookRotation(flat) : glm::identity<glm::quat>();
        // The speed is summed up frame by frame: from 0 to 360 degrees per second, a curve value
        // of 0.5 gives 180, and a frame of 0.02 seconds adds 3.6 degrees.
        m_Angle += _DeltaTime * (_Part.m_StartRotSpeed + (_Part.m_EndRotSpeed - _Part.m_StartRotSpeed) *
                                                             Clamp01(_Part.m_RotSpeedCurve.Evaluate(_Time)));
        // The order matters: the spin is applied first, about the object's own X axis, and the
        // result is then turned to the facing.
        rotated->SetRotation(look * glm::angleAxis(glm::radians(m_Angle), glm::vec3(1.f, 0.f, 0.f)));
        break;
    }
    case RotationMode::FROM_TO_ANGLE: {
        // Here the two speed fields are angles, set directly and independent of m_Angle: from 0 to
        // 90, a curve value of 0.5 gives 45 degrees.
        const float angle = _Part.m_StartRotSpeed + (_Part.m_EndRotSpeed - _Part.m_StartRotSpeed) *
                                                        Clamp01(_Part.m_RotSpeedCurve.Evaluate(_Time));
        rotated->SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(1.f, 0.f, 0.f)));
        break;
    }
    case RotationMode::NONE:
        break;
    }
}

} // namespace game
