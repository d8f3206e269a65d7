#include "platform/sdl/TextRenderer.h"

#include "platform/sdl/Shaders.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

/// Frames a rendered string may go undrawn before its texture is let go.
constexpr long long c_KeepFrames = 120;
/// Font sizes are rounded to whole pixels and kept within these bounds.
constexpr int c_MinPixelSize = 4;
constexpr int c_MaxPixelSize = 512;

int RoundedSize(float _PixelSize) {
    const int size = static_cast<int>(std::lround(_PixelSize));
    return size < c_MinPixelSize ? c_MinPixelSize : (size > c_MaxPixelSize ? c_MaxPixelSize : size);
}

/// Uploads the coverage of a rendered line (white on transparent, RGBA) as a texture.
GLuint UploadSurface(SDL_Surface& _Surface) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, _Surface.pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _Surface.w, _Surface.h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 _Surface.pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return texture;
}

} // namespace

void TextRenderer::FontCloser::operator()(TTF_Font* _Font) const {
    TTF_CloseFont(_Font);
}

TextRenderer::TextRenderer(std::filesystem::path _FontFile)
    : m_FontFile(std::move(_FontFile)), m_Program("text", shaders::c_TextVertex, shaders::c_TextFragment) {
    if (FontForSize(16) == nullptr) {
        throw std::runtime_error("cannot open the font " + m_FontFile.string() + ": " + TTF_GetError());
    }
    glGenVertexArrays(1, &m_Vao);
    glGenBuffers(1, &m_Buffer);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
}

TextRenderer::~TextRenderer() {
    for (auto& [key, rendered] : m_Cache) {
        glDeleteTextures(1, &rendered.texture);
    }
    glDeleteBuffers(1, &m_Buffer);
    glDeleteVertexArrays(1, &m_Vao);
}

void TextRenderer::BeginFrame(const engine::ScreenSize& _Screen) {
    ++m_Frame;
    m_Program.Use();
    m_Program.Set("u_ViewProjection", glm::ortho(0.f, static_cast<float>(_Screen.width), 0.f,
                                                 static_cast<float>(_Screen.height), -1.f, 1.f));
    m_Program.Set("u_Glyphs", 0);
}

void TextRenderer::Draw(const std::string& _Text, const glm::vec2& _Position, float _PixelSize,
                        const glm::vec4& _Color) {
    const Rendered* rendered = Render(_Text, RoundedSize(_PixelSize));
    if (rendered == nullptr) {
        return;
    }
    const float x0 = std::round(_Position.x);
    const float y0 = std::round(_Position.y);
    const float x1 = x0 + rendered->size.x;
    const float y1 = y0 + rendered->size.y;
    // The surface's first row is the top of the line, so v runs downwards.
    const std::array<float, 24> quad{x0, y0, 0.f, 1.f, x1, y0, 1.f, 1.f, x1, y1, 1.f, 0.f,
                                     x0, y0, 0.f, 1.f, x1, y1, 1.f, 0.f, x0, y1, 0.f, 0.f};
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    m_Program.Use();
    m_Program.Set("u_Color", _Color);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, rendered->texture);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

glm::vec2 TextRenderer::Measure(const std::string& _Text, float _PixelSize) {
    TTF_Font* font = FontForSize(RoundedSize(_PixelSize));
    int width = 0;
    int height = 0;
    if (font == nullptr || _Text.empty() || TTF_SizeUTF8(font, _Text.c_str(), &width, &height) != 0) {
        return {0.f, 0.f};
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

void TextRenderer::EndFrame() {
    for (auto entry = m_Cache.begin(); entry != m_Cache.end();) {
        if (m_Frame - entry->second.lastUsedFrame > c_KeepFrames) {
            glDeleteTextures(1, &entry->second.texture);
            entry = m_Cache.erase(entry);
        } else {
            ++entry;
        }
    }
}

TTF_Font* TextRenderer::FontForSize(int _PixelSize) {
    auto& font = m_Fonts[_PixelSize];
    if (!font) {
        font.reset(TTF_OpenFont(m_FontFile.c_str(), _PixelSize));
    }
    return font.get();
}

const TextRenderer::Rendered* TextRenderer::Render(const std::string& _Text, int _PixelSize) {
    if (_Text.empty()) {
        return nullptr;
    }
    const auto key = std::make_pair(_Text, _PixelSize);
    if (auto found = m_Cache.find(key); found != m_Cache.end()) {
        found->second.lastUsedFrame = m_Frame;
        return &found->second;
    }
    TTF_Font* font = FontForSize(_PixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, _Text.c_str(), SDL_Color{255, 255, 255, 255});
    if (line == nullptr) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(line);
    if (rgba == nullptr) {
        return nullptr;
    }
    Rendered rendered{
        UploadSurface(*rgba), {static_cast<float>(rgba->w), static_cast<float>(rgba->h)}, m_Frame};
    SDL_FreeSurface(rgba);
    return &m_Cache.emplace(key, rendered).first->second;
}

} // namespace platform
