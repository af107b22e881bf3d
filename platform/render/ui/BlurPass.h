#pragma once

#include <memory>

#include "platform/render/Viewport.h"

namespace render {

// A separable Gaussian blur of a picture into a picture of its own, which is kept until the next blur and drawn,
// stretched with linear filtering, over a rectangle of the framebuffer bound at the time. The strength follows an
// amount from 0 (a plain copy, pixel for pixel) to 1 (a spread of MAX_SIGMA of the picture's height, so the look does
// not change with the resolution).
//
// A wide spread is blurred on a smaller copy of the picture (half or a quarter of its size; Reduction): a spread of
// at least MIN_REDUCED_SIGMA pixels there hides the copy's coarser pixels, and a few taps a pixel do what dozens do
// at full size. The spread there is narrowed by what shrinking and stretching the picture blur on their own, so that
// the look on the screen stays that of the full-size Gaussian.
//
// Made, used and destroyed while a GL 3.3 core context is current.
class BlurPass {
public:
    static constexpr float MAX_SIGMA = 0.012f;        // of the picture's height, at amount 1
    static constexpr int MAX_TAPS = 16;               // each side; wider spreads space the taps out
    static constexpr float MIN_REDUCED_SIGMA = 2.0f;  // pixels of the reduced picture
    static constexpr int MAX_REDUCTION = 4;

    BlurPass();
    ~BlurPass();
    BlurPass(const BlurPass&) = delete;
    BlurPass& operator=(const BlurPass&) = delete;

    // `sourceTexture` is the GL name of a width x height colour texture. Amounts outside 0..1 are clamped; an empty
    // picture leaves the kept one as it was.
    void Blur(unsigned int sourceTexture, int width, int height, float amount, DrawStats& stats);
    // The last blurred picture over `target` of the bound framebuffer; nothing before the first Blur.
    void DrawBlurred(const Viewport& target, DrawStats& stats);
    // Blur, then DrawBlurred.
    void Apply(unsigned int sourceTexture, int width, int height, float amount, const Viewport& target,
               DrawStats& stats);

    // The Gaussian's standard deviation in pixels of the full-size picture.
    static float Sigma(float amount, int height);
    // How many times smaller than the picture a blur of this spread (full-size pixels) is done: 1, 2 or 4.
    static int Reduction(float sigma);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace render
