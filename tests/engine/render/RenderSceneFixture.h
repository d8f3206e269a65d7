#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace engine::testing {

// An engine with an empty scene loaded, stepped at the fixed step of 1/60 s.
class RenderSceneFixture : public ::testing::Test {
protected:
    RenderSceneFixture() {
        m_Engine.Context().scenes.Register("Empty", [](Scene&) {});
        m_Engine.Context().LoadSceneNow("Empty");
    }

    Scene& GetScene() { return *m_Engine.GetScene(); }
    EngineContext& Context() { return m_Engine.Context(); }
    void Step(int _Frames = 1) { m_Engine.StepFrames(_Frames); }
    void StepSeconds(float _Seconds) { Step(static_cast<int>(_Seconds * 60.f + 0.5f)); }

    Engine m_Engine;
};

} // namespace engine::testing
