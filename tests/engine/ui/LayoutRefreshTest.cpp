#include "UiTestScene.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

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

    // A group places its children but never turns or scales them: a pulsing label is no change either.
    Transform& placed = m_Second->GetTransform();
    const glm::vec3 place = placed.GetLocalPosition();
    placed.SetLocalScale(glm::vec3(1.3f));
    placed.SetLocalRotation(glm::angleAxis(0.2f, glm::vec3(0.f, 0.f, 1.f)));
    m_Ui.GetEngine().StepFrames(1);
    EXPECT_EQ(m_Ui.GetScene().GetLayoutVersion(), version);
    EXPECT_EQ(placed.GetLocalPosition(), place);
    EXPECT_EQ(placed.GetLocalScale(), glm::vec3(1.3f));

    placed.SetLocalPosition(place + glm::vec3(9.f, 9.f, 0.f));
    EXPECT_NE(m_Ui.GetScene().GetLayoutVersion(), version);
    m_Ui.GetEngine().StepFrames(1);
    EXPECT_EQ(placed.GetLocalPosition(), place);
}

// The canvas sets its own place, rotation and scale to fit the screen: code that changes any of them
// finds them put back by the next frame.
TEST_F(LayoutRefreshTest, ACanvasTurnedOrScaledByCodeIsFittedAgain) {
    Canvas* canvas = m_Ui.GetScene().FindObjectOfType<Canvas>();
    ASSERT_NE(canvas, nullptr);
    Transform& transform = canvas->GetTransform();
    const glm::vec3 scale = transform.GetLocalScale();
    const glm::vec3 place = transform.GetLocalPosition();
    transform.SetLocalScale(scale * 2.f);
    transform.SetLocalRotation(glm::angleAxis(0.3f, glm::vec3(0.f, 0.f, 1.f)));
    m_Ui.GetEngine().StepFrames(1);
    EXPECT_EQ(transform.GetLocalScale(), scale);
    EXPECT_EQ(transform.GetLocalRotation(), glm::identity<glm::quat>());
    transform.SetLocalPosition(place + glm::vec3(5.f, 0.f, 0.f));
    m_Ui.GetEngine().StepFrames(1);
    EXPECT_EQ(transform.GetLocalPosition(), place);
}

/// Lays out everything below its element at the point of the frame where a canvas lays out.
class FullLayoutPass : public Component {
public:
    using Component::Component;

protected:
    void LateUpdate() override { RunLayoutPass(*RectOf(GetGameObject())); }
};

/// The same nested interface twice: once under an overlay canvas, which lays out only what changed, and
/// once under a bare element of the canvas's size that a test lays out entirely every frame, as a canvas
/// did before it kept track of its changes.
class BranchLayoutTest : public ::testing::Test {
protected:
    /// The parts of one copy that the cases change.
    struct Copy {
        Ref<GameObject> root;
        Ref<GameObject> panel;
        Ref<GameObject> row;
        Ref<TextLabel> deepLabel;
        Ref<GameObject> loose;
        Ref<GameObject> otherColumn;
    };

    BranchLayoutTest() {
        GameObject& canvas = m_Ui.AddCanvas();
        m_Ui.GetEngine().StepFrames(1);
        GameObject& bare = m_Ui.GetScene().CreateGameObject("Bare");
        EnsureRectTransform(bare).SetSizeDelta(RectOf(canvas)->GetSize());
        m_Laid = Build(canvas);
        m_Full = Build(bare);
        bare.AddComponent<FullLayoutPass>();
        Step();
    }

    /// A column that fits its rows, each row a line of labels that fit their texts, one label stretched
    /// across its row with a group of its own inside; beside it a free element with a column of its own.
    Copy Build(GameObject& _Root) {
        Copy copy;
        copy.root = &_Root;
        GameObject& panel = m_Ui.AddElement("Panel", _Root, {600.f, 100.f}, {-100.f, 200.f});
        auto& column = panel.AddComponent<LayoutGroup>(LayoutGroup::Axis::Vertical);
        column.SetSpacing(8.f);
        column.SetPadding({10.f, 10.f, 12.f, 12.f});
        panel.AddComponent<ContentSizeFitter>().SetFit(FitMode::Unconstrained, FitMode::PreferredSize);
        copy.panel = &panel;
        for (int index = 0; index < 3; ++index) {
            GameObject& row = m_Ui.AddElement("Row", panel, {500.f, 40.f});
            row.AddComponent<LayoutGroup>(LayoutGroup::Axis::Horizontal).SetSpacing(4.f);
            row.AddComponent<ContentSizeFitter>().SetFit(FitMode::PreferredSize, FitMode::PreferredSize);
            for (int cell = 0; cell < 2; ++cell) {
                GameObject& label = m_Ui.AddElement("Label", row, {10.f, 10.f});
                label.AddComponent<TextLabel>().SetText(
                    std::string(static_cast<std::size_t>(index + cell + 1), 'x'));
                label.AddComponent<ContentSizeFitter>().SetFit(FitMode::PreferredSize,
                                                               FitMode::PreferredSize);
                if (index == 1 && cell == 1) {
                    copy.deepLabel = label.GetComponent<TextLabel>();
                }
            }
            if (index == 1) {
                copy.row = &row;
                GameObject& stretched = m_Ui.AddElement("Stretched", row, {0.f, 0.f});
                RectOf(stretched)->SetAnchors({0.f, 0.f}, {1.f, 1.f});
                stretched.AddComponent<LayoutGroup>(LayoutGroup::Axis::Horizontal).SetStretchAcross(true);
                m_Ui.AddElement("Inner", stretched, {30.f, 5.f});
            }
        }
        GameObject& loose = m_Ui.AddElement("Loose", _Root, {200.f, 300.f}, {300.f, -200.f});
        copy.loose = &loose;
        GameObject& other = m_Ui.AddElement("OtherColumn", loose, {0.f, 0.f});
        RectOf(other)->SetAnchors({0.f, 0.f}, {1.f, 1.f});
        other.AddComponent<LayoutGroup>(LayoutGroup::Axis::Vertical).SetStretchAcross(true);
        m_Ui.AddElement("A", other, {20.f, 20.f});
        m_Ui.AddElement("B", other, {20.f, 30.f});
        copy.otherColumn = &other;
        return copy;
    }

    /// One frame: the canvas lays out its changes; the bare copy is laid out entirely.
    void Step() { m_Ui.GetEngine().StepFrames(1); }

    /// Every element of both copies, in the same order.
    static void Collect(const GameObject& _Object, std::vector<const GameObject*>& _Out) {
        _Out.push_back(&_Object);
        for (const Transform* child : _Object.GetTransform().GetChildren()) {
            Collect(child->GetGameObject(), _Out);
        }
    }

    /// Both copies have the same elements with the same sizes and places, bit for bit.
    void ExpectSameLayout(const std::string& _Case) {
        ASSERT_TRUE(m_Laid.panel && m_Full.panel && m_Laid.loose && m_Full.loose) << _Case;
        for (const auto& [laid, full] :
             {std::pair{m_Laid.panel, m_Full.panel}, std::pair{m_Laid.loose, m_Full.loose}}) {
            std::vector<const GameObject*> laidElements;
            std::vector<const GameObject*> fullElements;
            Collect(*laid, laidElements);
            Collect(*full, fullElements);
            ASSERT_EQ(laidElements.size(), fullElements.size()) << _Case;
            for (std::size_t index = 0; index < laidElements.size(); ++index) {
                const GameObject& a = *laidElements[index];
                const GameObject& b = *fullElements[index];
                ASSERT_EQ(a.GetName(), b.GetName()) << _Case;
                EXPECT_EQ(a.IsActiveSelf(), b.IsActiveSelf()) << _Case << " " << a.GetName();
                ASSERT_TRUE(RectOf(a) != nullptr && RectOf(b) != nullptr) << _Case;
                EXPECT_EQ(RectOf(a)->GetSize(), RectOf(b)->GetSize()) << _Case << " " << a.GetName();
                EXPECT_EQ(a.GetTransform().GetLocalPosition(), b.GetTransform().GetLocalPosition())
                    << _Case << " " << a.GetName();
            }
        }
    }

    UiTestScene m_Ui;
    Copy m_Laid;
    Copy m_Full;
};

// After each kind of change, deep inside or at the top, frame by frame while the layout settles, the
// canvas that lays out only the changed branches puts every element where a pass over everything does.
TEST_F(BranchLayoutTest, LayingOutTheChangedBranchesGivesWhatAFullPassGives) {
    struct Case {
        const char* name;
        std::function<void(UiTestScene&, Copy&)> change;
    };
    const std::vector<Case> cases = {
        {"a longer text deep inside",
         [](UiTestScene&, Copy& _Copy) {
             _Copy.deepLabel->SetText("a much longer text");
         }},
        {"a row switched off",
         [](UiTestScene&, Copy& _Copy) {
             _Copy.row->SetActive(false);
         }},
        {"the row back on",
         [](UiTestScene&, Copy& _Copy) {
             _Copy.row->SetActive(true);
         }},
        {"a wider panel",
         [](UiTestScene&, Copy& _Copy) {
             RectOf(*_Copy.panel)->SetSizeDelta({700.f, 100.f});
         }},
        {"a loose element resized",
         [](UiTestScene&, Copy& _Copy) {
             RectOf(*_Copy.loose)->SetSizeDelta({260.f, 120.f});
         }},
        {"a text while its row is off",
         [](UiTestScene&, Copy& _Copy) {
             _Copy.row->SetActive(false);
             _Copy.deepLabel->SetText("hidden");
         }},
        {"the row on again",
         [](UiTestScene&, Copy& _Copy) {
             _Copy.row->SetActive(true);
         }},
        {"a label moved to the other column",
         [](UiTestScene&, Copy& _Copy) {
             _Copy.deepLabel->GetTransform().SetParent(&_Copy.otherColumn->GetTransform(), false);
         }},
        {"a new element in a row",
         [](UiTestScene& _Ui, Copy& _Copy) {
             _Ui.AddElement("Label", _Copy.panel->GetTransform().GetChildren().front()->GetGameObject(),
                            {44.f, 12.f});
         }},
        {"an element of a row destroyed",
         [](UiTestScene& _Ui, Copy& _Copy) {
             const Transform& row = *_Copy.panel->GetTransform().GetChildren().front();
             _Ui.GetScene().Destroy(row.GetChildren().front()->GetGameObject());
         }},
        {"a laid-out label turned and scaled",
         [](UiTestScene&, Copy& _Copy) {
             Transform& label = _Copy.deepLabel->GetTransform();
             label.SetLocalScale(glm::vec3(1.4f, 0.7f, 1.f));
             label.SetLocalRotation(glm::angleAxis(0.4f, glm::vec3(0.f, 0.f, 1.f)));
             _Copy.row->GetTransform().SetLocalScale(glm::vec3(1.1f));
         }},
        {"a group's spacing",
         [](UiTestScene&, Copy& _Copy) {
             _Copy.otherColumn->GetComponent<LayoutGroup>()->SetSpacing(15.f);
         }},
        {"a group switched off",
         [](UiTestScene&, Copy& _Copy) {
             _Copy.row->GetComponent<LayoutGroup>()->SetEnabled(false);
         }},
        {"a new text measure",
         [](UiTestScene&, Copy&) {
             TextLabel::SetMeasure([](const TextLabel& _Label) {
                 return glm::vec2(static_cast<float>(_Label.GetText().size()) * 21.f, 33.f);
             });
         }},
    };
    ExpectSameLayout("built");
    for (const Case& entry : cases) {
        entry.change(m_Ui, m_Laid);
        entry.change(m_Ui, m_Full);
        for (int frame = 0; frame < 3; ++frame) {
            Step();
            ExpectSameLayout(std::string(entry.name) + ", frame " + std::to_string(frame));
        }
    }
}

} // namespace
} // namespace engine::testing
