#pragma once

#include "engine/core/Object.h"
#include "engine/events/Subscription.h"
#include "engine/sequence/SequenceRunner.h"

namespace engine {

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
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool _Enabled);
    /// Enabled, and its object active with all its parents.
    bool IsActiveAndEnabled() const;

    /// Runs a timed sequence owned by this component, at once until its first wait.
    SequenceId StartSequence(Sequence _Sequence);
    void StopSequence(SequenceId _Id);
    void StopAllSequences();
    SequenceRunner& GetSequences() { return m_Sequences; }

    /// Destroys this component at the end of the frame.
    void DestroySelf();

    /// Joins the event until this component is destroyed: the subscription leaves right after
    /// OnDestroy, so the component never pairs a Leave with its Join. An event that is a member of a scene
    /// object is joined with that _Owner (see Subscription).
    template <class... Args>
    void Subscribe(Event<Args...>& _Event, const Callback<Args...>& _Callback) {
        m_Subscriptions.emplace_back(_Event, _Callback);
    }
    template <class... Args>
    void Subscribe(Object& _Owner, Event<Args...>& _Event, const Callback<Args...>& _Callback) {
        m_Subscriptions.emplace_back(_Owner, _Event, _Callback);
    }

    /// The application is about to quit cleanly (called on every component of the loaded scene).
    virtual void OnApplicationQuit() {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// False for components that never need per-frame calls, which the frame skips (they are still found
    /// by lookups).
    virtual bool WantsFrameCalls() const { return true; }

private:
    friend class Scene;
    friend class GameObject;

    GameObject& m_Owner;
    SequenceRunner m_Sequences;
    Subscriptions m_Subscriptions;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    /// OnEnable was called and OnDisable not since.
    bool m_Live = false;
    bool m_PendingDestroy = false;
    bool m_FrameCalls = true;
};

} // namespace engine
