#pragma once

#include "platform/sdl/Gl.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace platform {

/// A linked pair of vertex and fragment shaders. Building one that does not compile or link throws
/// std::runtime_error with the shader's log, naming which of the two failed.
class GlProgram {
public:
    GlProgram(std::string_view _Name, const char* _VertexSource, const char* _FragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    /// The location of a uniform (-1 when the shader has none by that name; setting it is then a no-op).
    GLint Uniform(const char* _Name) const;

    void Set(const char* _Name, int _Value) const;
    void Set(const char* _Name, float _Value) const;
    void Set(const char* _Name, const glm::vec2& _Value) const;
    void Set(const char* _Name, const glm::vec3& _Value) const;
    void Set(const char* _Name, const glm::vec4& _Value) const;
    void Set(const char* _Name, const glm::mat4& _Value) const;

private:
    std::string m_Name;
    GLuint m_Program = 0;
};

} // namespace platform
