#include "engine/core/Engine.h"

#include "engine/core/Scene.h"

namespace engine {

Engine::Engine()
    : m_Context(std::make_unique<EngineContext>()), m_Scope(std::make_unique<ContextScope>(*m_Context)) {}

Engine::~Engine() {
    // The context destroys its scene while it is still bound to this thread.
    m_Context.reset();
    m_Scope.reset();
}

void Engine::Step(float _RealSeconds, const std::function<void()>& _Draw) {
    EngineContext& context = *m_Context;
    // A frame always runs on its own engine's state, even with several engines on one thread.
    const ContextScope scope(context);
    context.time.BeginFrame(_RealSeconds);
    context.input.BeginFrame();
    context.analytics.BeginFrame();
    if (Scene* scene = context.GetScene()) {
        scene->RunStarts();
        scene->RunUpdates();
        scene->RunSequences();
        scene->RunLateUpdates();
        if (_Draw) {
            _Draw();
        }
        scene->RunDestructions();
    } else if (_Draw) {
        _Draw();
    }
    context.LoadRequestedScene();
}

void Engine::StepFrames(int _Frames) {
    for (int frame = 0; frame < _Frames; ++frame) {
        Step(m_Context->time.GetFixedStep());
    }
}

void Engine::Quit() {
    const ContextScope scope(*m_Context);
    if (Scene* scene = m_Context->GetScene()) {
        for (Component* component : scene->FindObjectsOfType<Component>(true)) {
            component->OnApplicationQuit();
        }
    }
}

} // namespace engine
