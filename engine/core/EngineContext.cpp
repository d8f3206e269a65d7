#include "engine/core/EngineContext.h"

#include "engine/core/Scene.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PreferenceStore.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace {

thread_local EngineContext* t_Current = nullptr;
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
    if (m_Scene) {
        m_Scene->DestroyAll();
    }
    m_Scene.reset();
    m_Preferences.reset();
}

bool EngineContext::LoadSceneNow(const std::string& _Name) {
    const SceneRegistry::Builder* builder = scenes.Find(_Name);
    if (builder == nullptr) {
        log.Write(LogLevel::Error, "Unknown scene \"" + _Name + "\"");
        return false;
    }
    if (m_Scene) {
        m_Scene->DestroyAll();
    }
    m_Scene.reset();
    m_Scene = std::make_unique<Scene>(_Name);
    (*builder)(*m_Scene);
    return true;
}

void EngineContext::LoadRequestedScene() {
    if (!m_RequestedScene) {
        return;
    }
    const std::string name = *m_RequestedScene;
    m_RequestedScene.reset();
    LoadSceneNow(name);
}

void EngineContext::SetPreferences(std::unique_ptr<PreferenceStore> _Store) {
    m_Preferences = std::move(_Store);
}

EngineContext& CurrentContext() {
    assert(t_Current != nullptr && "no engine context on this thread");
    return *t_Current;
}

bool HasCurrentContext() {
    return t_Current != nullptr;
}

ContextScope::ContextScope(EngineContext& _Context) : m_Previous(t_Current) {
    t_Current = &_Context;
}

ContextScope::~ContextScope() {
    t_Current = m_Previous;
}

void LoadScene(const std::string& _Name) {
    CurrentContext().RequestScene(_Name);
}

} // namespace engine
