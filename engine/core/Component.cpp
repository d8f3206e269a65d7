/*
 * Keeps a component's enabled state, sequences and event subscriptions in step with its scene and
 * object. Switching goes through SetEnabled, which tells the scene first and calls OnEnable or
 * OnDisable last. Sequences and subscriptions share one lazily made Extras, and the stop and leave
 * calls do not create it.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentClass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Component::Component(GameObject& _Owner) : m_Owner(_Owner) {}

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return m_Owner.GetTransform();
}

Scene& Component::GetScene() const {
    return m_Owner.GetScene();
}

// Reaching this body marks the whole class as having no Update, so an override that calls it marks
// its class too.
void Component::Update() {
    if (m_Class != nullptr && !m_Class->lacksUpdate) {
        m_Class->lacksUpdate = true;
        GetScene().NoteStepLacking(false);
    }
}

void Component::LateUpdate() {
    if (m_Class != nullptr && !m_Class->lacksLateUpdate) {
        m_Class->lacksLateUpdate = true;
        GetScene().NoteStepLacking(true);
    }
}

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && m_ObjectActive;
}

void Component::SetEnabled(bool _Enabled) {
    if (m_Enabled == _Enabled) {
        return;
    }
    m_Enabled = _Enabled;
    GetScene().OnActivityChanged();
    if (_Enabled) {
        GetScene().OnSwitchedOn(*this);
    }
    m_Owner.MarkLayoutChangedIfElement();
    // Only the flag changes in these cases; an object that becomes active later calls OnEnable
    // from its own walk.
    if (!m_Awoken || m_PendingDestroy || !m_Owner.IsActiveInHierarchy()) {
        return;
    }
    // m_Live is set before the call, so a nested SetEnabled inside OnEnable or OnDisable sees the
    // new state and the two calls stay paired.
    if (_Enabled && !m_Live) {
        m_Live = true;
        OnEnable();
    } else if (!_Enabled && m_Live) {
        m_Live = false;
        OnDisable();
    }
}

SequenceId Component::StartSequence(Sequence _Sequence) {
    NoteIfSwitchedOff();
    SequenceRunner& runner = GetExtras().sequences;
    const SequenceId id = runner.Start(std::move(_Sequence));
    // A sequence that finishes before its first wait can leave the runner empty, and then the
    // scene has nothing to visit.
    if (!runner.IsEmpty()) {
        WatchSequences();
    }
    return id;
}

SequenceRunner& Component::GetSequences() {
    NoteIfSwitchedOff();
    // Watched even while empty, because the caller can start sequences on the returned runner
    // directly.
    WatchSequences();
    return GetExtras().sequences;
}

Component::Extras& Component::GetExtras() {
    if (m_Extras == nullptr) {
        m_Extras = std::make_unique<Extras>();
    }
    return *m_Extras;
}

void Component::LeaveEvents() {
    if (m_Extras != nullptr) {
        m_Extras->subscriptions.clear();
    }
}

void Component::WatchSequences() {
    // The class is null until the component joins the scene, as in its constructor.
    if (!m_SequencesWatched && m_Class != nullptr) {
        GetScene().WatchSequences(*this);
    }
}

void Component::NoteIfSwitchedOff() {
    if (!m_Owner.IsActiveInHierarchy()) {
        GetScene().NoteSequenceStartedWhileOff();
    }
}

void Component::StopSequence(SequenceId _Id) {
    if (m_Extras != nullptr) {
        m_Extras->sequences.Stop(_Id);
    }
}

void Component::StopAllSequences() {
    if (m_Extras != nullptr) {
        m_Extras->sequences.StopAll();
    }
}

void Component::DestroySelf() {
    GetScene().Destroy(*this);
}

} // namespace engine
