/*
 * Pins down where a picture of fixed aspect sits in a drawable, and how window points map into it.
 * The placement counts y from the bottom, while window points count it from the top, so the second
 * conversion has to flip y before it takes off the bars.
 */
#include "platform/render/Letterbox.h"

#include <gtest/gtest.h>

namespace render {
namespace {

TEST(LetterboxTest, ThePictureIsTheLargestCentredRectangleOfItsAspect) {
    struct Case {
        const char* name;
        int width, height;
        float aspect;
        Viewport expected;
    };
    // Spare pixels are halved with the remainder dropped: 2000 - 1280 leaves 720, so x is 360; 51
    // - 50 leaves 1, so y is 0 and the extra row ends up on top. The 1 x 500 sliver at 10:1 would
    // be a tenth of a pixel high, is held at 1, and sits at (500 - 1) / 2 = 249.
    const Case cases[] = {
        {.name = "no aspect fills", .width = 800, .height = 600, .aspect = 0, .expected = {0, 0, 800, 600}},
        {.name = "same aspect fills", .width = 1280, .height = 720, .aspect = 16.0f / 9, .expected = {0, 0, 1280, 720}},
        {.name = "wider: bars left and right",
         .width = 2000,
         .height = 720,
         .aspect = 16.0f / 9,
         .expected = {360, 0, 1280, 720}},
        {.name = "taller: bars above and below",
         .width = 1280,
         .height = 1000,
         .aspect = 16.0f / 9,
         .expected = {0, 140, 1280, 720}},
        {.name = "odd spare pixel goes above", .width = 100, .height = 51, .aspect = 2, .expected = {0, 0, 100, 50}},
        {.name = "a sliver keeps one pixel", .width = 1, .height = 500, .aspect = 10, .expected = {0, 249, 1, 1}},
        {.name = "minimised", .width = 0, .height = 0, .aspect = 2, .expected = {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Viewport v = Letterbox(c.width, c.height, c.aspect);
        EXPECT_EQ(v.x, c.expected.x);
        EXPECT_EQ(v.y, c.expected.y);
        EXPECT_EQ(v.width, c.expected.width);
        EXPECT_EQ(v.height, c.expected.height);
    }
}

TEST(LetterboxTest, WindowPointsBecomePicturePointsFromTheBottomLeft) {
    const Viewport picture{360, 40, 1280, 720};  // in a 2000 x 800 drawable
    EXPECT_EQ(PicturePoint(picture, 800, 360, 760), (engine::Vector2{0, 0})) << "the picture's bottom-left corner";
    EXPECT_EQ(PicturePoint(picture, 800, 1640, 40), (engine::Vector2{1280, 720})) << "its top-right corner";
    // Points on a bar aren't clamped: 100 - 360 gives -260, and (800 - 780) - 40 gives -20.
    EXPECT_EQ(PicturePoint(picture, 800, 100, 780), (engine::Vector2{-260, -20})) << "on a bar: outside the picture";
}

}  // namespace
}  // namespace render
