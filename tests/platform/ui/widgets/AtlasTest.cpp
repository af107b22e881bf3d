/*
 * Reads sprite atlases from fixture files and from JSON text, and checks both the values and the
 * exact error messages. Loading takes the image size from the PNG beside the JSON, while parsing
 * gets the size as arguments and needs no file. The cache test goes through a process-wide assets
 * folder, which it has to put back for the tests that follow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/Errors.h"
#include "platform/ui/widgets/Atlas.h"
#include "platform/ui/widgets/AtlasCache.h"

namespace toolkit {
namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(KARVOLD_SOURCE_DIR) / "tests/platform/ui/widgets/fixtures";

TEST(AtlasTest, ReadsRectsBordersAndTheImageSize) {
    const Atlas atlas = Atlas::Load(kFixtures / "Sheet.atlas.json", "Sheet.atlas.json");
    EXPECT_EQ(atlas.imageWidth(), 256);
    EXPECT_EQ(atlas.imageHeight(), 256);
    EXPECT_EQ(atlas.imageFile(), kFixtures / "Sheet.png");
    const AtlasSprite* button = atlas.Find("button");
    ASSERT_NE(button, nullptr);
    // Compared as whole arrays in the order x, y, width, height, and below left, bottom, right,
    // top.
    EXPECT_EQ((std::array{button->x, button->y, button->width, button->height}), (std::array{32, 0, 48, 48}));
    EXPECT_EQ((std::array{button->borderLeft, button->borderBottom, button->borderRight, button->borderTop}),
              (std::array{16, 8, 16, 8}));
    // An unknown sprite name gives a null pointer, not an exception, so callers have to check the
    // result.
    EXPECT_EQ(atlas.Find("icon.missing"), nullptr);
}

TEST(AtlasTest, BadContentIsAFormatErrorNamingTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each text breaks one rule, so that the expected message is not hidden behind another error.
    // Against the 64 x 32 image, the rect at x 40 ends at 40 + 32 = 72, past 64; borders of 20 +
    // 20 = 40 exceed the sprite's width of 32.
    const Case cases[] = {
        {.json = R"({"image": "a.png", "sprites": {"dot": {"rect": [0, 0, 32, 32]}}, "scale": 2})",
         .message = "UI/A.atlas.json: scale: unknown field"},
        {.json = R"({"sprites": {}})", .message = "UI/A.atlas.json: image: is missing"},
        {.json = R"({"image": "../a.png", "sprites": {}})",
         .message = "UI/A.atlas.json: image: expected the name of an image file beside the atlas"},
        {.json = R"({"image": "a.png", "sprites": {"dot": {"rect": [0, 0, 32]}}})",
         .message = "UI/A.atlas.json: sprites.dot.rect: expected a list of 4 integers"},
        {.json = R"({"image": "a.png", "sprites": {"dot": {"rect": [0, 0, 32.5, 32]}}})",
         .message = "UI/A.atlas.json: sprites.dot.rect[2]: expected an integer"},
        {.json = R"({"image": "a.png", "sprites": {"dot": {"rect": [40, 0, 32, 32]}}})",
         .message = "UI/A.atlas.json: sprites.dot.rect: lies outside the 64 x 32 image"},
        {.json = R"({"image": "a.png", "sprites": {"dot": {"rect": [0, 0, 0, 32]}}})",
         .message = "UI/A.atlas.json: sprites.dot.rect: width and height must be above 0"},
        {.json = R"({"image": "a.png", "sprites": {"dot": {"rect": [0, 0, 32, 32], "border": [20, 0, 20, 0]}}})",
         .message = "UI/A.atlas.json: sprites.dot.border: the borders overlap: they are larger than the sprite"},
        {.json = R"({"image": "a.png", "sprites": {"dot": {"rect": [0, 0, 32, 32], "border": [-1, 0, 0, 0]}}})",
         .message = "UI/A.atlas.json: sprites.dot.border: must not be negative"},
        {.json = R"({"image": "a.png", "sprites": {"": {"rect": [0, 0, 32, 32]}}})",
         .message = "UI/A.atlas.json: sprites: a sprite's name must not be empty"},
        {.json = R"({"image": "a.png", "sprites": {"dot": {"rect": [0, 0, 32, 32], "pivot": [0, 0]}}})",
         .message = "UI/A.atlas.json: sprites.dot.pivot: unknown field"},
    };
    for (const Case& c : cases) {
        try {
            Atlas::Parse(c.json, "UI/A.atlas.json", 64, 32);
            // Reached only when Parse accepts the text. An exception of another type passes the
            // handler below and fails the whole test, skipping the remaining cases.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const engine::FormatError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(AtlasTest, AnImageThatIsNoPngOrIsMissingIsNamed) {
    EXPECT_THROW(
        {
            try {
                Atlas::Load(kFixtures / "NotPng.atlas.json", "NotPng.atlas.json");
            } catch (const engine::FormatError& e) {
                // The message names the image and its path, not the atlas that refers to it.
                EXPECT_EQ(std::string(e.what()), (kFixtures / "NotPng.png").generic_string() + ": not a PNG image");
                // Rethrown so that EXPECT_THROW sees the type; swallowing it here would count as
                // no exception.
                throw;
            }
        },
        engine::FormatError);
    // A missing file is an argument error, unlike a file with the wrong content, which is a format
    // error.
    EXPECT_THROW(ReadPngSize(kFixtures / "Absent.png"), engine::ArgumentError);
}

TEST(AtlasTest, TheCacheReadsOnceAndRemembersFailures) {
    AtlasCache::SetAssetsFolder(kFixtures);
    const auto first = AtlasCache::Get("Sheet");
    // Asking twice for one name has to give the same atlas object, not an equal copy.
    EXPECT_EQ(AtlasCache::Get("Sheet"), first);
    EXPECT_THROW(AtlasCache::Get("Absent"), engine::ArgumentError);
    // The second request for a missing atlas throws like the first; the failure does not turn into
    // an empty result.
    EXPECT_THROW(AtlasCache::Get("Absent"), engine::ArgumentError);
    AtlasCache::SetAssetsFolder("assets");
}

}  // namespace
}  // namespace toolkit
