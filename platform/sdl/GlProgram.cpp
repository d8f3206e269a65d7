/*
 * Compiles a vertex and a fragment shader, links them and sets uniforms by name. The constructor
 * either ends with a linked program or throws with the driver's log. Use must come before Set,
 * because the glUniform calls write to whichever program is in use.
 */
#include "platform/sdl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>
#include <vector>

namespace platform {

namespace {

std::string ShaderLog(GLuint _Shader) {
    GLint length = 0;
    glGetShaderiv(_Shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating zero and is 0 without a log. Keeping at least
    // one zeroed byte makes data() a valid empty string then.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(_Shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint CompileShader(std::string_view _Name, GLenum _Kind, const char* _Source) {
    const GLuint shader = glCreateShader(_Kind);
    glShaderSource(shader, 1, &_Source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The log is deleted along with the shader, so it is copied first.
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        const char* kind = _Kind == GL_VERTEX_SHADER ? "vertex" : "fragment";
        throw std::runtime_error(std::string("the ") + kind + " shader of \"" + std::string(_Name) +
                                 "\" does not compile: " + log);
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(std::string_view _Name, const char* _VertexSource, const char* _FragmentSource)
    : m_Name(_Name) {
    const GLuint vertex = CompileShader(_Name, GL_VERTEX_SHADER, _VertexSource);
    const GLuint fragment = CompileShader(_Name, GL_FRAGMENT_SHADER, _FragmentSource);
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vertex);
    glAttachShader(m_Program, fragment);
    glLinkProgram(m_Program);
    // Deleting an attached shader only marks it: it lives until the program lets go of it, so from
    // here on deleting the program frees all three.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // The terminating zero takes one byte, so a log is cut after 1023 characters.
        std::vector<char> log(1024, '\0');
        glGetProgramInfoLog(m_Program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        // The destructor does not run when the constructor throws, so the program is deleted here.
        glDeleteProgram(m_Program);
        throw std::runtime_error("the shaders of \"" + m_Name + "\" do not link: " + log.data());
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(m_Program);
}

void GlProgram::Use() const {
    glUseProgram(m_Program);
}

GLint GlProgram::Uniform(const char* _Name) const {
    // Asked of OpenGL on each call; no location is cached.
    return glGetUniformLocation(m_Program, _Name);
}

void GlProgram::Set(const char* _Name, int _Value) const {
    // Samplers go through this overload too, with the number of their texture unit.
    glUniform1i(Uniform(_Name), _Value);
}
void GlProgram::Set(const char* _Name, float _Value) const {
    glUniform1f(Uniform(_Name), _Value);
}
void GlProgram::Set(const char* _Name, const glm::vec2& _Value) const {
    glUniform2fv(Uniform(_Name), 1, glm::value_ptr(_Value));
}
void GlProgram::Set(const char* _Name, const glm::vec3& _Value) const {
    glUniform3fv(Uniform(_Name), 1, glm::value_ptr(_Value));
}
void GlProgram::Set(const char* _Name, const glm::vec4& _Value) const {
    glUniform4fv(Uniform(_Name), 1, glm::value_ptr(_Value));
}
void GlProgram::Set(const char* _Name, const glm::mat4& _Value) const {
    // glm stores matrices by column, as OpenGL reads them, hence no transpose.
    glUniformMatrix4fv(Uniform(_Name), 1, GL_FALSE, glm::value_ptr(_Value));
}

} // namespace platform
