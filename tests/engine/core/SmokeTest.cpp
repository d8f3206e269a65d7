/*
 * Checks that frames are counted even with no scene loaded.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

TEST(EngineSmoke, StepsWithoutScene) {
    engine::Engine engine;
    engine.StepFrames(3);
    EXPECT_EQ(engine.Context().time.GetFrameCount(), 3);
}
