/*
 * Describes interleaved vertex types to OpenGL and draws triangle lists from them. Each layout
 * becomes a vertex array with one buffer of its own, which GlMesh fills once and GlStreamBuffer
 * refills on upload. Uploads and draws bind the array first and leave none bound. The OpenGL
 * context must be current throughout, destruction included.
 */
#include "platform/sdl/GlMesh.h"

#include <stdexcept>

namespace platform {

// The locations must match the inputs of the shader drawn with. Offsets follow the members if they
// are reordered, but the component counts are written by hand.
VertexLayout ColoredVertex::Layout() {
    return {{{0, 3, offsetof(ColoredVertex, position)}, {1, 4, offsetof(ColoredVertex, color)}},
            sizeof(ColoredVertex)};
}

VertexLayout ScreenVertex::Layout() {
    return {{{0, 2, offsetof(ScreenVertex, position)},
             {1, 2, offsetof(ScreenVertex, uv)},
             {2, 4, offsetof(ScreenVertex, color)}},
            sizeof(ScreenVertex)};
}

VertexLayout LitVertex::Layout() {
    return {{{0, 3, offsetof(LitVertex, position)},
             {1, 3, offsetof(LitVertex, normal)},
             {2, 4, offsetof(LitVertex, color)}},
            sizeof(LitVertex)};
}

VertexLayout WaterVertex::Layout() {
    return {{{0, 2, offsetof(WaterVertex, corner)},
             {1, 2, offsetof(WaterVertex, next)},
             {2, 2, offsetof(WaterVertex, last)}},
            sizeof(WaterVertex)};
}

GlVertexArray::GlVertexArray(const VertexLayout& _Layout) : m_Stride(_Layout.stride) {
    glGenVertexArrays(1, &m_Vao);
    glGenBuffers(1, &m_Buffer);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    for (const VertexAttribute& attribute : _Layout.attributes) {
        glEnableVertexAttribArray(attribute.location);
        // This call records the buffer bound to GL_ARRAY_BUFFER right now, so the buffer has to be
        // bound before the loop. The last argument is a byte offset into it, not an address.
        glVertexAttribPointer(attribute.location, attribute.components, GL_FLOAT, GL_FALSE, _Layout.stride,
                              reinterpret_cast<const void*>(attribute.offset));
    }
    glBindVertexArray(0);
}

GlVertexArray::~GlVertexArray() {
    glDeleteBuffers(1, &m_Buffer);
    glDeleteVertexArrays(1, &m_Vao);
}

void GlVertexArray::Bind() const {
    glBindVertexArray(m_Vao);
    // A vertex array does not restore the GL_ARRAY_BUFFER binding, and glBufferData writes to
    // whatever is bound there, so uploads rely on this line.
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
}

void GlMesh::Upload(const void* _Data, std::size_t _Bytes, std::size_t _Count) {
    m_VertexCount = static_cast<GLsizei>(_Count);
    m_Array.Bind();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_Bytes), _Data, GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlMesh::Draw(GLsizei _First, GLsizei _Count) const {
    if (_Count <= 0) {
        return;
    }
    m_Array.Bind();
    glDrawArrays(GL_TRIANGLES, _First, _Count);
    glBindVertexArray(0);
}

void GlStreamBuffer::UploadBytes(const void* _Data, std::size_t _Stride, std::size_t _Bytes) {
    // The stride stands in for the vertex type: 32-byte ScreenVertex data handed to a buffer laid
    // out for the 28-byte ColoredVertex throws.
    if (_Stride != static_cast<std::size_t>(m_Array.Stride())) {
        throw std::logic_error("a stream buffer was handed vertices of another layout");
    }
    // An empty list leaves the previous contents in place; DrawBytes then asks for zero vertices
    // and draws nothing.
    if (_Bytes == 0) {
        return;
    }
    m_Array.Bind();
    // Orphaning the old storage lets the driver keep drawing from it while we fill the new one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_Bytes), _Data, GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void GlStreamBuffer::DrawUploaded(GLsizei _First, GLsizei _Count) const {
    if (_Count <= 0) {
        return;
    }
    m_Array.Bind();
    glDrawArrays(GL_TRIANGLES, _First, _Count);
    glBindVertexArray(0);
}

void GlStreamBuffer::DrawBytes(const void* _Data, std::size_t _Stride, std::size_t _Bytes,
                               std::size_t _Count) {
    UploadBytes(_Data, _Stride, _Bytes);
    DrawUploaded(0, static_cast<GLsizei>(_Count));
}

} // namespace platform
