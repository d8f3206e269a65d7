#pragma once

#include "engine/geometry/Projection.h"
#include "platform/sdl/Gl.h"
#include "platform/sdl/GlProgram.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace platform {

/// Draws strings in the window through SDL2_ttf: a string in a colour at a screen position, at a pixel
/// size. Each string is rendered once per size into a texture and kept while it is drawn; textures not
/// drawn for a while are let go. Positions are pixels from the bottom-left corner of the drawable.
/// Needs SDL_ttf initialised and a current OpenGL context for its whole life.
class TextRenderer {
public:
    /// Uses the font file given; throws std::runtime_error when it cannot be opened.
    explicit TextRenderer(std::filesystem::path _FontFile);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// Starts a frame drawn onto a drawable of that size (sets up the pixel projection).
    void BeginFrame(const engine::ScreenSize& _Screen);
    /// Draws UTF-8 text with the bottom-left corner of its line box at _Position; _PixelSize is the
    /// font's size in pixels. Empty text draws nothing.
    void Draw(const std::string& _Text, const glm::vec2& _Position, float _PixelSize,
              const glm::vec4& _Color);
    /// Width and height in pixels the text takes when drawn at that size.
    glm::vec2 Measure(const std::string& _Text, float _PixelSize);
    /// Lets go of the textures of strings not drawn in the last frames.
    void EndFrame();

private:
    /// One rendered string.
    struct Rendered {
        GLuint texture = 0;
        glm::vec2 size{0.f};
        long long lastUsedFrame = 0;
    };
    struct FontCloser {
        void operator()(TTF_Font* _Font) const;
    };

    TTF_Font* FontForSize(int _PixelSize);
    const Rendered* Render(const std::string& _Text, int _PixelSize);

    std::filesystem::path m_FontFile;
    GlProgram m_Program;
    GLuint m_Vao = 0;
    GLuint m_Buffer = 0;
    std::map<int, std::unique_ptr<TTF_Font, FontCloser>> m_Fonts;
    std::map<std::pair<std::string, int>, Rendered> m_Cache;
    long long m_Frame = 0;
};

} // namespace platform
