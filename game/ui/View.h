#pragma once

#include "engine/core/EngineContext.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/SingletonMB.h"

namespace game {

/// Base of every screen and popup: a single-instance panel that fades in and out through its canvas
/// group. A view is hidden, transparent, unpressable and switched off from its creation until it is
/// first shown, and switched off again when a fade-out ends, so a hidden view gets no input and runs no
/// per-frame code.
///
/// Fades run on real time, so they also play while the game is paused. A fade-in makes the panel
/// pressable at once; a fade-out makes it unpressable at once. A new transition does not stop one in
/// progress: both keep stepping, each applying the visibility asked for last, and the first one to end
/// settles the panel.
///
/// The three events are class-wide: one list per concrete view, kept across scene reloads.
template <class T>
class View : public SingletonMB<T> {
public:
    using StateEvent = engine::Event<>;

    using SingletonMB<T>::SingletonMB;

    /// Raised on every Hide of this view class, also when it was already hidden.
    static StateEvent& onHide() { return Events().hide; }
    /// Raised on every Show of this view class, also when it was already visible.
    static StateEvent& onShow() { return Events().show; }
    /// Raised when a fade of this view class ends.
    static StateEvent& onTransitionFinished() { return Events().transitionFinished; }

    /// Puts the view in its hidden state; run when the view is created.
    virtual void Init() {
        m_Visible = false;
        if (engine::CanvasGroup* group = Group()) {
            group->SetAlpha(0.f);
            group->SetInteractable(false);
            group->SetBlocksRaycasts(false);
        }
        this->GetGameObject().SetActive(false);
    }

    virtual void Show() {
        if (!m_Visible) {
            StartTransition(true);
        }
        onShow().Raise();
    }

    virtual void Hide() {
        if (m_Visible) {
            StartTransition(false);
        }
        onHide().Raise();
    }

    /// The visibility asked for last.
    bool IsVisible() const { return m_Visible; }

    float GetFadeInDuration() const { return m_FadeInDuration; }
    float GetFadeOutDuration() const { return m_FadeOutDuration; }
    void SetFadeDurations(float _In, float _Out) {
        m_FadeInDuration = _In;
        m_FadeOutDuration = _Out;
    }
    /// The group the view fades; one on the view's own object when none was given.
    engine::CanvasGroup* GetGroup() const { return m_Group.Get(); }
    void SetGroup(engine::CanvasGroup* _Group) { m_Group = engine::Ref<engine::CanvasGroup>(_Group); }

protected:
    /// The creation hook. Views that extend it call this first.
    void Awake() override { Init(); }

private:
    struct ViewEvents {
        StateEvent hide;
        StateEvent show;
        StateEvent transitionFinished;
    };

    static ViewEvents& Events() { return engine::CurrentContext().ClassWide<ViewEvents>(); }

    engine::CanvasGroup* Group() {
        if (!m_Group) {
            engine::GameObject& object = this->GetGameObject();
            engine::CanvasGroup* own = object.template GetComponent<engine::CanvasGroup>();
            m_Group = engine::Ref<engine::CanvasGroup>(
                own != nullptr ? own : &object.template AddComponent<engine::CanvasGroup>());
        }
        return m_Group.Get();
    }

    void StartTransition(bool _Visible) {
        m_Visible = _Visible;
        if (_Visible) {
            this->GetGameObject().SetActive(true);
        }
        if (engine::CanvasGroup* group = Group()) {
            group->SetInteractable(false);
            group->SetBlocksRaycasts(false);
        }
        this->StartSequence(Fade(_Visible ? m_FadeInDuration : m_FadeOutDuration));
    }

    /// The share of a fade that one frame of real time covers.
    static float FadeStep(float _Duration) {
        return _Duration > 0.f ? engine::CurrentContext().time.GetUnscaledDeltaTime() / _Duration : 1.f;
    }

    engine::Sequence Fade(float _Duration) {
        if (engine::CanvasGroup* group = Group(); group != nullptr && m_Visible) {
            group->SetInteractable(true);
            group->SetBlocksRaycasts(true);
        }
        float progress = 0.f;
        while (progress < 1.f) {
            progress += FadeStep(_Duration);
            if (engine::CanvasGroup* group = Group()) {
                group->SetAlpha(m_Visible ? progress : 1.f - progress);
            }
            co_await engine::NextFrame();
        }
        EndFade();
    }

    void EndFade() {
        if (engine::CanvasGroup* group = Group()) {
            group->SetAlpha(m_Visible ? 1.f : 0.f);
            if (!m_Visible) {
                group->SetInteractable(false);
                group->SetBlocksRaycasts(false);
            }
        }
        onTransitionFinished().Raise();
        if (!m_Visible) {
            this->GetGameObject().SetActive(false);
        }
    }

    float m_FadeInDuration = 0.3f;
    float m_FadeOutDuration = 0.3f;
    engine::Ref<engine::CanvasGroup> m_Group;
    bool m_Visible = false;
};

} // namespace game
