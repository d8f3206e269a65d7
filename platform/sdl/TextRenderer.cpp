#include "platform/sdl/TextRenderer.h"

#include "platform/sdl/Shaders.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

/// Texels per side of the atlas.
constexpr int c_AtlasSize = 2048;
/// Measured sizes kept before the list is started over, so changing texts cannot grow it without end.
constexpr std::size_t c_MostMeasured = 4096;
/// Font sizes are rounded to whole pixels and kept within these bounds.
constexpr int c_MinPixelSize = 4;
constexpr int c_MaxPixelSize = 512;

int RoundedSize(float _PixelSize) {
    const int size = static_cast<int>(std::lround(_PixelSize));
    return size < c_MinPixelSize ? c_MinPixelSize : (size > c_MaxPixelSize ? c_MaxPixelSize : size);
}

GLuint MakeAtlasTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Every quad maps one texel onto one pixel, so the nearest texel is the one under the pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Left undefined: every line is uploaded with an empty border, and no quad samples beyond that.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, c_AtlasSize, c_AtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    return texture;
}

} // namespace

void TextRenderer::FontCloser::operator()(TTF_Font* _Font) const {
    TTF_CloseFont(_Font);
}

TextRenderer::TextRenderer(std::filesystem::path _FontFile)
    : m_FontFile(std::move(_FontFile)), m_Program("text", shaders::c_ScreenVertex, shaders::c_ScreenFragment),
      m_Atlas(MakeAtlasTexture()), m_Packer(c_AtlasSize),
      m_TriangleProgram("screen triangles", shaders::c_FlatVertex, shaders::c_FlatFragment) {
    if (FontForSize(16) == nullptr) {
        glDeleteTextures(1, &m_Atlas);
        throw std::runtime_error("cannot open the font " + m_FontFile.string() + ": " + TTF_GetError());
    }
    StartAtlasOver();
}

TextRenderer::~TextRenderer() {
    glDeleteTextures(1, &m_Atlas);
}

void TextRenderer::BeginFrame(const engine::ScreenSize& _Screen) {
    m_Projection = glm::ortho(0.f, static_cast<float>(_Screen.width), 0.f, static_cast<float>(_Screen.height),
                              -1.f, 1.f);
}

void TextRenderer::Draw(const std::string& _Text, const glm::vec2& _Position, float _PixelSize,
                        const glm::vec4& _Color) {
    const Rendered* rendered = Render(_Text, RoundedSize(_PixelSize));
    if (rendered == nullptr) {
        return;
    }
    const glm::vec2 low{std::round(_Position.x), std::round(_Position.y)};
    const glm::vec2 size(rendered->size);
    const glm::vec2 place(rendered->place);
    // The rendered line's first row is the top of the line, so v runs downwards.
    AddQuad(low, low + size, glm::vec2(place.x, place.y + size.y) / static_cast<float>(c_AtlasSize),
            glm::vec2(place.x + size.x, place.y) / static_cast<float>(c_AtlasSize), _Color);
}

void TextRenderer::AddTriangles(const std::vector<ColoredVertex>& _Triangles) {
    ExtendRuns(true, static_cast<GLsizei>(m_Triangles.size()), static_cast<GLsizei>(_Triangles.size()));
    for (const ColoredVertex& vertex : _Triangles) {
        m_Triangles.push_back({glm::vec3(glm::vec2(vertex.position), 0.f), vertex.color});
    }
}

void TextRenderer::ExtendRuns(bool _Triangles, GLsizei _First, GLsizei _Count) {
    if (_Count <= 0) {
        return;
    }
    if (!m_Runs.empty() && m_Runs.back().triangles == _Triangles) {
        m_Runs.back().count += _Count;
    } else {
        m_Runs.push_back({_Triangles, _First, _Count});
    }
}

glm::vec2 TextRenderer::Measure(const std::string& _Text, float _PixelSize) {
    const int pixelSize = RoundedSize(_PixelSize);
    auto& measured = m_Measured[pixelSize];
    if (const auto found = measured.find(_Text); found != measured.end()) {
        return found->second;
    }
    TTF_Font* font = FontForSize(pixelSize);
    int width = 0;
    int height = 0;
    if (font == nullptr || _Text.empty() || TTF_SizeUTF8(font, _Text.c_str(), &width, &height) != 0) {
        return {0.f, 0.f};
    }
    if (++m_MeasuredCount > c_MostMeasured) {
        for (auto& [size, texts] : m_Measured) {
            texts.clear();
        }
        m_MeasuredCount = 1;
    }
    const glm::vec2 size{static_cast<float>(width), static_cast<float>(height)};
    measured.emplace(_Text, size);
    return size;
}

void TextRenderer::Flush() {
    if (m_Runs.empty()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_Program.Use();
    m_Program.Set("u_ViewProjection", m_Projection);
    m_Program.Set("u_Atlas", 0);
    m_TriangleProgram.Use();
    m_TriangleProgram.Set("u_ViewProjection", m_Projection);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Atlas);
    m_Stream.Upload(m_Vertices);
    m_TriangleStream.Upload(m_Triangles);
    for (const Run& run : m_Runs) {
        (run.triangles ? m_TriangleProgram : m_Program).Use();
        (run.triangles ? m_TriangleStream : m_Stream).DrawUploaded(run.first, run.count);
    }
    glDisable(GL_BLEND);
    m_Vertices.clear();
    m_Triangles.clear();
    m_Runs.clear();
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
    auto& rendered = m_Rendered[_PixelSize];
    if (const auto found = rendered.find(_Text); found != rendered.end()) {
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
    const glm::ivec2 size{rgba->w, rgba->h};
    std::optional<glm::ivec2> place = m_Packer.Place(size);
    if (!place) {
        StartAtlasOver();
        place = m_Packer.Place(size);
    }
    if (place) {
        Upload(static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch, size, *place);
    }
    SDL_FreeSurface(rgba);
    if (!place) {
        return nullptr;
    }
    // Starting the atlas over emptied the lists, so the one of this size is looked up again.
    return &m_Rendered[_PixelSize].emplace(_Text, Rendered{*place, size}).first->second;
}

void TextRenderer::StartAtlasOver() {
    Flush();
    m_Packer.Clear();
    m_Rendered.clear();
}

void TextRenderer::Upload(const std::uint8_t* _Rgba, int _Pitch, glm::ivec2 _Size, glm::ivec2 _Place) {
    const glm::ivec2 bordered = _Size + 2;
    m_Coverage.assign(static_cast<std::size_t>(bordered.x) * static_cast<std::size_t>(bordered.y), 0);
    for (int row = 0; row < _Size.y; ++row) {
        const std::uint8_t* source = _Rgba + static_cast<std::ptrdiff_t>(row) * _Pitch;
        std::uint8_t* target = &m_Coverage[static_cast<std::size_t>(row + 1) * bordered.x + 1];
        for (int column = 0; column < _Size.x; ++column) {
            target[column] = source[column * 4 + 3];
        }
    }
    glBindTexture(GL_TEXTURE_2D, m_Atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, _Place.x - 1, _Place.y - 1, bordered.x, bordered.y, GL_RED,
                    GL_UNSIGNED_BYTE, m_Coverage.data());
}

void TextRenderer::AddQuad(const glm::vec2& _Low, const glm::vec2& _High, const glm::vec2& _UvLow,
                           const glm::vec2& _UvHigh, const glm::vec4& _Color) {
    const ScreenVertex lowLeft{_Low, _UvLow, _Color};
    const ScreenVertex lowRight{{_High.x, _Low.y}, {_UvHigh.x, _UvLow.y}, _Color};
    const ScreenVertex highRight{_High, _UvHigh, _Color};
    const ScreenVertex highLeft{{_Low.x, _High.y}, {_UvLow.x, _UvHigh.y}, _Color};
    ExtendRuns(false, static_cast<GLsizei>(m_Vertices.size()), 6);
    m_Vertices.insert(m_Vertices.end(), {lowLeft, lowRight, highRight, lowLeft, highRight, highLeft});
}

} // namespace platform
