#pragma once

#include "platform/render/gl/GlApi.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace render::gl {

// A shader that did not compile, or a program that did not link; the message names the stage and quotes GL's log.
class ShaderError : public std::runtime_error {
public:
    ShaderError(std::string stage, const std::string& message)
        : std::runtime_error(message), stage_(std::move(stage)) {}
    // "vertex", "fragment" or "link".
    const std::string& stage() const { return stage_; }

private:
    std::string stage_;
};

// A linked GLSL program made from vertex and fragment source. Uniform locations are looked up once per name;
// setting a uniform the program does not use (GL optimised it out) does nothing.
class ShaderProgram {
public:
    // Throws ShaderError. `name` says which program in the message, e.g. "mesh".
    ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }
    GLint Location(const char* uniform);

    void Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
    void Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
    void Set(const char* uniform, float x, float y) { glUniform2f(Location(uniform), x, y); }
    void Set(const char* uniform, float x, float y, float z) { glUniform3f(Location(uniform), x, y, z); }
    void Set(const char* uniform, float x, float y, float z, float w) { glUniform4f(Location(uniform), x, y, z, w); }
    // Sixteen floats, column by column.
    void SetMatrix(const char* uniform, const float* columnMajor) {
        glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, columnMajor);
    }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace render::gl
