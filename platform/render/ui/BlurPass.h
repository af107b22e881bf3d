#pragma once

#include <memory>

#include "platform/render/Viewport.h"

namespace render {

// A separable Gaussian blur of a picture: across into a texture of its own, then down into the framebuffer bound
// when Apply is called. The strength follows an amount from 0 (a plain copy, pixel for pixel) to 1 (a spread of
// MAX_SIGMA of the picture's height, so the look does not change with the resolution).
//
// Made, used and destroyed while a GL 3.3 core context is current.
class BlurPass {
public:
    static constexpr float MAX_SIGMA = 0.012f;  // of the picture's height, at amount 1
    static constexpr int MAX_TAPS = 16;         // each side; wider spreads space the taps out

    BlurPass();
    ~BlurPass();
    BlurPass(const BlurPass&) = delete;
    BlurPass& operator=(const BlurPass&) = delete;

    // `sourceTexture` is the GL name of a width x height colour texture; it is drawn over `target` of the bound
    // framebuffer. Amounts outside 0..1 are clamped.
    void Apply(unsigned int sourceTexture, int width, int height, float amount, const Viewport& target,
               DrawStats& stats);

    // The Gaussian's standard deviation in pixels.
    static float Sigma(float amount, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace render
