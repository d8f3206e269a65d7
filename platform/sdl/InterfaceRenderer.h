#pragma once

#include "engine/geometry/Projection.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"
#include "platform/sdl/GlMesh.h"
#include "platform/sdl/InterfaceText.h"

#include <glm/glm.hpp>

#include <unordered_map>
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class Graphic;
class Image;
class TextLabel;
} // namespace engine

namespace platform {

class TextRenderer;

/// The tint an element and everything inside it are drawn with: the parent's tint, times the disabled
/// tint when the element is a selectable that cannot be pressed and shows the disabled look.
glm::vec4 ElementTint(const engine::GameObject& _Object, const glm::vec4& _ParentTint);

/// Draws the interface over the scene. Every active overlay canvas is drawn in its sort order, and
/// within it every enabled graphic of its active branch in hierarchy order, so later elements lie on
/// top; a canvas nested in another is drawn in its own turn, not with its parent. Images are the shapes
/// of their sprite names (see InterfaceShapes.h) in their rectangles, coloured by their colour with
/// the alpha of the canvas groups above, cut to their fill. An element under a selectable that cannot
/// be pressed takes the selectable's disabled tint, so a disabled button looks disabled. Labels go through
/// the text renderer in their coloured runs, at their font size times the element's scale on the screen.
/// A label's strings are placed again only when what they depend on changed (its runs, colour, alignment,
/// rectangle, size on the screen or alpha); labels not drawn in a frame are forgotten.
/// The triangles of images and the strings of labels are handed to the text renderer in this order, which
/// draws them all in one call at the end of the frame. World-space canvases are not drawn: the game's
/// interface lies over the screen.
///
/// While it lives, the current engine context lays labels out with the sizes the font really gives.
/// Needs a current OpenGL context and the engine context of the game for its whole life.
class InterfaceRenderer {
public:
    explicit InterfaceRenderer(TextRenderer& _Text);
    ~InterfaceRenderer();
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    /// Draws the loaded scene's interface onto a drawable of that size. The text renderer's frame must
    /// have begun.
    void Draw(const engine::ScreenSize& _Screen);

private:
    /// Draws the object's graphics and its children's, tinted by _Tint (white, or the disabled tint).
    void DrawCanvas(const engine::GameObject& _Object, bool _IsRoot, const glm::vec4& _Tint);
    void DrawGraphic(const engine::Graphic& _Graphic, const glm::vec4& _Tint);
    void AddImage(const engine::Image& _Image, const glm::vec4& _Tint);
    void DrawLabel(const engine::TextLabel& _Label, const glm::vec4& _Tint);
    /// The label's strings placed in its rectangle, from the last frame when nothing changed.
    const std::vector<PlacedRun>& PlacedText(const engine::TextLabel& _Label, float _PixelSize, float _Alpha);
    /// Hands the images' triangles gathered so far to the text renderer, before a label's strings.
    void HandOverQuads();

    TextRenderer& m_Text;
    /// What a label's strings were placed from, and where they went.
    struct PlacedLabel {
        std::vector<engine::TextRun> runs;
        glm::vec4 color{0.f};
        engine::TextAlignment alignment = engine::TextAlignment::Center;
        engine::Rect rect;
        float pixelSize = 0.f;
        float alpha = 0.f;
        std::vector<PlacedRun> placed;
        long long lastFrame = 0;
    };

    TextMeasure m_Measure;
    std::vector<ColoredVertex> m_Vertices;
    std::unordered_map<const engine::TextLabel*, PlacedLabel> m_Placed;
    long long m_Frame = 0;
};

} // namespace platform
