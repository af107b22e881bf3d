#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/widgets/TextMeasure.h"

namespace render {

// One rasterised glyph on the atlas's sheet, at one pixel size.
struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;  // on the sheet, pixels, y down from its top; no size for a blank
    int left = 0;                             // from the pen to the bitmap's left edge, pixels
    int top = 0;                              // from the baseline up to the bitmap's top edge, pixels
};

// A TrueType font rasterised on demand into one RGBA sheet (white, coverage in alpha) that a renderer uploads as a
// texture. It is also the toolkit's text measure, so that the lines a label breaks are the lines it draws: advances
// and line heights come from the unhinted outlines at a large size and scale linearly with the font size; a renderer
// places glyphs at those advances, never at a bitmap's own rounded ones.
//
// The sheet keeps its width and doubles its height when full, up to MAX_HEIGHT; glyphs already placed keep their
// pixels, so quads built before a growth stay right as long as their texture coordinates are in pixels. A code
// point the font lacks is drawn and measured as U+FFFD (or '?').
//
// Needs no display: SDL2_ttf rasterises on the CPU.
class GlyphAtlas final : public toolkit::ITextMeasure {
public:
    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int WIDTH = 1024;
    static constexpr int INITIAL_HEIGHT = 256;
    static constexpr int MAX_HEIGHT = 8192;
    static constexpr int MAX_PIXEL_SIZE = 256;  // larger sizes are drawn from glyphs of this size, stretched
    static constexpr int PADDING = 1;           // blank pixels around each glyph, so linear filtering stays inside

    // Throws engine::ArgumentError naming the file when it is not a font that loads.
    explicit GlyphAtlas(const std::filesystem::path& fontFile = DEFAULT_FONT);
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    float Advance(char32_t codePoint, float fontSize) const override;
    float LineHeight(float fontSize) const override;
    float Ascent(float fontSize) const override;
    float Descent(float fontSize) const override;
    // Whether the font draws this code point itself (no stand-in).
    bool Provides(char32_t codePoint) const;

    // The glyph at a pixel size (clamped to 1..MAX_PIXEL_SIZE), rasterised now if it is new.
    const Glyph& Get(char32_t codePoint, int pixelSize);

    int width() const { return WIDTH; }
    int height() const { return height_; }
    // width() x height() x 4 bytes, rows top first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Changes whenever pixels() does.
    std::uint64_t version() const { return version_; }

private:
    struct Fonts;

    char32_t Drawn(char32_t codePoint) const;
    std::pair<int, int> Place(int width, int height);

    std::unique_ptr<Fonts> fonts_;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
    mutable std::map<char32_t, float> advances_;  // at the reference size, pixels
    std::vector<std::uint8_t> pixels_;
    int height_ = INITIAL_HEIGHT;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::uint64_t version_ = 0;
    bool full_ = false;
};

}  // namespace render
