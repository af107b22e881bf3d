#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// How wide glyphs are, for laying out labels. Headless runs use FixedAdvanceMeasure; a window plugs in its font's
// metrics with TextMeasure::Use, behind the same interface. Every measure is proportional to the font size, so that
// a label can tell at once the size at which its text fits.
class ITextMeasure {
public:
    virtual ~ITextMeasure() = default;
    // The horizontal advance of one code point at a font size, in the same units as the font size.
    virtual float Advance(char32_t codePoint, float fontSize) const = 0;
    // The distance from one line's baseline to the next.
    virtual float LineHeight(float fontSize) const = 0;
    // How far the font's letters reach above and below the baseline (both positive): a line is centred on the band
    // between the two, so that captions sit in the middle of their rects whatever the script.
    virtual float Ascent(float fontSize) const = 0;
    virtual float Descent(float fontSize) const = 0;
};

// Every code point advances by the same share of the font size, whatever its script: a Cyrillic letter (two bytes
// of UTF-8) counts as one glyph, as a Latin one does. Deterministic, so layouts can be tested.
class FixedAdvanceMeasure final : public ITextMeasure {
public:
    static constexpr float ADVANCE = 0.5f;       // of the font size, per code point
    static constexpr float LINE_HEIGHT = 1.25f;  // of the font size
    static constexpr float ASCENT = 1.0f;        // of the font size; with DESCENT, the whole line
    static constexpr float DESCENT = 0.25f;      // of the font size

    float Advance(char32_t codePoint, float fontSize) const override;
    float LineHeight(float fontSize) const override { return fontSize * LINE_HEIGHT; }
    float Ascent(float fontSize) const override { return fontSize * ASCENT; }
    float Descent(float fontSize) const override { return fontSize * DESCENT; }
};

// The measure in use: the one installed with Use, else a FixedAdvanceMeasure.
class TextMeasure {
public:
    // nullptr goes back to the fixed measure. The caller keeps the measure alive while it is installed.
    static void Use(const ITextMeasure* measure);
    static const ITextMeasure& Current();
};

// The code points of UTF-8 text; a byte that starts no valid sequence stands for U+FFFD, one glyph.
std::u32string DecodeUtf8(std::string_view text);

struct TextLine {
    std::string text;  // UTF-8, without the break that ended it
    float width = 0;
};

// Breaks text into lines: at every '\n', and, when maxWidth > 0, wherever the next word would pass maxWidth
// (between words, the spaces at the break dropped; a word wider than a whole line is broken between code points).
std::vector<TextLine> LayOutText(std::string_view text, float fontSize, float maxWidth, const ITextMeasure& measure);

}  // namespace toolkit
