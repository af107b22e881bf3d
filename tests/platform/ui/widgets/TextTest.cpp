/*
 * Checks how text is decoded, broken into lines, measured and shrunk, first through LayOutText and
 * DecodeUtf8 alone and then through Label. The expected numbers rest on FixedAdvanceMeasure, which
 * makes each code point half the font size wide, so they can be worked out by hand. The label
 * tests share a small two-language table that their fixture installs in the global Localization; a
 * language change there reaches the labels that hold a key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Localization.h"
#include "platform/ui/LocalizationTable.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/TextMeasure.h"
#include "tests/platform/ui/widgets/WidgetTestSupport.h"

namespace toolkit::testing {
namespace {

std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> texts;
    for (const TextLine& line : lines)
        texts.push_back(line.text);
    return texts;
}

// Font size 20: every code point is 10 wide, whatever its script, so a width of 100 holds ten of them.
TEST(TextLayoutTest, WrapsByCodePointsInBothScripts) {
    struct Case {
        const char* name;
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
    };
    // Ten code points fill a line exactly, so "castle now" and "этот замок" stay whole, while
    // "Возьми этот" would be 11 and breaks at the space, which neither line keeps. The 12-letter
    // word has no space to break at and is cut after its tenth letter.
    const Case cases[] = {
        {.name = "Latin between words",
         .text = "Take the castle now",
         .maxWidth = 100,
         .lines = {"Take the", "castle now"}},
        {.name = "Cyrillic between words (two bytes a letter, one glyph)",
         .text = "Возьми этот замок",
         .maxWidth = 100,
         .lines = {"Возьми", "этот замок"}},
        {.name = "a word wider than the line is broken",
         .text = "Подкрепления",
         .maxWidth = 100,
         .lines = {"Подкреплен", "ия"}},
        {.name = "line breaks are kept", .text = "Уровень\n7", .maxWidth = 100, .lines = {"Уровень", "7"}},
        {.name = "no width: one line per paragraph",
         .text = "Take the castle now",
         .maxWidth = 0,
         .lines = {"Take the castle now"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texts(LayOutText(c.text, 20, c.maxWidth, FixedAdvanceMeasure())), c.lines) << c.name;
    }
    EXPECT_FLOAT_EQ(LayOutText("замок", 20, 0, FixedAdvanceMeasure())[0].width, 50);
}

TEST(TextLayoutTest, BrokenUtf8CountsOneGlyphPerBadByte) {
    // 0xD0 opens a two-byte sequence that z cannot continue, so only 0xD0 becomes U+FFFD and z is
    // still read as itself. 0xFF is valid nowhere in UTF-8.
    EXPECT_EQ(DecodeUtf8("a\xD0z\xFF"), (std::u32string{U'a', 0xFFFD, U'z', 0xFFFD}));
}

class LabelTest : public WidgetTest {
protected:
    LabelTest() : texts(LocalizationTable::Parse("KEY,EN,RU\nplay,Play,Играть\n", "texts.csv")) {
        Localization::Use(&texts);
    }
    // Localization holds only a pointer to the table, so it is cleared here, before the member is
    // destroyed. The labels live in the base fixture's world and go later still.
    ~LabelTest() override { Localization::Use(nullptr); }

    LocalizationTable texts;
};

TEST_F(LabelTest, AKeyedLabelFollowsTheLanguageAtOnce) {
    Label& label = Add<Label>("play", 0, 0, {200, 40});
    label.SetKey("play");
    EXPECT_EQ(label.text(), "Play");
    Localization::SetLanguage("RU");
    EXPECT_EQ(label.text(), "Играть");
    // Plain text replaces the key: a label still bound to it would show "Play" again after the
    // switch to EN.
    label.SetText("Go");
    Localization::SetLanguage("EN");
    EXPECT_EQ(label.text(), "Go") << "plain text does not follow the language";
}

TEST_F(LabelTest, WrapsInItsWidthAndMeasuresItsLines) {
    Label& label = Add<Label>("hint", 0, 0, {100, 50});
    label.SetFontSize(20);
    label.SetWrap(true);
    label.SetText("Возьми этот замок");
    EXPECT_EQ(label.printedSize(), (engine::Vector2{100, 2 * 20 * FixedAdvanceMeasure::LINE_HEIGHT}));
    screen.SetSize(2560, 1440);
    // The screen is now twice the 1280 x 720 reference, so a size of 20 UI units is 40 pixels.
    EXPECT_FLOAT_EQ(label.screenFontSize(), 40);
}

// Font size 20: every code point 10 wide, a line 25 high. The shown size is the largest at which the text fits the
// rect, no less than half the font size.
TEST_F(LabelTest, ATextThatWouldPassItsRectIsShownSmaller) {
    struct Case {
        const char* name;
        const char* text;
        engine::Vector2 size;
        bool wrap = false;
        bool shrink = true;
        float shown;
        bool overflows = false;
    };
    // A width allows size 2 * width / code points: 96 over 12 letters gives 16. A height allows
    // height / (1.25 * lines): 20 over one line, or 40 over two, gives 16 as well. At a width of
    // 30 the word would need size 5, so it stops at the floor of 10, is 60 wide and still
    // overflows.
    const Case cases[] = {
        {.name = "fits", .text = "Play", .size = {100, 40}, .shown = 20},
        {.name = "too wide", .text = "Подкрепления", .size = {96, 40}, .shown = 16},
        {.name = "too tall", .text = "Play", .size = {100, 20}, .shown = 16},
        {.name = "two lines too tall", .text = "Уровень\n7", .size = {100, 40}, .shown = 16},
        {.name = "at the floor", .text = "Подкрепления", .size = {30, 40}, .shown = 10, .overflows = true},
        {.name = "content keeps its size",
         .text = "Подкрепления",
         .size = {96, 40},
         .shrink = false,
         .shown = 20,
         .overflows = true},
    };
    for (const Case& c : cases) {
        Label& label = Add<Label>(c.name, 0, 0, c.size);
        label.SetFontSize(20);
        label.SetWrap(c.wrap);
        label.SetShrinkToFit(c.shrink);
        label.SetText(c.text);
        EXPECT_NEAR(label.shownFontSize(), c.shown, 1e-3f) << c.name;
        EXPECT_EQ(label.overflows(), c.overflows) << c.name;
        for (const TextLine& line : label.lines())
            EXPECT_NEAR(line.width, static_cast<float>(DecodeUtf8(line.text).size()) * c.shown / 2, 1e-3f) << c.name;
    }
}

// A wrapped text breaks again at the smaller size: "Возьми этот замок" at 20 takes two lines of 25, at 16 (8 a
// code point) still two, so it fits 40 high only below 16.
TEST_F(LabelTest, AWrappedTextShrinksUntilItsLinesFitTheHeight) {
    Label& label = Add<Label>("hint", 0, 0, {100, 36});
    label.SetFontSize(20);
    label.SetWrap(true);
    label.SetText("Возьми этот замок");
    EXPECT_FALSE(label.overflows());
    EXPECT_LE(label.printedSize().y, 36 + 1e-3f);
    // Two lines fit a height of 36 up to size 36 / 2 / 1.25 = 14.4. The height check above bounds
    // the size from that side; this one catches a search that stops too low.
    EXPECT_GT(label.shownFontSize(), 36 / 2 / FixedAdvanceMeasure::LINE_HEIGHT - 0.1f) << "no smaller than needed";
}

TEST_F(LabelTest, TheShownSizeFollowsTheLanguage) {
    Label& label = Add<Label>("play", 0, 0, {50, 40});
    label.SetFontSize(20);
    label.SetKey("play");
    EXPECT_FLOAT_EQ(label.shownFontSize(), 20) << "Play: 40 wide";
    Localization::SetLanguage("RU");
    EXPECT_FLOAT_EQ(label.shownFontSize(), 20 * 50.0f / 60) << "Играть: 60 wide at 20";
}

// The band from ascent to descent (1 and 0.25 of the size) is centred in each line's height, the lines in the rect.
TEST_F(LabelTest, LinesAreCentredOnTheRectsHeight) {
    Label& label = Add<Label>("caption", 0, 0, {200, 100});
    label.SetFontSize(20);
    label.SetText("Play");
    // One line leaves 75 of the height free, 37.5 above it, and the baseline lies an ascent of 20
    // further down, at 57.5. A second line moves it up to 45.
    EXPECT_FLOAT_EQ(label.firstBaseline(), (100 - 25) / 2.0f + 20);
    label.SetText("Play\nnow");
    EXPECT_FLOAT_EQ(label.firstBaseline(), (100 - 50) / 2.0f + 20);
}

}  // namespace
}  // namespace toolkit::testing
