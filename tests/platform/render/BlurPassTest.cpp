#include "platform/render/ui/BlurPass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/gl/Framebuffer.h"
#include "platform/render/gl/Texture2D.h"
#include "tests/support/GlTestContext.h"

namespace render {
namespace {

constexpr int WIDTH = 96, HEIGHT = 240;  // tall, so that a full blur spreads about three pixels

using BlurPassTest = testing_support::GlTest;

// A sharp vertical edge, black on the left half and white on the right, blurred at three amounts: the red channel
// of one row.
TEST_F(BlurPassTest, TheBlurSoftensASharpEdgeByItsAmountAndZeroLeavesIt) {
    std::vector<std::uint8_t> edge(static_cast<std::size_t>(WIDTH) * HEIGHT * 4, 255);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH / 2; ++x)
            for (int c = 0; c < 3; ++c)
                edge[(static_cast<std::size_t>(y) * WIDTH + x) * 4 + c] = 0;
    const gl::Texture2D source(WIDTH, HEIGHT, edge.data());
    gl::Framebuffer target = gl::Framebuffer::Color(WIDTH, HEIGHT, false);
    BlurPass blur;

    const auto blurred = [&](float amount, DrawStats& stats) {
        target.Bind();
        blur.Apply(source.id(), WIDTH, HEIGHT, amount, Viewport{0, 0, WIDTH, HEIGHT}, stats);
        return target.ReadPixels();
    };
    // Pixels of the middle row that are neither black nor white.
    const auto softened = [&](const std::vector<std::uint8_t>& pixels) {
        int count = 0;
        for (int x = 0; x < WIDTH; ++x) {
            const std::uint8_t red = pixels[(static_cast<std::size_t>(HEIGHT / 2) * WIDTH + x) * 4];
            count += red > 8 && red < 247 ? 1 : 0;
        }
        return count;
    };

    DrawStats none, half, full;
    const std::vector<std::uint8_t> copy = blurred(0, none);
    EXPECT_EQ(copy, edge) << "amount 0 is the picture as drawn";
    EXPECT_EQ(none.drawCalls, 1);

    const std::vector<std::uint8_t> halfway = blurred(0.5f, half);
    const std::vector<std::uint8_t> fully = blurred(1, full);
    EXPECT_EQ(full.drawCalls, 2) << "across, then down";
    EXPECT_GT(softened(halfway), 0);
    EXPECT_GT(softened(fully), softened(halfway)) << "more blur spreads the edge wider";
    const std::size_t middle = static_cast<std::size_t>(HEIGHT / 2) * WIDTH * 4;
    EXPECT_EQ(fully[middle], 0) << "far from the edge the picture stays";
    EXPECT_EQ(fully[middle + (WIDTH - 1) * 4], 255);
    EXPECT_EQ(fully, blurred(1.7f, full)) << "amounts above 1 draw as 1";
}

}  // namespace
}  // namespace render
