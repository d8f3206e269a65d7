#pragma once

#include "platform/sdl/Gl.h"

#include <glm/glm.hpp>

#include <span>

namespace platform {

/// A triangle list of positions uploaded once to the GPU (attribute 0).
class GlMesh {
public:
    explicit GlMesh(std::span<const glm::vec3> _Triangles);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Draw() const;

private:
    GLuint m_Vao = 0;
    GLuint m_Buffer = 0;
    GLsizei m_VertexCount = 0;
};

/// A coloured vertex built anew every frame (trails, sprites, interface quads).
struct ColoredVertex {
    glm::vec3 position;
    glm::vec4 color;
};

/// A buffer of coloured vertices streamed to the GPU for each draw: position at attribute 0, colour at 1.
class GlStreamBuffer {
public:
    GlStreamBuffer();
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    /// Uploads the vertices and draws them as a triangle list.
    void DrawTriangles(std::span<const ColoredVertex> _Vertices);

private:
    GLuint m_Vao = 0;
    GLuint m_Buffer = 0;
};

} // namespace platform
