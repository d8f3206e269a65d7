/*
 * Owns the loaded scene's replacement and the binding of a context to its thread. LoadScene only
 * stores a name; LoadRequestedScene later takes it and builds the scene through LoadSceneNow.
 */
#include "engine/core/EngineContext.h"

#include "engine/core/Scene.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PreferenceStore.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace {

std::atomic<std::uint64_t> s_NextSerial{1};
std::atomic<std::size_t> s_NextClassWideSlot{0};

} // namespace

std::size_t detail::NextClassWideSlot() {
    return s_NextClassWideSlot++;
}

EngineContext::EngineContext() : m_Serial(s_NextSerial++) {}

EngineContext::~EngineContext() {
    // The scene's destruction steps may use this context: bind it while they run.
    ContextScope scope(*this);
    // DestroyAll runs while m_Scene is still set, so destruction steps can reach the scene through
    // GetScene.
    if (m_Scene) {
        m_Scene->DestroyAll();
    }
    m_Scene.reset();
    m_Preferences.reset();
}

bool EngineContext::LoadSceneNow(const std::string& _Name) {
    const SceneRegistry::Builder* builder = scenes.Find(_Name);
    // Checked before anything is destroyed: an unknown name leaves the loaded scene in place.
    if (builder == nullptr) {
        log.Write(LogLevel::Error, "Unknown scene \"" + _Name + "\"");
        return false;
    }
    if (m_Scene) {
        m_Scene->DestroyAll();
    }
    m_Scene.reset();
    // Stored before the builder runs, so code called during the build finds the new scene as the
    // current one.
    m_Scene = std::make_unique<Scene>(_Name);
    (*builder)(*m_Scene);
    return true;
}

void EngineContext::LoadRequestedScene() {
    if (!m_RequestedScene) {
        return;
    }
    const std::string name = *m_RequestedScene;
    // Cleared before loading, so a request made during the build is kept for the next call.
    m_RequestedScene.reset();
    LoadSceneNow(name);
}

void EngineContext::SetPreferences(std::unique_ptr<PreferenceStore> _Store) {
    m_Preferences = std::move(_Store);
}

ContextScope::ContextScope(EngineContext& _Context) : m_Previous(detail::t_CurrentContext) {
    detail::t_CurrentContext = &_Context;
}

// Scopes must end in the reverse order of their creation, or an outdated binding is restored.
ContextScope::~ContextScope() {
    detail::t_CurrentContext = m_Previous;
}

void LoadScene(const std::string& _Name) {
    CurrentContext().RequestScene(_Name);
}

} // namespace engine
