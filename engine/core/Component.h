#pragma once

#include "engine/core/Object.h"
#include "engine/events/Subscription.h"
#include "engine/sequence/SequenceRunner.h"

#include <cstdint>
#include <memory>

namespace engine {

class ComponentClass;
class GameObject;
class Transform;
class Scene;

/// A piece of behaviour attached to a game object. The engine calls its steps in a fixed order:
/// Awake and OnEnable while it is created (or when its object first becomes active), Start before its
/// first Update, Update every frame, LateUpdate after every Update of the frame, OnDisable when it or its
/// object is switched off, and OnDestroy when it is destroyed at the end of a frame.
class Component : public Object {
public:
    explicit Component(GameObject& _Owner);
    ~Component() override;

    GameObject& GetGameObject() const { return m_Owner; }
    /// Its place in the scene's creation order: an earlier component has a smaller number.
    std::uint64_t GetCreationOrder() const { return m_Order; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool _Enabled);
    /// Enabled, and its object active with all its parents.
    bool IsActiveAndEnabled() const;
    /// Destroyed during this frame: lookups pass over it until it is gone.
    bool IsPendingDestroy() const { return m_PendingDestroy; }

    /// Runs a timed sequence owned by this component, at once until its first wait.
    SequenceId StartSequence(Sequence _Sequence);
    void StopSequence(SequenceId _Id);
    void StopAllSequences();
    /// The running sequences; the scene visits this component's sequences from now on.
    SequenceRunner& GetSequences();

    /// Destroys this component at the end of the frame.
    void DestroySelf();

    /// Joins the event until this component is destroyed: the subscription leaves right after
    /// OnDestroy, so the component never pairs a Leave with its Join. An event that is a member of a scene
    /// object is joined with that _Owner (see Subscription).
    template <class... Args>
    void Subscribe(Event<Args...>& _Event, const Callback<Args...>& _Callback) {
        GetExtras().subscriptions.emplace_back(_Event, _Callback);
    }
    template <class... Args>
    void Subscribe(Object& _Owner, Event<Args...>& _Event, const Callback<Args...>& _Callback) {
        GetExtras().subscriptions.emplace_back(_Owner, _Event, _Callback);
    }

    /// The application is about to quit cleanly (called on every component of the loaded scene).
    virtual void OnApplicationQuit() {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// The base steps do nothing; once one has run, the frame stops calling it for this class.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// False for components that never need per-frame calls, which the frame skips (they are still found
    /// by lookups).
    virtual bool WantsFrameCalls() const { return true; }

private:
    friend class Scene;
    friend class GameObject;

    /// What few components have: running sequences and joined events. Kept apart, so that what the frame
    /// loops read of every component lies in fewer cache lines.
    struct Extras {
        SequenceRunner sequences;
        Subscriptions subscriptions;
    };
    /// Made on the first need.
    Extras& GetExtras();

    static constexpr std::uint8_t c_InUpdaters = 1;
    static constexpr std::uint8_t c_InLateUpdaters = 2;
    static constexpr std::uint8_t c_InEveryStepList = c_InUpdaters | c_InLateUpdaters;

    /// Asks the scene to visit this component's sequences each frame.
    void WatchSequences();
    /// A sequence starting on a switched-off object is told to the scene (see Scene).
    void NoteIfSwitchedOff();
    /// Whether it has sequences running; false for a component that never started one.
    bool HasSequences() const { return m_Extras != nullptr && !m_Extras->sequences.IsEmpty(); }
    /// Leaves every joined event (the component is being destroyed).
    void LeaveEvents();

    // What the frame loops read of every component they visit comes first, together, right after the
    // object's own header.
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    /// OnEnable was called and OnDisable not since.
    bool m_Live = false;
    bool m_PendingDestroy = false;
    /// Which of the scene's frame step lists (c_InUpdaters, c_InLateUpdaters) hold it or have no business
    /// with it; a bit is cleared when the list drops it for being switched off (Scene::RunStep).
    std::uint8_t m_StepLists = c_InEveryStepList;
    /// In the scene's list of components whose sequences it visits.
    bool m_SequencesWatched = false;
    /// A copy of the object's active-in-hierarchy flag, kept by the object, so that the frame loops need
    /// not visit the object of every component.
    bool m_ObjectActive = true;
    /// What the scene knows of this component's class; set when it joins the scene.
    ComponentClass* m_Class = nullptr;
    GameObject& m_Owner;
    /// Place in the scene's creation order.
    std::uint64_t m_Order = 0;
    /// Made when the component first starts a sequence or joins an event: most components never do.
    std::unique_ptr<Extras> m_Extras;
};

} // namespace engine
