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

// An element that no layout places (a floating text, a hand pointing) moves, turns and grows freely
// without a layout pass; one that a group places is put back.
TEST_F(LayoutRefreshTest, MovingAFreeElementIsNoLayoutChange) {
    ASSERT_TRUE(m_First && m_Second);
    GameObject& canvas = m_Ui.GetScene().FindObjectOfType<Canvas>()->GetGameObject();
    Ref<GameObject> free = &m_Ui.AddElement("Free", canvas, {20.f, 20.f});
    m_Ui.GetEngine().StepFrames(1);
    ASSERT_TRUE(free);
    const std::uint64_t version = m_Ui.GetScene().GetLayoutVersion();

    Transform& transform = free->GetTransform();
    transform.SetLocalPosition({120.f, -40.f, 0.f});
    transform.SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0.f, 0.f, 1.f)));
    transform.SetLocalScale(glm::vec3(2.f));
    m_Ui.GetEngine().StepFrames(1);
    EXPECT_EQ(m_Ui.GetScene().GetLayoutVersion(), version);
    EXPECT_EQ(transform.GetLocalPosition(), glm::vec3(120.f, -40.f, 0.f));

    m_Second->GetTransform().SetLocalScale(glm::vec3(1.f)); // unchanged: still no change
    m_Second->GetTransform().SetLocalPosition(m_Second->GetTransform().GetLocalPosition() + glm::vec3(9.f));
    EXPECT_NE(m_Ui.GetScene().GetLayoutVersion(), version);
}

} // namespace
} // namespace engine::testing
