#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

/// Controls a whole branch of an interface at once: its opacity, whether its elements can be pressed
/// and whether they catch pointer rays at all. Groups nest: alphas multiply, and one group that is not
/// interactable (or does not block rays) switches that off for everything below it.
class CanvasGroup : public Component {
public:
    explicit CanvasGroup(GameObject& _Owner) : Component(_Owner) {}

    float GetAlpha() const { return m_Alpha; }
    /// Clamped to 0..1.
    void SetAlpha(float _Alpha);
    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool _Interactable) { m_Interactable = _Interactable; }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool _Blocks) { m_BlocksRaycasts = _Blocks; }

    /// The product of the alphas of the enabled groups on the object and above it.
    static float EffectiveAlpha(const GameObject& _Object);
    /// False when an enabled group on the object or above it is not interactable.
    static bool AllowsInteraction(const GameObject& _Object);
    /// False when an enabled group on the object or above it does not block rays.
    static bool AllowsRaycasts(const GameObject& _Object);

protected:
    bool WantsFrameCalls() const override { return false; }

private:
    float m_Alpha = 1.f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
};

} // namespace engine
