/*
 * Builds a GL program from vertex and fragment source and looks up its uniforms by name.
 * Construction translates each source to this build's GLSL dialect, compiles both stages, then
 * links them; a failure at any step frees the GL objects made so far and throws a ShaderError
 * carrying GL's own log.
 */
#include "platform/render/gl/ShaderProgram.h"

#include <string>
#include <vector>

#include "platform/render/gl/ShaderDialect.h"

namespace render::gl {
namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero. A length of 0 still gets one zero byte, so the
    // result is then an empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint Compile(std::string_view program, GLenum type, const char* stage, std::string_view source) {
    GLuint shader = glCreateShader(type);
    const std::string translated = ForThisGl(source);
    const char* text = translated.data();
    const auto length = static_cast<GLint>(translated.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The log is read first, since it goes with the shader.
        std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw ShaderError(stage, "the " + std::string(stage) + " shader of the " + std::string(program) +
                                     " program did not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, "vertex", vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, "fragment", fragmentSource);
    } catch (...) {
        // Compile has already deleted its own failed shader, leaving only the vertex one to free.
        glDeleteShader(vertex);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::string log = ProgramLog(id_);
        // The destructor does not run for a constructor that throws, so the program is deleted
        // here.
        glDeleteProgram(id_);
        id_ = 0;
        throw ShaderError("link", "the " + std::string(name) + " program did not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(id_);
}

// Asks GL once per name and remembers the answer, including the -1 for a name that is not an
// active uniform.
GLint ShaderProgram::Location(const char* uniform) {
    auto found = locations_.find(uniform);
    if (found == locations_.end()) {
        found = locations_.emplace(uniform, glGetUniformLocation(id_, uniform)).first;
    }
    return found->second;
}

}  // namespace render::gl
