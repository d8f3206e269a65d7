#pragma once

#include "platform/sdl/Gl.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

namespace platform {

/// One vertex attribute of an interleaved vertex: its shader location, float count and byte offset.
struct VertexAttribute {
    GLuint location;
    GLint components;
    std::size_t offset;
};

/// How a vertex type lies in memory, for the buffers below.
struct VertexLayout {
    std::vector<VertexAttribute> attributes;
    GLsizei stride = 0;
};

/// A coloured vertex built anew every frame (trails, sprites, interface quads): position at attribute 0,
/// colour at 1.
struct ColoredVertex {
    glm::vec3 position;
    glm::vec4 color;

    static VertexLayout Layout();
};

/// A vertex of what is drawn flat on the screen: position in pixels at attribute 0, texture coordinates
/// in the text atlas at 1 and colour at 2.
struct ScreenVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;

    static VertexLayout Layout();
};

/// A vertex of a lit surface in world space: position at attribute 0, its facet's normal at 1 and the
/// surface colour at 2. The meshes of a frame are put together from these, one buffer per blend state.
struct LitVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;

    static VertexLayout Layout();
};

/// A corner of the water grid in the grid's own x-z plane, with the two other corners of its triangle
/// in turn (attributes 0, 1 and 2), so the vertex stage finds the swollen facet's normal by itself.
struct WaterVertex {
    glm::vec2 corner;
    glm::vec2 next;
    glm::vec2 last;

    static VertexLayout Layout();
};

/// A vertex array whose attributes follow a layout, bound to one buffer.
class GlVertexArray {
public:
    explicit GlVertexArray(const VertexLayout& _Layout);
    ~GlVertexArray();
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;

    /// Binds the array and its buffer.
    void Bind() const;
    GLsizei Stride() const { return m_Stride; }

private:
    GLuint m_Vao = 0;
    GLuint m_Buffer = 0;
    GLsizei m_Stride = 0;
};

/// A triangle list uploaded once to the GPU.
class GlMesh {
public:
    template <class Vertex>
    explicit GlMesh(std::span<const Vertex> _Triangles) : m_Array(Vertex::Layout()) {
        Upload(_Triangles.data(), _Triangles.size_bytes(), _Triangles.size());
    }

    void Draw() const { Draw(0, m_VertexCount); }
    /// Draws _Count vertices from _First on.
    void Draw(GLsizei _First, GLsizei _Count) const;

private:
    void Upload(const void* _Data, std::size_t _Bytes, std::size_t _Count);

    GlVertexArray m_Array;
    GLsizei m_VertexCount = 0;
};

/// A buffer of vertices of one type streamed to the GPU for each draw.
class GlStreamBuffer {
public:
    explicit GlStreamBuffer(const VertexLayout& _Layout = ColoredVertex::Layout()) : m_Array(_Layout) {}

    /// Uploads the vertices and draws them as a triangle list in one call; their type must be the one
    /// of the layout given.
    template <class Vertex>
    void DrawTriangles(std::span<const Vertex> _Vertices) {
        DrawBytes(_Vertices.data(), sizeof(Vertex), _Vertices.size_bytes(), _Vertices.size());
    }
    template <class Vertex>
    void DrawTriangles(const std::vector<Vertex>& _Vertices) {
        DrawTriangles(std::span<const Vertex>(_Vertices));
    }

    /// Uploads the vertices without drawing them, for several draws of parts of them.
    template <class Vertex>
    void Upload(const std::vector<Vertex>& _Vertices) {
        UploadBytes(_Vertices.data(), sizeof(Vertex), _Vertices.size() * sizeof(Vertex));
    }
    /// Draws _Count of the vertices uploaded last, from _First on, as a triangle list.
    void DrawUploaded(GLsizei _First, GLsizei _Count) const;

private:
    void UploadBytes(const void* _Data, std::size_t _Stride, std::size_t _Bytes);
    void DrawBytes(const void* _Data, std::size_t _Stride, std::size_t _Bytes, std::size_t _Count);

    GlVertexArray m_Array;
};

} // namespace platform
