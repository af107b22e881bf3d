/*
 * Checks how text is split into lines, how broken UTF-8 is decoded, and how labels use both
 * together with translated texts. The layout tests use a measure with a fixed advance, half the
 * font size per code point, so expected widths can be worked out by hand. The label fixture
 * installs its own translation table globally and removes it again.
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

// Drops the measured widths, so that the lines compare directly with a plain list of strings.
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
    // A line may fill the width exactly: "castle now" and "этот замок" are ten code points, 100
    // wide. "Возьми этот" would be eleven, so it breaks, and the space at the break is dropped.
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
    // Five letters give 5 x 10 = 50; counting their ten bytes would give 100.
    EXPECT_FLOAT_EQ(LayOutText("замок", 20, 0, FixedAdvanceMeasure())[0].width, 50);
}

TEST(TextLayoutTest, BrokenUtf8CountsOneGlyphPerBadByte) {
    // 0xD0 opens a two-byte sequence that "z" cannot complete, so only that byte is replaced and
    // the "z" is kept. 0xFF is not valid anywhere in UTF-8.
    EXPECT_EQ(DecodeUtf8("a\xD0z\xFF"), (std::u32string{U'a', 0xFFFD, U'z', 0xFFFD}));
}

class LabelTest : public WidgetTest {
protected:
    LabelTest() : texts(LocalizationTable::Parse("KEY,EN,RU\nplay,Play,Играть\n", "texts.csv")) {
        Localization::Use(&texts);
    }
    // Localization holds a pointer to the member table, so it is cleared here, before the members
    // are destroyed.
    ~LabelTest() override { Localization::Use(nullptr); }

    LocalizationTable texts;
};

TEST_F(LabelTest, AKeyedLabelFollowsTheLanguageAtOnce) {
    Label& label = Add<Label>("play", 0, 0, {200, 40});
    label.SetKey("play");
    EXPECT_EQ(label.text(), "Play");
    Localization::SetLanguage("RU");
    // Read without running a frame: the language change itself updates the label.
    EXPECT_EQ(label.text(), "Играть");
    // Setting plain text detaches the label from its key.
    label.SetText("Go");
    Localization::SetLanguage("EN");
    EXPECT_EQ(label.text(), "Go") << "plain text does not follow the language";
}

TEST_F(LabelTest, WrapsInItsWidthAndMeasuresItsLines) {
    Label& label = Add<Label>("hint", 0, 0, {100, 40});
    label.SetFontSize(20);
    label.SetWrap(true);
    label.SetText("Возьми этот замок");
    // The width is that of the longer line, "этот замок", 10 x 10 = 100; the first line is only
    // 60.
    EXPECT_EQ(label.printedSize(), (engine::Vector2{100, 2 * 20 * FixedAdvanceMeasure::LINE_HEIGHT}));
    screen.SetSize(2560, 1440);
    // The screen is twice the 1280 x 720 reference, so 20 units become 40 pixels.
    EXPECT_FLOAT_EQ(label.screenFontSize(), 40);
}

}  // namespace
}  // namespace toolkit::testing
