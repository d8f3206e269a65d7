#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace enginetest {

/// The steps components went through, one "frame:name.Step" line each.
using Journal = std::vector<std::string>;

/// A component that writes each of its steps to a journal and can run an action in its frame steps.
class Recorder : public engine::Component {
public:
    Recorder(engine::GameObject& _Owner, Journal& _Journal, std::string _Name)
        : Component(_Owner), m_Journal(_Journal), m_Name(std::move(_Name)) {}

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    std::function<void()> onDestroy;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start", onStart); }
    void Update() override { Write("Update", onUpdate); }
    void LateUpdate() override { Write("LateUpdate", onLateUpdate); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy", onDestroy); }

private:
    void Write(const char* _Step, const std::function<void()>& _Action = {}) {
        m_Journal.push_back(std::to_string(engine::CurrentContext().time.GetFrameCount()) + ":" + m_Name +
                            "." + _Step);
        if (_Action) {
            _Action();
        }
    }

    Journal& m_Journal;
    std::string m_Name;
};

/// An engine bound to the test's thread with an empty scene loaded, for tests that build their own objects.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        m_Engine.Context().scenes.Register("Test", [](engine::Scene&) {});
        m_Engine.Context().LoadSceneNow("Test");
    }

    engine::Scene& GetScene() { return *m_Engine.GetScene(); }
    engine::GameObject& Create(const std::string& _Name, engine::GameObject* _Parent = nullptr) {
        return GetScene().CreateGameObject(_Name, _Parent != nullptr ? &_Parent->GetTransform() : nullptr);
    }
    static long long CurrentFrame() { return engine::CurrentContext().time.GetFrameCount(); }

    Recorder& AddRecorder(engine::GameObject& _Object, const std::string& _Name) {
        return _Object.AddComponent<Recorder>(m_Journal, _Name);
    }
    Recorder& CreateRecorded(const std::string& _Name, engine::GameObject* _Parent = nullptr) {
        return AddRecorder(Create(_Name, _Parent), _Name);
    }

    /// Declared before the engine, so it outlives the steps the engine's teardown records.
    Journal m_Journal;
    engine::Engine m_Engine;
};

/// The lines of one component, in order.
inline Journal LinesOf(const Journal& _Journal, const std::string& _Name) {
    Journal lines;
    for (const std::string& line : _Journal) {
        if (line.find(":" + _Name + ".") != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

} // namespace enginetest
