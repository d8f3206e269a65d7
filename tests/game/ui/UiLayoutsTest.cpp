/*
 * Checks that the loader of the interface layouts accepts the game's own content and refuses
 * damaged copies with errors that point at the exact field. The fixture copies the real ui folder
 * into a temporary one; a test then overwrites a file, loads the whole folder and looks up the
 * errors by file name and JSON pointer. Because the rest of the folder keeps its real content, an
 * exact error count also shows that the valid fields raise nothing.
 */
#include "game/ui/UiLayouts.h"
#include "engine/resources/TempContentFolder.h"
#include "game/content/GamePanels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace game {
namespace {

// A path that can't be opened yields an empty string, not an error, so a wrong name shows up
// later, when the text is parsed or searched.
std::string ReadFile(const std::filesystem::path& _File) {
    std::ifstream in(_File);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A copy of the real interface content, with one file replaced.
class BrokenUiContent : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a break made in one test doesn't reach the
    // next.
    BrokenUiContent() {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(TIDEWAKE_CONTENT_DIR) / "ui")) {
            m_Folder.Write(std::filesystem::path("ui") / entry.path().filename(), ReadFile(entry.path()));
        }
    }

    // Loads into a throwaway UiLayouts, so the caller gets the errors alone. Nothing is restored
    // afterwards: a second call for another file loads both changes, one for the same file
    // overwrites the earlier change.
    engine::ContentErrors LoadWith(const std::string& _File, const std::string& _Text) {
        m_Folder.Write(std::filesystem::path("ui") / _File, _Text);
        UiLayouts layouts;
        return LoadUiLayouts(m_Folder.Root(), GamePanels(), layouts);
    }

    // Compares the bare file name and the whole pointer, so an error at /m_Views/1 doesn't match
    // /m_Views. An empty pointer stands for the file as a whole.
    bool Names(const engine::ContentErrors& _Errors, const std::string& _File, const std::string& _Pointer) {
        for (const engine::ContentError& error : _Errors) {
            if (error.file.filename() == _File && error.pointer == _Pointer) {
                return true;
            }
        }
        return false;
    }

    engine::testing::TempContentFolder m_Folder;
};

TEST(UiLayouts, GameContentLoadsCleanly) {
    UiLayouts layouts;
    const engine::ContentErrors errors = LoadUiLayouts(TIDEWAKE_CONTENT_DIR, GamePanels(), layouts);
    EXPECT_TRUE(errors.Empty()) << errors.Describe();
    // One layout per declared panel. The next two checks sample values from the content itself, so
    // editing the canvas size or this duration there means editing them here.
    EXPECT_EQ(layouts.panels.size(), GamePanels().size());
    EXPECT_EQ(layouts.canvas.referenceResolution, glm::vec2(1080.f, 1920.f));
    EXPECT_FLOAT_EQ(layouts.Panel("UIFeedbacksView").Number("m_CurrencyDuration"), 0.8f);
}

TEST_F(BrokenUiContent, EveryProblemNamesItsFileAndField) {
    // One load has to gather all six problems instead of stopping at the first. Count exists but
    // carries a text, not an image, so m_Icon is refused; the absent m_CountText is told at the
    // place where it belongs.
    const engine::ContentErrors errors = LoadWith("CurrencyLine.json", R"({
        "m_Icon": "Count",
        "root": { "name": "CurrencyLine",
                  "children": [ { "name": "Count", "text": { "alignment": "Middle" } },
                                { "name": "Icon", "image": { "fill": "Spiral" } },
                                { "rect": { "size": "big" } } ] } })");
    EXPECT_TRUE(Names(errors, "CurrencyLine.json", "/m_Icon")) << errors.Describe();
    EXPECT_TRUE(Names(errors, "CurrencyLine.json", "/m_CountText")) << errors.Describe();
    EXPECT_TRUE(Names(errors, "CurrencyLine.json", "/root/children/0/text/alignment")) << errors.Describe();
    EXPECT_TRUE(Names(errors, "CurrencyLine.json", "/root/children/1/image/fill")) << errors.Describe();
    EXPECT_TRUE(Names(errors, "CurrencyLine.json", "/root/children/2/name")) << errors.Describe();
    EXPECT_TRUE(Names(errors, "CurrencyLine.json", "/root/children/2/rect/size")) << errors.Describe();
}

TEST_F(BrokenUiContent, ViewValuesAndTemplatesAreChecked) {
    // TextUIFeedback is refused as the currency line's template but accepted as the text
    // feedback's, so a template must fit its field as well as exist.
    const engine::ContentErrors errors = LoadWith("UIFeedbacksView.json", R"({
        "m_FadeInDuration": -1,
        "m_ContainerTr": "Nowhere",
        "m_CurrencyLinePrefab": "TextUIFeedback",
        "m_TextFeedbackPrefab": "TextUIFeedback",
        "m_CurrencyDuration": "long",
        "m_CurrencyCurve": "Wobbly",
        "m_CurrencyScaleFactor": 1.2,
        "m_CurrencyScaleCurve": "Bell",
        "root": { "name": "UIFeedbacksView" } })");
    for (const char* pointer : {"/m_FadeInDuration", "/m_ContainerTr", "/m_CurrencyLinePrefab",
                                "/m_CurrencyDuration", "/m_CurrencyCurve"}) {
        EXPECT_TRUE(Names(errors, "UIFeedbacksView.json", pointer)) << pointer << "\n" << errors.Describe();
    }
    // Five and no more: the scale factor 1.2, the Bell curve and the text template pass.
    EXPECT_EQ(errors.Count(), 5u) << errors.Describe();
}

TEST_F(BrokenUiContent, MissingAndMalformedFilesAreReported) {
    // LoadWith writes only the file it is given, so EndView.json stays absent during the load and
    // is told with an empty pointer.
    std::filesystem::remove(m_Folder.Root() / "ui" / "EndView.json");
    const engine::ContentErrors errors = LoadWith("UICanvas.json", R"({ "m_ReferenceResolution": [0, 1920],
        "m_MatchWidthOrHeight": 2, "m_Views": ["ProgressionView", "CurrencyLine"] })");
    EXPECT_TRUE(Names(errors, "EndView.json", "")) << errors.Describe();
    EXPECT_TRUE(Names(errors, "UICanvas.json", "/m_ReferenceResolution")) << errors.Describe();
    EXPECT_TRUE(Names(errors, "UICanvas.json", "/m_MatchWidthOrHeight")) << errors.Describe();
    EXPECT_TRUE(Names(errors, "UICanvas.json", "/m_Views/1")) << errors.Describe();

    // The text breaks off before a value, so the test asks only whether the file has errors, not
    // at which field. The earlier UICanvas.json and the removal of EndView.json still apply to
    // this load.
    const engine::ContentErrors syntax = LoadWith("InfoPopup.json", "{ \"m_HeaderText\": ");
    EXPECT_TRUE(syntax.HasErrorsIn(m_Folder.Root() / "ui" / "InfoPopup.json")) << syntax.Describe();
}

} // namespace
TEST_F(BrokenUiContent, TheChestsPlacesPairsAndDurationsAreChecked) {
    nlohmann::json chest = nlohmann::json::parse(
        ReadFile(std::filesystem::path(TIDEWAKE_CONTENT_DIR) / "ui" / "ChestOpeningView.json"));
    chest["m_ShardableSlots"][1] = "Nowhere";
    // The braces build the JSON array [0, 1.5]. The error names the pair as a whole, while the
    // wrong slot above is told with its index.
    chest["m_DarkFilterAlphaRange"] = {0, 1.5};
    chest["m_ShardableDelay"] = -0.1;
    chest["m_ChestPosScaleFactor"] = 0;
    chest["m_ChestToPos"] = "up";
    const engine::ContentErrors errors = LoadWith("ChestOpeningView.json", chest.dump());
    for (const char* pointer : {"/m_ShardableSlots/1", "/m_DarkFilterAlphaRange", "/m_ShardableDelay",
                                "/m_ChestPosScaleFactor", "/m_ChestToPos"}) {
        EXPECT_TRUE(Names(errors, "ChestOpeningView.json", pointer)) << pointer << "\n" << errors.Describe();
    }
    EXPECT_EQ(errors.Count(), 5u) << errors.Describe();
}

} // namespace game

namespace game {
namespace {

TEST_F(BrokenUiContent, BarButtonsHelpersAndRangesAreChecked) {
    std::string preparation =
        ReadFile(std::filesystem::path(TIDEWAKE_CONTENT_DIR) / "ui" / "PreparationView.json");
    // Edits the captured text in place, so the replacements add up. If the text isn't found, find
    // gives npos and replace throws, so rewording the content file fails the test instead of
    // loading it unbroken.
    const auto replace = [&preparation](const std::string& _From, const std::string& _To) {
        preparation.replace(preparation.find(_From), _From.size(), _To);
    };
    // One renamed panel causes two errors: button 3 names an unknown panel, and the list as a
    // whole lacks its SKILL_TREE button.
    replace(R"({ "m_Panel": "SKILL_TREE", "m_Icon": "gem", "m_Label": "Skills" })",
            R"({ "m_Panel": "SKILLS", "m_Icon": "gem" })");
    replace(R"("m_Element": "PlayButton", "m_ScaleFactor": 1.06, "m_Duration": 1.2)",
            R"("m_Element": "Nowhere", "m_Duration": 0)");
    engine::ContentErrors errors = LoadWith("PreparationView.json", preparation);
    EXPECT_TRUE(Names(errors, "PreparationView.json", "/m_BarButtons/3/m_Panel")) << errors.Describe();
    EXPECT_TRUE(Names(errors, "PreparationView.json", "/m_BarButtons")) << "no SKILL_TREE button\n"
                                                                        << errors.Describe();
    EXPECT_TRUE(Names(errors, "PreparationView.json", "/m_Animations/0/m_Element")) << errors.Describe();
    EXPECT_TRUE(Names(errors, "PreparationView.json", "/m_Animations/0/m_Duration")) << errors.Describe();

    std::string button = ReadFile(std::filesystem::path(TIDEWAKE_CONTENT_DIR) / "ui" / "PanelButtonUI.json");
    // 31 and 32 are the lengths of the searched texts and must change with them. The second counts
    // the trailing comma, so the JSON stays valid once the field is gone.
    button.replace(button.find(R"("m_SelectionWidthPercent": 0.32)"), 31,
                   R"("m_SelectionWidthPercent": 1.5)");
    button.replace(button.find(R"("m_SelectionHeight": [170, 215],)"), 32, "");
    errors = LoadWith("PanelButtonUI.json", button);
    EXPECT_TRUE(Names(errors, "PanelButtonUI.json", "/m_SelectionWidthPercent")) << errors.Describe();
    EXPECT_TRUE(Names(errors, "PanelButtonUI.json", "/m_SelectionHeight")) << errors.Describe();
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST_F(BrokenUiContent, SlidersAndWhatTheyNameAreChecked) {
    const std::string original =
        ReadFile(std::filesystem::path(TIDEWAKE_CONTENT_DIR) / "ui" / "SettingsPopup.json");
    // Starts from the untouched original each time, so the second load no longer contains the
    // first break.
    const auto replaced = [&original](const std::string& _From, const std::string& _To) {
        std::string text = original;
        text.replace(text.find(_From), _From.size(), _To);
        return text;
    };
    const engine::ContentErrors kind =
        LoadWith("SettingsPopup.json",
                 replaced(R"("m_MusicSlider": "MusicSlider")", R"("m_MusicSlider": "MusicToggle")"));
    EXPECT_TRUE(Names(kind, "SettingsPopup.json", "/m_MusicSlider")) << "a toggle is not a slider\n"
                                                                     << kind.Describe();
    EXPECT_EQ(kind.Count(), 1u) << kind.Describe();

    const engine::ContentErrors parts = LoadWith(
        "SettingsPopup.json",
        replaced(
            R"("slider": { "value": 1, "steps": 20, "fill": "SoundEffectsFill", "handle": "SoundEffectsHandle" })",
            R"("slider": { "value": 1.5, "steps": 1001, "fill": "SoundEffectsLabel", "handle": "Nowhere" })"));
    // The sound effects slider sits in the popup's panel, in the sound rows.
    const std::string slider = "/root/children/0/children/3/children/1/slider";
    for (const std::string field : {"/value", "/steps", "/fill", "/handle"}) {
        EXPECT_TRUE(Names(parts, "SettingsPopup.json", slider + field)) << field << "\n" << parts.Describe();
    }
}

// A layout number whose panel declares no range of its own is still bounded, at the edges exactly.
struct BoundCase {
    const char* file;
    const char* field;
    double value;
    // True when the load must report an error at the field, false when it must not.
    bool refused;
};

// 1e6 and -1e6 pass while 1.5e6 is refused, so the limits themselves belong to the range.
TEST_F(BrokenUiContent, LayoutNumbersWithoutARangeOfTheirOwnAreBounded) {
    const std::vector<BoundCase> cases = {
        {"TextUIFeedback.json", "m_TextDuration", 1e6, false},
        {"TextUIFeedback.json", "m_TextDuration", 1.5e6, true},
        {"TextUIFeedback.json", "m_TextDuration", -1e6, false},
        {"TextUIFeedback.json", "m_TextDuration", 1e30, true},
        // Declared "0 or more": the same bound above.
        {"SkillTreeStatUI.json", "m_UpgradeAnimDuration", 1e6, false},
        {"SkillTreeStatUI.json", "m_UpgradeAnimDuration", 2e6, true},
    };
    for (const BoundCase& bound : cases) {
        nlohmann::json layout =
            nlohmann::json::parse(ReadFile(std::filesystem::path(TIDEWAKE_CONTENT_DIR) / "ui" / bound.file));
        layout[bound.field] = bound.value;
        const engine::ContentErrors errors = LoadWith(bound.file, layout.dump());
        const std::string pointer = std::string("/") + bound.field;
        // Looked up by file and field because earlier cases stay in the folder:
        // TextUIFeedback.json still holds 1e30 while the SkillTreeStatUI.json cases run.
        EXPECT_EQ(Names(errors, bound.file, pointer), bound.refused)
            << bound.file << pointer << " = " << bound.value << "\n"
            << errors.Describe();
        if (bound.refused) {
            // The message has to spell the limit in plain digits, not as 1e+06.
            EXPECT_NE(errors.Describe().find("to 1000000"), std::string::npos) << errors.Describe();
        }
    }
}

} // namespace
} // namespace game
