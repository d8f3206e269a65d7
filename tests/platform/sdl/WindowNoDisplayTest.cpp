// The window started where there is no display: it says so and exits instead of running unseen.
#include "WindowProcess.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace platform {
namespace {

TEST(WindowNoDisplay, WithoutADisplayTheWindowExitsWithOneClearLine) {
    testing::TempFolder folder;
    const auto result = testing::RunCommand(
        fmt::format("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                    "ASAN_OPTIONS=detect_leaks=0 timeout 60 {} --content {} --save-dir {} --frames 600",
                    TIDEWAKE_GAME_PATH, TIDEWAKE_CONTENT_DIR, (folder.Root() / "save").string()),
        folder.Root());
    EXPECT_NE(result.exitCode, 0) << result.output;
    EXPECT_NE(result.exitCode, 124) << "the window ran until the timeout: " << result.output;
    EXPECT_NE(result.output.find("tidewake: no display to open the window on"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("--headless"), std::string::npos) << "it names the way to play without one";
}

} // namespace
} // namespace platform
