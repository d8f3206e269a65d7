#pragma once

#include "engine/core/EngineContext.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;

/// One running engine: a context bound to the creating thread, and the frame loop. Each frame reads
/// input, runs Start for components that have not started, Update, the timed sequences, LateUpdate,
/// draws, runs the destructions asked for during the frame, and loads a scene that was asked for.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    EngineContext& Context() { return *m_Context; }
    Scene* GetScene() const { return m_Context->GetScene(); }

    /// Runs one frame that lasted _RealSeconds; _Draw, when given, draws the frame.
    void Step(float _RealSeconds, const std::function<void()>& _Draw = {});
    /// Runs frames at the fixed step.
    void StepFrames(int _Frames);
    /// Tells every component of the loaded scene that the application quits cleanly.
    void Quit();

private:
    std::unique_ptr<EngineContext> m_Context;
    std::unique_ptr<ContextScope> m_Scope;
};

} // namespace engine
