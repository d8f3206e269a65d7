#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/grid/InputManager.h"
#include "game/scenes/GameManager.h"
#include "game/scenes/GameSetup.h"
#include "game/tutorial/TutoView.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace testing_support {

/// A folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidewake-test-XXXXXX").string();
        m_Path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

/// An engine set up as the game sets it up: the real content, a fresh save folder, the game's scenes.
class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        engine::EngineContext& context = m_Engine.Context();
        context.contentRoot = TIDEWAKE_CONTENT_DIR;
        context.dataFolder = m_SaveFolder.Path();
        OpenStore();
        context.analytics.SetReportFile(m_SaveFolder.Path() / engine::PublisherAnalytics::c_ReportFileName);
        const engine::ContentErrors errors = game::SetUpGame(context);
        EXPECT_TRUE(errors.Empty()) << errors.Describe();
    }

    void OpenStore() {
        m_Engine.Context().SetPreferences(
            std::make_unique<engine::PreferenceStore>(m_SaveFolder.Path() / "preferences.sqlite3"));
    }
    engine::PreferenceStore& Store() { return *m_Engine.Context().GetPreferences(); }
    void LoadGame() { m_Engine.Context().LoadSceneNow(game::c_GameSceneName); }
    void Step(int _Frames = 1) { m_Engine.StepFrames(_Frames); }
    /// For tests of other parts of a new player's first fight: the intro stays on its greeting (so the
    /// boards stay its prepared ones) while its overlay is hidden and time and input are free again.
    void SetIntroAside() {
        if (game::GameManager* game = game::GameManager::Instance()) {
            game->ResumeGame(game::GameManager::PauseReason::TUTO);
        }
        if (game::InputManager* input = game::InputManager::Instance()) {
            input->SetInputLockRule(false);
        }
        if (game::TutoView* overlay = game::TutoView::Instance()) {
            overlay->Hide();
        }
    }

    TempFolder m_SaveFolder;
    engine::Engine m_Engine;
};

} // namespace testing_support
