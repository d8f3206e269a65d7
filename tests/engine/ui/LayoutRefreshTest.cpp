#include "UiTestScene.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

/// A column of two labels that size themselves to their texts, under an overlay canvas.
class LayoutRefreshTest : public ::testing::Test {
protected:
    LayoutRefreshTest() {
        GameObject& canvas = m_Ui.AddCanvas();
        GameObject& column = m_Ui.AddElement("Column", canvas, {400.f, 400.f});
        column.AddComponent<LayoutGroup>(LayoutGroup::Axis::Vertical);
        for (Ref<TextLabel>* label : {&m_First, &m_Second}) {
            GameObject& object = m_Ui.AddElement("Label", column, {10.f, 10.f});
            *label = &object.AddComponent<TextLabel>();
            (*label)->SetText("short");
            object.AddComponent<ContentSizeFitter>().SetFit(FitMode::PreferredSize, FitMode::PreferredSize);
        }
        m_Ui.GetEngine().StepFrames(2);
    }

    RectTransform& Rect(const Ref<TextLabel>& _Label) const {
        return *_Label->GetGameObject().GetRectTransform();
    }

    UiTestScene m_Ui;
    Ref<TextLabel> m_First;
    Ref<TextLabel> m_Second;
};

// The layout runs only after a change, but every change the layout depends on is seen: a new text, an
// element switched off, a laid-out element moved by code (put back in its place), and the screen size.
TEST_F(LayoutRefreshTest, EveryChangeTheLayoutDependsOnIsLaidOutByTheNextFrame) {
    ASSERT_TRUE(m_First && m_Second);
    const float shortWidth = Rect(m_First).GetSize().x;
    const glm::vec3 secondPlace = m_Second->GetTransform().GetLocalPosition();

    m_First->SetText("a much longer text");
    m_Ui.GetEngine().StepFrames(1);
    EXPECT_GT(Rect(m_First).GetSize().x, shortWidth);

    m_First->GetGameObject().SetActive(false);
    m_Ui.GetEngine().StepFrames(1);
    EXPECT_NE(m_Second->GetTransform().GetLocalPosition(), secondPlace);
    m_First->GetGameObject().SetActive(true);
    m_Ui.GetEngine().StepFrames(1);
    EXPECT_EQ(m_Second->GetTransform().GetLocalPosition(), secondPlace);

    m_Second->GetTransform().SetLocalPosition(secondPlace + glm::vec3(50.f, 0.f, 0.f));
    m_Ui.GetEngine().StepFrames(1);
    EXPECT_EQ(m_Second->GetTransform().GetLocalPosition(), secondPlace);

    Canvas& canvas = *m_Ui.GetScene().FindObjectOfType<Canvas>();
    const float scale = canvas.GetScaleFactor();
    CurrentContext().screen = {1080, 1920};
    m_Ui.GetEngine().StepFrames(1);
    EXPECT_NE(canvas.GetScaleFactor(), scale);
}

// A frame in which nothing changed leaves every element exactly where the last layout put it.
TEST_F(LayoutRefreshTest, AnUnchangedInterfaceKeepsItsLayout) {
    ASSERT_TRUE(m_First && m_Second);
    const std::uint64_t version = m_Ui.GetScene().GetLayoutVersion();
    const glm::vec3 place = m_Second->GetTransform().GetLocalPosition();
    m_Ui.GetEngine().StepFrames(3);
    EXPECT_EQ(m_Ui.GetScene().GetLayoutVersion(), version);
    EXPECT_EQ(m_Second->GetTransform().GetLocalPosition(), place);
}

} // namespace
} // namespace engine::testing
