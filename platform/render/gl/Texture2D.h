#pragma once

#include "platform/render/gl/GlApi.h"

#include <cstdint>
#include <utility>

namespace render::gl {

enum class Filter { Linear, Nearest };

// An RGBA8 texture, edges clamped.
class Texture2D {
public:
    // Pixels are width * height RGBA bytes, the first row at the bottom (GL's order); null leaves them undefined.
    Texture2D(int width, int height, const std::uint8_t* rgba = nullptr, Filter filter = Filter::Linear);
    ~Texture2D() { glDeleteTextures(1, &id_); }
    Texture2D(Texture2D&& other) noexcept
        : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_) {}
    Texture2D& operator=(Texture2D&& other) noexcept {
        std::swap(id_, other.id_);
        std::swap(width_, other.width_);
        std::swap(height_, other.height_);
        return *this;
    }
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Replaces a rectangle of w * h RGBA bytes at (x, y).
    void Upload(int x, int y, int w, int h, const std::uint8_t* rgba);
    void SetFilter(Filter filter);
    void Bind(int unit) const {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, id_);
    }
    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace render::gl
