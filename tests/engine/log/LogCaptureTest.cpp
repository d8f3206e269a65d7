/*
 * Checks that a LogCapture records what is logged between its construction and its destruction,
 * both with captures nested and with the print level raised. Each test builds an Engine before it
 * logs or captures anything.
 */
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogCaptureTest, CollectsMessagesWithTheirLevelWhileItExists) {
    Engine engine;
    LogInfo("before");
    {
        LogCapture outer;
        LogWarning("There is a warning");
        {
            LogCapture inner;
            LogError("Broken file");
            EXPECT_EQ(inner.Records().size(), 1u);
        }
        LogInfo("Loaded");

        // The three are the warning, the error logged while inner was also alive, and the info
        // after it. A nested capture therefore takes nothing away from the one around it.
        ASSERT_EQ(outer.Records().size(), 3u);
        EXPECT_EQ(outer.Records()[0].text, "There is a warning");
        EXPECT_TRUE(outer.Contains(LogLevel::Warning, "a warning"));
        EXPECT_FALSE(outer.Contains(LogLevel::Error, "a warning")) << "the level must match too";
        EXPECT_TRUE(outer.Contains(LogLevel::Error, "Broken"));
        EXPECT_FALSE(outer.Contains(LogLevel::Info, "before"));
        EXPECT_EQ(outer.Count(LogLevel::Warning), 1);
        EXPECT_EQ(outer.Count(LogLevel::Info), 1);

        outer.Clear();
        EXPECT_EQ(outer.Count(LogLevel::Error), 0);
    }
    LogError("after every capture is gone");
}

TEST(LogCaptureTest, MessagesBelowThePrintLevelAreStillCaptured) {
    Engine engine;
    engine.Context().log.SetPrintLevel(LogLevel::Error);
    LogCapture capture;
    LogInfo("quiet");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "quiet"));
}

} // namespace
} // namespace engine
