#include "platform/sdl/GlMesh.h"

#include <cstddef>

namespace platform {

GlMesh::GlMesh(std::span<const glm::vec3> _Triangles)
    : m_VertexCount(static_cast<GLsizei>(_Triangles.size())) {
    glGenVertexArrays(1, &m_Vao);
    glGenBuffers(1, &m_Buffer);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_Triangles.size_bytes()), _Triangles.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &m_Buffer);
    glDeleteVertexArrays(1, &m_Vao);
}

void GlMesh::Draw() const {
    glBindVertexArray(m_Vao);
    glDrawArrays(GL_TRIANGLES, 0, m_VertexCount);
    glBindVertexArray(0);
}

GlStreamBuffer::GlStreamBuffer() {
    glGenVertexArrays(1, &m_Vao);
    glGenBuffers(1, &m_Buffer);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex),
                          reinterpret_cast<const void*>(offsetof(ColoredVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex),
                          reinterpret_cast<const void*>(offsetof(ColoredVertex, color)));
    glBindVertexArray(0);
}

GlStreamBuffer::~GlStreamBuffer() {
    glDeleteBuffers(1, &m_Buffer);
    glDeleteVertexArrays(1, &m_Vao);
}

void GlStreamBuffer::DrawTriangles(std::span<const ColoredVertex> _Vertices) {
    if (_Vertices.empty()) {
        return;
    }
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    // Orphaning the old storage lets the driver keep drawing from it while we fill the new one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_Vertices.size_bytes()), _Vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_Vertices.size()));
    glBindVertexArray(0);
}

} // namespace platform
