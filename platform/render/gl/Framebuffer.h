#pragma once

#include "platform/render/gl/GlApi.h"

#include <cstdint>
#include <vector>

namespace render::gl {

// An off-screen target: an RGBA8 colour texture with an optional depth buffer, a depth texture alone (the shadow
// map, sampled with depth comparison), or multisampled colour and depth. Binding it sets the GL viewport to its whole
// size.
class Framebuffer {
public:
    static Framebuffer Color(int width, int height, bool withDepth = true);
    static Framebuffer DepthOnly(int width, int height);
    // Colour and depth renderbuffers of `samples` samples a pixel: drawn into, then resolved by a blit.
    static Framebuffer Multisampled(int width, int height, int samples);
    ~Framebuffer();
    Framebuffer(Framebuffer&& other) noexcept;
    Framebuffer& operator=(Framebuffer&& other) noexcept;
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    void Bind() const;
    // The colour texture (0 for a depth-only target) and the depth texture (0 unless depth-only).
    GLuint colorTexture() const { return color_; }
    GLuint depthTexture() const { return depthTexture_; }
    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The colour pixels as RGBA bytes, the bottom row first.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    Framebuffer(int width, int height);

    GLuint id_ = 0;
    GLuint color_ = 0;
    GLuint depthTexture_ = 0;
    GLuint depthBuffer_ = 0;
    GLuint colorBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace render::gl
