/*
 * Registers the showcase scene from the game's own content, from copies with one field broken and
 * from an empty folder, then checks what was reported and registered. Each case sets contentRoot
 * before RegisterShowcaseScene, which looks for the showcase file under that root. Each also
 * starts with its own Engine and ContentErrors, so no scene or report carries over. Only the
 * intact file goes on to load the scene and step it.
 */
#include "platform/sdl/ShowcaseScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterSurface.h"
#include "engine/resources/ContentErrors.h"
#include "engine/resources/TempContentFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

namespace platform {
namespace {

TEST(ShowcaseScene, BuildsFromTheGamesContent) {
    engine::Engine engine;
    engine.Context().contentRoot = TIDEWAKE_CONTENT_DIR;
    engine::ContentErrors errors;
    RegisterShowcaseScene(engine.Context(), errors);
    ASSERT_TRUE(errors.Empty()) << errors.Describe();
    ASSERT_TRUE(engine.Context().LoadSceneNow(c_ShowcaseSceneName));
    // The trail gathers its points while the scene runs, so the checks wait for 120 frames instead
    // of looking right after the load.
    engine.StepFrames(120);
    const engine::Scene& scene = *engine.GetScene();
    EXPECT_EQ(scene.FindObjectsOfType<engine::Camera>().size(), 2u);
    EXPECT_NE(scene.FindObjectOfType<engine::Light>(), nullptr);
    EXPECT_NE(scene.FindObjectOfType<engine::WaterSurface>(), nullptr);
    EXPECT_GT(scene.FindObjectsOfType<engine::MeshRenderer>().size(), 10u);
    EXPECT_GT(scene.FindObjectOfType<engine::TrailRenderer>()->GetPoints().size(), 2u);
    // Bursts come and go: a few live at once, the spent ones destroyed.
    EXPECT_LE(scene.FindObjectsOfType<engine::ParticleBurst>().size(), 2u);
    EXPECT_NE(engine.Context().fogColor, glm::vec4(0.6f, 0.75f, 0.85f, 1.f)) << "the scene sets its fog";
}

// A field of the real showcase file broken, and where the report must point.
struct BrokenShowcase {
    // A JSON pointer with indices from zero: "/objects/1/shape" is the shape of the second object.
    // It serves both to place the value and to search the report.
    const char* pointer;
    nlohmann::json value;
};

TEST(ShowcaseScene, BrokenFileIsReportedWithItsFieldAndNotRegistered) {
    nlohmann::json original;
    {
        std::ifstream in(std::filesystem::path(TIDEWAKE_CONTENT_DIR) / c_ShowcaseFile);
        original = nlohmann::json::parse(in);
    }
    const std::vector<BrokenShowcase> cases{
        {"/objects/1/shape", "sphere"},   {"/objects/2/parent", "Nobody"},
        {"/objects/0/animator", "dance"}, {"/cameras/1/viewport", nlohmann::json::array({0, 0, 0, 1})},
        {"/trail/secondsPerTurn", 0},     {"/water/swellPeriod", "slow"},
    };
    for (const BrokenShowcase& broken : cases) {
        // A fresh copy for each case keeps the faults from adding up, so a report can only stem
        // from this one.
        nlohmann::json showcase = original;
        // Indexing by pointer creates a missing member instead of throwing, so a field renamed in
        // the showcase file would be added here under its old name, not broken.
        showcase[nlohmann::json::json_pointer(broken.pointer)] = broken.value;
        engine::testing::TempContentFolder content;
        content.Write(c_ShowcaseFile, showcase.dump());
        engine::Engine engine;
        engine.Context().contentRoot = content.Root();
        engine::ContentErrors errors;
        RegisterShowcaseScene(engine.Context(), errors);
        const std::string report = errors.Describe();
        EXPECT_NE(report.find("showcase.json"), std::string::npos) << report;
        // A bad lens is reported on its camera, every other problem on its own field.
        const std::string pointer =
            std::string(broken.pointer).starts_with("/cameras/1") ? "/cameras/1" : broken.pointer;
        EXPECT_NE(report.find(pointer), std::string::npos) << broken.pointer << ": " << report;
        // One bad field keeps the whole scene out.
        EXPECT_FALSE(engine.Context().scenes.Contains(c_ShowcaseSceneName)) << broken.pointer;
    }
}

TEST(ShowcaseScene, MissingFileRegistersNothingAndIsNoProblem) {
    engine::testing::TempContentFolder content;
    engine::Engine engine;
    engine.Context().contentRoot = content.Root();
    engine::ContentErrors errors;
    RegisterShowcaseScene(engine.Context(), errors);
    // Unlike a broken file, an absent one leaves the report empty.
    EXPECT_TRUE(errors.Empty());
    EXPECT_FALSE(engine.Context().scenes.Contains(c_ShowcaseSceneName));
}

} // namespace
} // namespace platform
