#pragma once

#include "engine/core/LivenessPool.h"
#include "engine/core/SceneRegistry.h"
#include "engine/geometry/Projection.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/LayerNames.h"
#include "engine/random/Random.h"
#include "engine/services/Haptics.h"
#include "engine/services/PublisherAnalytics.h"
#include "engine/services/Sounds.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/time/Time.h"

#include <cassert>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;
class PreferenceStore;
class DataFolderLock;

namespace detail {
/// Hands out one slot number per class that keeps class-wide state; the same on every thread.
std::size_t NextClassWideSlot();
template <class T>
std::size_t ClassWideSlot() {
    static const std::size_t slot = NextClassWideSlot();
    return slot;
}
} // namespace detail

/// All engine state of one thread: time, random, log, input, the loaded scene, the registries and the
/// class-wide state of game classes. The simulator runs one context per thread, side by side.
class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    /// The flags that tell handles whether their objects still exist; before everything that may hold one.
    LivenessPool liveness;
    Log log;
    Time time;
    Random random;
    Input input;
    /// Pixel size of the screen the game is shown on (or pretends to be, headless).
    ScreenSize screen{540, 960};
    TemplateRegistry templates;
    SceneRegistry scenes;
    PublisherAnalytics analytics;
    Haptics haptics;
    Sounds sounds;
    LayerNames layers;
    /// Folder of the content files (content/<folder>/*.json).
    std::filesystem::path contentRoot = "content";
    /// Folder of the player's data (preferences, analytics reports).
    std::filesystem::path dataFolder;
    /// Keeps other game processes away from the data folder while this one plays on it; released after
    /// the preference store has been flushed and closed.
    std::unique_ptr<DataFolderLock> dataFolderLock;
    /// The fog colour of the scene being shown, read by the renderer.
    glm::vec4 fogColor{0.6f, 0.75f, 0.85f, 1.f};
    /// Where haptic pulses are played, owned by the platform that set it; none headless.

    /// State that a game class holds once per thread, created on first use and kept across scene reloads.
    template <class T>
    T& ClassWide() {
        const std::size_t index = detail::ClassWideSlot<T>();
        if (index >= m_ClassWide.size()) {
            m_ClassWide.resize(index + 1);
        }
        std::shared_ptr<void>& slot = m_ClassWide[index];
        if (!slot) {
            slot = std::make_shared<T>();
        }
        return *static_cast<T*>(slot.get());
    }

    Scene* GetScene() const { return m_Scene.get(); }
    /// Replaces the loaded scene at once with a fresh build of the named scene.
    bool LoadSceneNow(const std::string& _Name);
    /// Asks for the named scene to replace the loaded one at the end of the frame.
    void RequestScene(const std::string& _Name) { m_RequestedScene = _Name; }
    /// Loads the scene asked for during the frame, if any.
    void LoadRequestedScene();
    const std::optional<std::string>& GetRequestedScene() const { return m_RequestedScene; }

    PreferenceStore* GetPreferences() const { return m_Preferences.get(); }
    void SetPreferences(std::unique_ptr<PreferenceStore> _Store);

    int NextInstanceId() { return m_NextInstanceId++; }
    std::uint64_t Serial() const { return m_Serial; }

private:
    std::vector<std::shared_ptr<void>> m_ClassWide;
    std::unique_ptr<PreferenceStore> m_Preferences;
    std::optional<std::string> m_RequestedScene;
    int m_NextInstanceId = 1;
    std::uint64_t m_Serial;
    /// Last, so the scene is destroyed first, while everything it may use still exists.
    std::unique_ptr<Scene> m_Scene;
};

namespace detail {
/// The context bound to this thread, set by ContextScope. Seen by every file, so that asking for the
/// current context (which nearly every frame step does, often several times) is a read, not a call.
inline thread_local EngineContext* t_CurrentContext = nullptr;
} // namespace detail

/// The context bound to this thread. Calling it with none bound is a programming error.
inline EngineContext& CurrentContext() {
    assert(detail::t_CurrentContext != nullptr && "no engine context on this thread");
    return *detail::t_CurrentContext;
}
inline bool HasCurrentContext() {
    return detail::t_CurrentContext != nullptr;
}

/// Binds a context to this thread for the lifetime of the scope, restoring the previous one after.
class ContextScope {
public:
    explicit ContextScope(EngineContext& _Context);
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    EngineContext* m_Previous;
};

/// Asks for a scene to be loaded at the end of the current frame.
void LoadScene(const std::string& _Name);

} // namespace engine
