/*
 * Handles an item's attached state and its glide to a place in the row. MoveTo sets the moving
 * state and Glide clears it on arrival, so the two must stay in step.
 */
#include "game/grid/ChoiceItem.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/math/TimedProgress.h"
#include "game/core/Constants.h"
#include "game/grid/GridGPEntity.h"
#include "game/grid/GridGPNewSlot.h"

#include <algorithm>

namespace game {

void ChoiceItem::Awake() {
    m_Colliders = GatherColliders(GetGameObject());
}

void ChoiceItem::SetAttachedToBoard(bool _Attached) {
    m_AttachedToBoard = _Attached;
    GetTransform().SetLocalScale(glm::vec3(_Attached ? Constants::c_ChoiceItemScale : 1.f));
}

void ChoiceItem::MoveTo(const glm::vec3& _Pos, float _Duration, const engine::Curve& _Curve) {
    EnableAllColliders(m_Colliders, false);
    // A glide stopped halfway never reaches its closing lines, so it neither turns the colliders
    // on nor clears m_IsMoving. The new glide does both when it ends.
    StopAllSequences();
    m_IsMoving = true;
    StartSequence(Glide(_Pos, _Duration, _Curve));
}

ChoiceItem* FindChoiceItem(const GridGPEntity& _Entity) {
    return _Entity.GetGameObject().GetComponent<ChoiceItem>();
}

GridGPEntity* ChoiceItem::GetEntity() const {
    return GetGameObject().GetComponent<GridGPEntity>();
}

// The target and the curve are taken by value because the sequence runs on over later frames, when
// what MoveTo's references point to may be gone.
engine::Sequence ChoiceItem::Glide(glm::vec3 _Target, float _Duration, engine::Curve _Curve) {
    // Starting from the current position lets a replacing glide continue without a jump.
    const glm::vec3 from = GetTransform().GetPosition();
    float progress = 0.f;
    while (progress < 1.f) {
        // A glide of no duration arrives at once.
        progress = engine::AdvanceProgress(progress, engine::CurrentContext().time.GetUnscaledDeltaTime(),
                                           _Duration);
        const float weight = engine::ClampedWeight(_Curve, progress);
        GetTransform().SetPosition(from + (_Target - from) * weight);
        // This also waits after the final step, so the colliders come back one frame after the
        // item arrives.
        co_await engine::NextFrame{};
    }
    EnableAllColliders(m_Colliders, true);
    m_IsMoving = false;
}

} // namespace game
