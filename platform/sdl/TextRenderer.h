#pragma once

#include "engine/geometry/Projection.h"
#include "platform/sdl/Gl.h"
#include "platform/sdl/GlMesh.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/ShelfPacker.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

/// Draws what lies flat on the screen: strings through SDL2_ttf (a string in a colour at a screen
/// position, at a pixel size) and the interface's coloured triangles, in the order they are handed over
/// and in as few calls as it can. Each string is rendered once per size into one shared texture (the
/// atlas) and kept there. The strings and the triangles each go into a buffer of their own, uploaded once
/// at Flush() or at the end of the frame and drawn in runs of one kind in the order they came: the
/// triangles through a program that reads no texture, since a software driver pays for every texel
/// fetched over a full-screen cover as much as for the rest of its work. When the atlas is full, what is
/// queued is drawn and the atlas starts over. A string wider or taller than the atlas (2,048 pixels) is
/// not drawn. Positions are pixels from the bottom-left corner of the drawable. Needs SDL_ttf
/// initialised and a current OpenGL context for its whole life.
class TextRenderer {
public:
    /// Uses the font file given; throws std::runtime_error when it cannot be opened.
    explicit TextRenderer(std::filesystem::path _FontFile);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// Starts a frame drawn onto a drawable of that size (sets up the pixel projection).
    void BeginFrame(const engine::ScreenSize& _Screen);
    /// Queues UTF-8 text with the bottom-left corner of its line box at _Position; _PixelSize is the
    /// font's size in pixels. Empty text draws nothing.
    void Draw(const std::string& _Text, const glm::vec2& _Position, float _PixelSize,
              const glm::vec4& _Color);
    /// Queues coloured triangles in pixels (their depth is ignored), drawn in their turn among the strings.
    void AddTriangles(const std::vector<ColoredVertex>& _Triangles);
    /// Width and height in pixels the text takes when drawn at that size.
    glm::vec2 Measure(const std::string& _Text, float _PixelSize);
    /// Draws what is queued, alpha-blended over what is on the drawable, without depth.
    void Flush();
    /// Draws what is left of the frame.
    void EndFrame() { Flush(); }

private:
    /// Where a rendered string lies in the atlas, in texels.
    struct Rendered {
        glm::ivec2 place{0};
        glm::ivec2 size{0};
    };
    struct FontCloser {
        void operator()(TTF_Font* _Font) const;
    };

    TTF_Font* FontForSize(int _PixelSize);
    const Rendered* Render(const std::string& _Text, int _PixelSize);
    /// Empties the atlas, after drawing what is queued.
    void StartAtlasOver();
    /// Copies a rendered line's coverage into the atlas with an empty border of one texel.
    void Upload(const std::uint8_t* _Rgba, int _Pitch, glm::ivec2 _Size, glm::ivec2 _Place);
    void AddQuad(const glm::vec2& _Low, const glm::vec2& _High, const glm::vec2& _UvLow,
                 const glm::vec2& _UvHigh, const glm::vec4& _Color);

    std::filesystem::path m_FontFile;
    GlProgram m_Program;
    GlStreamBuffer m_Stream{ScreenVertex::Layout()};
    GLuint m_Atlas = 0;
    ShelfPacker m_Packer;
    std::map<int, std::unique_ptr<TTF_Font, FontCloser>> m_Fonts;
    /// Rendered strings and measured sizes by font size, then by text.
    std::unordered_map<int, std::unordered_map<std::string, Rendered>> m_Rendered;
    std::unordered_map<int, std::unordered_map<std::string, glm::vec2>> m_Measured;
    std::size_t m_MeasuredCount = 0;
    /// A stretch of what was queued that is all of one kind, in queued order.
    struct Run {
        bool triangles = false;
        GLsizei first = 0;
        GLsizei count = 0;
    };
    /// Marks _Count more vertices of that kind as queued after what came before.
    void ExtendRuns(bool _Triangles, GLsizei _First, GLsizei _Count);

    GlProgram m_TriangleProgram;
    GlStreamBuffer m_TriangleStream;
    std::vector<ScreenVertex> m_Vertices;
    std::vector<ColoredVertex> m_Triangles;
    std::vector<Run> m_Runs;
    std::vector<std::uint8_t> m_Coverage;
    glm::mat4 m_Projection{1.f};
};

} // namespace platform
