#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class RectTransform;
struct ScreenSize;

/// The root of an interface. An overlay canvas covers the screen: its world position is the centre of
/// the screen and one world unit is one screen pixel, so the world position of any element below it is
/// its screen position. Content is laid out for a reference resolution (1080×1920) and scaled to the
/// screen:
///
///     scale = 2 ^ lerp(log2(screen width / reference width), log2(screen height / reference height), match)
///
/// With match 0 the width decides, with 1 the height, in between a blend in log space (0.5 keeps the
/// area's share). The canvas's rectangle then measures screen / scale reference units.
///
/// Every frame (and on demand) the canvas follows the screen size and runs the layout pass: the
/// content-size fitters and layout groups below it, children first. Only the branches that hold a change
/// since the last pass are laid out again, with the same result as a pass over everything. A world-space
/// canvas keeps the transform and size its content gave it.
class Canvas : public Component {
public:
    enum class Mode { ScreenOverlay, WorldSpace };

    explicit Canvas(GameObject& _Owner) : Component(_Owner) {}

    Mode GetMode() const { return m_Mode; }
    void SetMode(Mode _Mode) {
        m_Mode = _Mode;
        GetScene().MarkLayoutChanged(GetGameObject());
    }
    const glm::vec2& GetReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(const glm::vec2& _Resolution) {
        m_ReferenceResolution = _Resolution;
        GetScene().MarkLayoutChanged(GetGameObject());
    }
    float GetMatchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float _Match);
    /// Canvases are drawn, and hit by the pointer, in ascending sort order; later ones lie on top.
    int GetSortOrder() const { return m_SortOrder; }
    void SetSortOrder(int _Order) { m_SortOrder = _Order; }

    /// Screen pixels per reference unit for the screen the canvas is fitted to.
    float GetScaleFactor() const { return m_ScaleFactor; }
    static float ScaleFactorFor(const ScreenSize& _Screen, const glm::vec2& _Reference, float _Match);

    /// Fits the canvas to the current context's screen and lays out again what changed below it: nothing
    /// when neither the screen nor anything a layout depends on changed since the last time.
    void RefreshLayout();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    friend void ShareLayoutChanges(Scene& _Scene);

    void FitToScreen(RectTransform& _Rect);
    /// The branches of the changes below this canvas, none inside another.
    std::vector<RectTransform*> ChangedBranches() const;

    Mode m_Mode = Mode::ScreenOverlay;
    glm::vec2 m_ReferenceResolution{1080.f, 1920.f};
    float m_Match = 0.5f;
    int m_SortOrder = 0;
    float m_ScaleFactor = 1.f;
    /// The screen size of the last layout pass, and the scene's layout count when the scene's changes
    /// were last handed out.
    bool m_LaidOut = false;
    glm::ivec2 m_LaidOutScreen{0};
    std::uint64_t m_SharedAt = ~std::uint64_t{0};
    /// The changes below this canvas since its last pass, and whether everything must be laid out.
    std::vector<Ref<const GameObject>> m_Changes;
    bool m_ChangedEverywhere = false;
};

/// Hands the scene's marked layout changes to the canvases above them, each to lay them out on its
/// next refresh.
void ShareLayoutChanges(Scene& _Scene);

/// The highest element whose layout a change at _Changed can move when _Canvas lays out, or nullptr when
/// that canvas's pass does not reach the object. A change of an element's size or activity moves its
/// siblings and may resize its parent when the parent lines up its children, and so on upwards; above a
/// parent that lines up nothing, no layout reads the sizes below it.
RectTransform* LayoutBranchOf(const GameObject& _Changed, const GameObject& _Canvas);

/// Applies the content-size fitters and layout groups of the branch, children before their parents.
void RunLayoutPass(RectTransform& _Root);

/// Every active canvas of the loaded scene, in sort order (creation order among equals).
std::vector<Canvas*> ActiveCanvasesInOrder();

} // namespace engine
