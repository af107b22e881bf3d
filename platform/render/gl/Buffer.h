#pragma once

#include "platform/render/gl/GlApi.h"

#include <cstddef>
#include <utility>

namespace render::gl {

// A GL buffer object for one target (vertices, indices or per-instance data).
class Buffer {
public:
    explicit Buffer(GLenum target) : target_(target) { glGenBuffers(1, &id_); }
    ~Buffer() { glDeleteBuffers(1, &id_); }
    Buffer(Buffer&& other) noexcept : target_(other.target_), id_(std::exchange(other.id_, 0)) {}
    Buffer& operator=(Buffer&& other) noexcept {
        std::swap(target_, other.target_);
        std::swap(id_, other.id_);
        return *this;
    }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    void Bind() const { glBindBuffer(target_, id_); }
    // Replaces the whole store; stream data gives GL a fresh store each frame instead of waiting on the last one.
    void Upload(const void* data, std::size_t bytes, GLenum usage = GL_STATIC_DRAW) {
        Bind();
        glBufferData(target_, static_cast<GLsizeiptr>(bytes), data, usage);
        size_ = bytes;
    }
    GLuint id() const { return id_; }
    std::size_t size() const { return size_; }

private:
    GLenum target_;
    GLuint id_ = 0;
    std::size_t size_ = 0;
};

}  // namespace render::gl
