#pragma once

#include "engine/core/Component.h"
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
/// content-size fitters and layout groups below it, children first. A world-space canvas keeps the
/// transform and size its content gave it.
class Canvas : public Component {
public:
    enum class Mode { ScreenOverlay, WorldSpace };

    explicit Canvas(GameObject& _Owner) : Component(_Owner) {}

    Mode GetMode() const { return m_Mode; }
    void SetMode(Mode _Mode) {
        m_Mode = _Mode;
        GetScene().MarkLayoutChanged();
    }
    const glm::vec2& GetReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(const glm::vec2& _Resolution) {
        m_ReferenceResolution = _Resolution;
        GetScene().MarkLayoutChanged();
    }
    float GetMatchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float _Match);
    /// Canvases are drawn, and hit by the pointer, in ascending sort order; later ones lie on top.
    int GetSortOrder() const { return m_SortOrder; }
    void SetSortOrder(int _Order) { m_SortOrder = _Order; }

    /// Screen pixels per reference unit for the screen the canvas is fitted to.
    float GetScaleFactor() const { return m_ScaleFactor; }
    static float ScaleFactorFor(const ScreenSize& _Screen, const glm::vec2& _Reference, float _Match);

    /// Fits the canvas to the current context's screen and lays out everything below it, unless neither
    /// the screen nor anything the layout depends on changed since the last time.
    void RefreshLayout();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void FitToScreen(RectTransform& _Rect);

    Mode m_Mode = Mode::ScreenOverlay;
    glm::vec2 m_ReferenceResolution{1080.f, 1920.f};
    float m_Match = 0.5f;
    int m_SortOrder = 0;
    float m_ScaleFactor = 1.f;
    /// The scene's layout count and the screen size before the last layout pass.
    bool m_LaidOut = false;
    std::uint64_t m_LaidOutAt = 0;
    glm::ivec2 m_LaidOutScreen{0};
};

/// Applies the content-size fitters and layout groups of the branch, children before their parents.
void RunLayoutPass(RectTransform& _Root);

/// Every active canvas of the loaded scene, in sort order (creation order among equals).
std::vector<Canvas*> ActiveCanvasesInOrder();

} // namespace engine
