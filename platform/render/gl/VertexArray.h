#pragma once

#include "platform/render/gl/GlApi.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace render::gl {

// A vertex array object: which buffers feed which attributes.
class VertexArray {
public:
    VertexArray() { glGenVertexArrays(1, &id_); }
    ~VertexArray() { glDeleteVertexArrays(1, &id_); }
    VertexArray(VertexArray&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    VertexArray& operator=(VertexArray&& other) noexcept {
        std::swap(id_, other.id_);
        return *this;
    }
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;

    void Bind() const { glBindVertexArray(id_); }
    // Float attribute `index` read from the buffer bound to GL_ARRAY_BUFFER; divisor 1 steps once per instance.
    // The vertex array must be bound.
    static void FloatAttribute(GLuint index, int components, std::size_t stride, std::size_t offset,
                               GLuint divisor = 0) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset)));
        glVertexAttribDivisor(index, divisor);
    }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace render::gl
