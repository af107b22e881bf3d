/*
 * Checks the glyph atlas by itself first, then as the measure the toolkit lays text out with. The
 * plain tests ask a fresh atlas for glyphs and advances, make it grow while watching one bitmap,
 * and feed it a file that is no font. The fixture tests install an atlas through TextMeasure, lay
 * out a Label, build a UiDrawList from the same atlas and compare the drawn quads with what the
 * label measured. One atlas has to serve both sides, or the two widths would have no reason to
 * agree.
 */
#include "platform/render/ui/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/render/ui/UiDrawList.h"
#include "platform/ui/widgets/Label.h"
#include "tests/platform/ui/widgets/WidgetTestSupport.h"

namespace render {
namespace {

TEST(GlyphAtlasTest, LatinAndCyrillicAreTheFontsOwnGlyphs) {
    GlyphAtlas glyphs;
    struct Case {
        char32_t codePoint;
        bool provided;
    };
    // The last case is a character the font lacks: Provides must say so, yet Get still has to
    // return a bitmap with ink.
    const Case cases[] = {{U'A', true}, {U'g', true}, {U'Ж', true}, {U'я', true}, {U'Ё', true}, {U'\u4E2D', false}};
    // Held by value, so the comparisons below do not lean on how the atlas stores glyphs while
    // more are added.
    const Glyph standIn = glyphs.Get(U'\uFFFD', 24);
    for (const Case& c : cases) {
        EXPECT_EQ(glyphs.Provides(c.codePoint), c.provided) << static_cast<std::uint32_t>(c.codePoint);
        const Glyph& glyph = glyphs.Get(c.codePoint, 24);
        EXPECT_GT(glyph.width * glyph.height, 0) << static_cast<std::uint32_t>(c.codePoint) << " has ink";
        // A shared bitmap would show as the same corner and width. U+4E2D must differ here too,
        // although its advance is expected to equal that of U+FFFD.
        EXPECT_EQ(glyph.x == standIn.x && glyph.y == standIn.y && glyph.width == standIn.width, false)
            << "each code point gets its own bitmap";
        EXPECT_GT(glyphs.Advance(c.codePoint, 24), 0);
    }
    EXPECT_FLOAT_EQ(glyphs.Advance(U'\u4E2D', 24), glyphs.Advance(U'\uFFFD', 24)) << "measured as its stand-in";
    // A proportional font is expected: a wide letter has to advance further than a narrow one.
    EXPECT_GT(glyphs.Advance(U'Ж', 24), glyphs.Advance(U'i', 24));
    EXPECT_GT(glyphs.LineHeight(24), 24);
}

TEST(GlyphAtlasTest, GrowingKeepsTheGlyphsAlreadyPlaced) {
    GlyphAtlas glyphs;
    // A copy of the placement before any growth, compared with the atlas's answer afterwards.
    const Glyph first = glyphs.Get(U'Ж', 30);
    // Collects the alpha byte of each pixel in the glyph's rectangle, row by row. Pixels take four
    // bytes with alpha at offset 3, so pixel (2, 1) is read at (WIDTH + 2) * 4 + 3.
    const auto bitmap = [&](const Glyph& g) {
        std::vector<std::uint8_t> bytes;
        for (int y = g.y; y < g.y + g.height; ++y)
            for (int x = g.x; x < g.x + g.width; ++x)
                bytes.push_back(glyphs.pixels()[(static_cast<std::size_t>(y) * GlyphAtlas::WIDTH + x) * 4 + 3]);
        return bytes;
    };
    const std::vector<std::uint8_t> before = bitmap(first);
    // Places the 32 capitals from А to Я at sizes 60, 70 and so on until the height changes. The
    // bound of 200 ends the loop if the atlas never grows.
    for (int size = 60; glyphs.height() == GlyphAtlas::INITIAL_HEIGHT && size < 200; size += 10)
        for (char32_t c = U'А'; c <= U'Я'; ++c)
            glyphs.Get(c, size);
    // Without growth the checks below would prove nothing, so the test stops here.
    ASSERT_GT(glyphs.height(), GlyphAtlas::INITIAL_HEIGHT);
    // The buffer has to match the new height at four bytes a pixel, or the offsets used by the
    // lambda would no longer fit it.
    EXPECT_EQ(glyphs.pixels().size(), static_cast<std::size_t>(GlyphAtlas::WIDTH) * glyphs.height() * 4);
    const Glyph& again = glyphs.Get(U'Ж', 30);
    // Quads built before the growth hold these coordinates, so a glyph must not move within the
    // atlas.
    EXPECT_EQ(std::tie(again.x, again.y), std::tie(first.x, first.y));
    EXPECT_EQ(bitmap(again), before);
}

TEST(GlyphAtlasTest, AFileThatIsNotAFontIsAnErrorNamingIt) {
    // A try block rather than EXPECT_THROW, because the message is checked as well as the type.
    try {
        GlyphAtlas glyphs(KARVOLD_SOURCE_DIR "/CMakeLists.txt");
        FAIL() << "a text file loaded as a font";
    } catch (const engine::ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("CMakeLists.txt"), std::string::npos) << e.what();
    }
}

// With the atlas as the toolkit's measure, the drawn ink of a line spans the width the line breaking measured, at a
// fractional pixel size where the rasterised glyphs' own rounded advances would drift.
class GlyphMeasureTest : public toolkit::testing::WidgetTest {
protected:
    // Members are constructed before this body runs and destroyed after the destructor's body, so
    // the measure points at a living atlas for as long as it is installed.
    GlyphMeasureTest() { toolkit::TextMeasure::Use(&glyphs); }
    ~GlyphMeasureTest() override { toolkit::TextMeasure::Use(nullptr); }
    GlyphAtlas glyphs;
};

TEST_F(GlyphMeasureTest, DrawnLinesSpanTheMeasuredWidth) {
    screen.SetSize(1000, 563);  // 0.78 pixels a UI unit: 17.2-pixel glyphs from a 22-unit font
    auto& label = world.CreateSceneObject("label", &rootObject.transform()).AddComponent<toolkit::Label>();
    label.SetSize({900, 300});
    label.SetFontSize(22);
    label.SetWrap(true);
    label.SetAlignment(toolkit::TextAlignment::Left);
    // Mixes Cyrillic and Latin and is long enough to wrap at 900 units, which the assertion on two
    // lines relies on.
    label.SetText("Штурмуйте крепость до заката, командир; the walls will not hold forever against the rams");

    // Line widths come in UI units, while the quads and screenRect are in pixels; hence the scale
    // below.
    const std::vector<toolkit::TextLine> lines = label.lines();
    ASSERT_GE(lines.size(), 2u);
    const UiDrawList list = UiDrawList::Build(world, glyphs);
    const float scale = 1000.0f / 1280;
    const float left = label.screenRect().x;
    const float lineHeight = glyphs.LineHeight(22) * scale;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Y grows upwards, so the first baseline lies below the rect's top edge and later ones
        // step down by one line height.
        const float baseline =
            label.screenRect().yMax() - label.firstBaseline() * scale - lineHeight * static_cast<float>(i);
        const float top = baseline + glyphs.Ascent(22) * scale;
        // Starting values beyond any real edge, so the first glyph found replaces both. A line
        // with no glyphs would keep them and fail the checks.
        float inkLeft = 1e9f, inkRight = -1e9f;
        for (const UiQuad& quad : list.quads()) {
            if (quad.color.r < 0.5f)
                continue;  // a shadow
            // A glyph belongs to the line whose band holds its centre; testing its edges instead
            // could give tall letters or descenders to two lines.
            if (quad.rect.center().y < top && quad.rect.center().y > top - lineHeight) {
                inkLeft = std::min(inkLeft, quad.rect.x);
                inkRight = std::max(inkRight, quad.rect.xMax());
            }
        }
        const float measured = lines[i].width * scale;
        EXPECT_NEAR(inkLeft, left, 2.5f) << "line " << i;
        // Measured from the rect's left edge rather than from the ink, so a drift summed over the
        // line shows up at its right end.
        EXPECT_NEAR(inkRight - left, measured, 2.5f) << "line " << i << ": " << lines[i].text;
        EXPECT_LE(inkRight, label.screenRect().xMax() + 1) << "line " << i << " stays in the rect";
    }
}

// Capitals sit in the middle of their rect, however tall the rect; a caption too wide for its rect is drawn at the
// smaller size it was measured to fit at.
TEST_F(GlyphMeasureTest, CaptionsAreCentredAndShrunkToTheirRects) {
    auto& label = world.CreateSceneObject("label", &rootObject.transform()).AddComponent<toolkit::Label>();
    label.SetFontSize(40);
    // Two capitals without descenders, so the middle of the ink is the middle of the capitals.
    label.SetText("HЖ");
    const auto inkOf = [&] {
        const UiDrawList list = UiDrawList::Build(world, glyphs);
        // Only the corner is used while gathering; the size is worked out at the end from the
        // furthest right and top edges.
        toolkit::UiBox ink{1e9f, 1e9f, 0, 0};
        float right = -1e9f, top = -1e9f;
        for (const UiQuad& quad : list.quads()) {
            if (quad.color.r < 0.5f)
                continue;  // a shadow
            ink.x = std::min(ink.x, quad.rect.x), ink.y = std::min(ink.y, quad.rect.y);
            right = std::max(right, quad.rect.xMax()), top = std::max(top, quad.rect.yMax());
        }
        return toolkit::UiBox{ink.x, ink.y, right - ink.x, top - ink.y};
    };
    // The same text in a low and a tall rect: an offset tied to the rect's height could pass at
    // one of them but not both.
    for (const float height : {60.0f, 200.0f}) {
        label.SetSize({280, height});
        const toolkit::UiBox ink = inkOf();
        EXPECT_NEAR(ink.center().y, label.screenRect().center().y, 2) << "a rect " << height << " high";
    }

    label.SetText("Тяжёлый воин");
    label.SetSize({150, 60});
    // Confirms that shrinking took place, as the width limits below are meant for a shrunk
    // caption.
    EXPECT_LT(label.shownFontSize(), 40);
    const toolkit::UiBox ink = inkOf();
    EXPECT_LE(ink.width, 150 + 3) << "the last bitmap may pass its advance by a pixel or two";
    EXPECT_GE(ink.width, 150 - 8) << "shrunk to fit, not further";
}

// Glyphs past the largest rasterised size are stretched to the label's size, not left at that size.
TEST_F(GlyphMeasureTest, GlyphsKeepTheirProportionsAtEverySize) {
    auto& label = world.CreateSceneObject("label", &rootObject.transform()).AddComponent<toolkit::Label>();
    label.SetSize({1200, 700});
    label.SetText("H");
    for (const float size : {12.0f, 60.0f, 250.0f, 600.0f}) {
        label.SetFontSize(size);
        const UiDrawList list = UiDrawList::Build(world, glyphs);
        ASSERT_FALSE(list.quads().empty());
        // Shadows are drawn before their glyphs, so the last quad is the letter itself whether or
        // not it has a shadow.
        const UiQuad& glyph = list.quads().back();
        // DejaVu Sans's capitals stand 0.73 of the font size.
        EXPECT_NEAR(glyph.rect.height / size, 0.73f, 0.1f) << size;
        // The ink of an H is narrower than its advance, so the ratio may lie between 0.6 and 0.9
        // at any size.
        EXPECT_NEAR(glyph.rect.width / glyphs.Advance(U'H', size), 0.75f, 0.15f) << size;
    }
}

}  // namespace
}  // namespace render
