/*
 * Checks the blur pass by drawing a picture with one sharp black and white edge through it and
 * reading the pixels back. The helper uploads the picture, applies the blur into an offscreen
 * target of the same size and returns the result. One test compares amounts of blur with each
 * other and counts draw calls; the other compares the edge with the exact Gaussian curve at
 * several reductions.
 */
#include "platform/render/ui/BlurPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/render/gl/Framebuffer.h"
#include "platform/render/gl/Texture2D.h"
#include "tests/support/GlTestContext.h"

namespace render {
namespace {

using BlurPassTest = testing_support::GlTest;

// A sharp vertical edge, black on the left half and white on the right.
struct Edge {
    int width, height;
    std::vector<std::uint8_t> pixels;

    // The pixels are RGBA, four bytes each, and start as 255. Only the three colour channels of
    // the left half are cleared, so alpha stays opaque everywhere.
    Edge(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 255) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x)
                for (int c = 0; c < 3; ++c)
                    pixels[(static_cast<std::size_t>(y) * w + x) * 4 + c] = 0;
    }
    // The red channel of the middle row.
    std::vector<int> MiddleRow(const std::vector<std::uint8_t>& picture) const {
        std::vector<int> row;
        for (int x = 0; x < width; ++x)
            row.push_back(picture[(static_cast<std::size_t>(height / 2) * width + x) * 4]);
        return row;
    }
};

std::vector<std::uint8_t> Blurred(BlurPass& blur, const Edge& edge, float amount, DrawStats& stats) {
    const gl::Texture2D source(edge.width, edge.height, edge.pixels.data());
    gl::Framebuffer target = gl::Framebuffer::Color(edge.width, edge.height, false);
    // The target is bound before the blur is applied, so that the final draw lands in the picture
    // read back below.
    target.Bind();
    blur.Apply(source.id(), edge.width, edge.height, amount, Viewport{0, 0, edge.width, edge.height}, stats);
    return target.ReadPixels();
}

// Tall, so that a full blur spreads about three pixels and is done at full size.
TEST_F(BlurPassTest, TheBlurSoftensASharpEdgeByItsAmountAndZeroLeavesIt) {
    const Edge edge(96, 240);
    BlurPass blur;
    const auto softened = [&](const std::vector<std::uint8_t>& pixels) {
        const std::vector<int> row = edge.MiddleRow(pixels);
        // Untouched pixels are 0 or 255, so counting those from 9 to 246 gives the width of the
        // softened edge, ignoring small rounding errors.
        return std::count_if(row.begin(), row.end(), [](int red) { return red > 8 && red < 247; });
    };

    DrawStats none, half, full;
    EXPECT_EQ(Blurred(blur, edge, 0, none), edge.pixels) << "amount 0 is the picture as drawn";
    EXPECT_EQ(none.drawCalls, 2) << "into the kept picture and out of it";

    const std::vector<std::uint8_t> halfway = Blurred(blur, edge, 0.5f, half);
    const std::vector<std::uint8_t> fully = Blurred(blur, edge, 1, full);
    EXPECT_EQ(full.drawCalls, 3) << "across, down, then out";
    EXPECT_GT(softened(halfway), 0);
    EXPECT_GT(softened(fully), softened(halfway)) << "more blur spreads the edge wider";
    const std::vector<int> row = edge.MiddleRow(fully);
    EXPECT_EQ(row.front(), 0) << "far from the edge the picture stays";
    EXPECT_EQ(row.back(), 255);
    // The stats object is passed again only after its draw count has been checked above.
    EXPECT_EQ(fully, Blurred(blur, edge, 1.7f, full)) << "amounts above 1 draw as 1";
}

// However small the picture it is blurred on, the edge on the screen is the full-size Gaussian's: the red channel
// across it follows 255 Φ(x / σ) within a few levels.
TEST_F(BlurPassTest, AReducedBlurLooksLikeTheFullSizeOne) {
    struct Case {
        int height;
        float amount;
        int reduction;
    };
    for (const Case c :
         {Case{.height = 240, .amount = 1, .reduction = 1}, Case{.height = 720, .amount = 0.6f, .reduction = 2},
          Case{.height = 720, .amount = 1, .reduction = 4}, Case{.height = 1440, .amount = 1, .reduction = 4}}) {
        const Edge edge(160, c.height);
        const float sigma = BlurPass::Sigma(c.amount, c.height);
        // Stops the test if the case no longer uses the reduction it is meant to cover; the
        // comparison below would then prove nothing about it.
        ASSERT_EQ(BlurPass::Reduction(sigma), c.reduction) << c.height << " lines at " << c.amount;
        BlurPass blur;
        DrawStats stats;
        const std::vector<int> row = edge.MiddleRow(Blurred(blur, edge, c.amount, stats));
        int worst = 0;
        for (int x = 0; x < edge.width; ++x) {
            // Distance from the edge to the pixel's centre, hence the half: with a width of 160,
            // pixel 79 is at -0.5 and pixel 80 at +0.5.
            const float from = static_cast<float>(x) + 0.5f - static_cast<float>(edge.width / 2);
            // Uses Φ(z) = erfc(-z / √2) / 2, so the curve passes through 127.5 at the edge itself,
            // between those two pixels.
            const double expected = 255 * 0.5 * std::erfc(-from / (sigma * std::sqrt(2.0f)));
            worst =
                std::max(worst, static_cast<int>(std::lround(std::abs(row[static_cast<std::size_t>(x)] - expected))));
        }
        EXPECT_LE(worst, 3) << c.height << " lines at " << c.amount << ", reduced " << c.reduction << " times";
    }
}

}  // namespace
}  // namespace render
