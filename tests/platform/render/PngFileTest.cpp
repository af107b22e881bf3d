/*
 * Writes small pictures into a temporary folder and reads them back, then checks how bad input is
 * refused. Failures are told apart by type: a picture that cannot be written as given is an
 * ArgumentError, a place that cannot be written to an InvalidOperationError, and a file that
 * cannot be read as a picture a FormatError.
 */
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Errors.h"
#include "tests/support/TempFolder.h"

namespace render {
namespace {

TEST(PngFileTest, APictureReadsBackAsItWasWritten) {
    const testing_support::TempFolder folder;
    Image image{3, 2, {}};
    // Red rises and blue falls with the index, so swapped pixels or channels show. Pixel 4 becomes
    // 160, 7, 251, 128, the one that is partly transparent.
    for (int i = 0; i < 6; ++i) {
        image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(40 * i), 7, static_cast<std::uint8_t>(255 - i),
                                             static_cast<std::uint8_t>(i == 4 ? 128 : 255)});
    }
    PngFile::Write(folder.path() / "p.png", image);
    const Image back = PngFile::Read(folder.path() / "p.png");
    // The sizes are asserted first, since At(1, 1) below needs at least two columns and two rows.
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);
    EXPECT_EQ(back.At(1, 1), (Image::Pixel{160, 7, 251, 128})) << "rows top first: (1, 1) is the fifth pixel";
}

// A picture past the reader's side limit is refused from its header: an atlas of 16384 a side would take 1 GiB.
TEST(PngFileTest, APictureLargerThanTheLimitIsRefusedBeforeDecoding) {
    const testing_support::TempFolder folder;
    const std::filesystem::path wide = folder.path() / "wide.png";
    // One row keeps the data small: the limit is on the length of a side, not on the area.
    Image image{4097, 1, std::vector<std::uint8_t>(Image::ByteCount(4097, 1), 7)};
    PngFile::Write(wide, image);
    // The limit is inclusive: a side of exactly 4097 passes, and one less refuses it.
    EXPECT_EQ(PngFile::Read(wide, 4097).width, 4097);
    try {
        PngFile::Read(wide, 4096);
        FAIL() << "a picture wider than the limit was read";
    } catch (const engine::FormatError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot read the picture " + wide.string() + ": it is 4097 x 1 pixels, more than 4096 a side.");
    }
}

TEST(PngFileTest, BadPicturesAndFilesAreErrorsThatNameThem) {
    const testing_support::TempFolder folder;
    // Four pixels need 16 bytes, so 15 is one short.
    EXPECT_THROW(PngFile::Write(folder.path() / "short.png", Image{2, 2, std::vector<std::uint8_t>(15)}),
                 engine::ArgumentError);
    EXPECT_THROW(PngFile::Write(folder.path() / "empty.png", Image{}), engine::ArgumentError);
    const Image dot{1, 1, {1, 2, 3, 255}};
    try {
        PngFile::Write(folder.path() / "missing" / "dot.png", dot);
        // ADD_FAILURE lets the test go on to the reading checks, where FAIL would return.
        ADD_FAILURE() << "a missing folder must not be written to";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("missing/dot.png"), std::string::npos) << e.what();
    }
    // The temporary stream closes at the end of this statement, so the text is on disk before Read
    // opens it.
    std::ofstream(folder.path() / "text.png") << "not a picture";
    // A file with the wrong content and one that does not exist give the same error type.
    for (const char* name : {"text.png", "absent.png"}) {
        try {
            PngFile::Read(folder.path() / name);
            ADD_FAILURE() << name << " must not read";
        } catch (const engine::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    // With a width of 1 the only valid column is 0, so x = 1 is the first one outside.
    EXPECT_THROW(dot.At(1, 0), engine::IndexOutOfRangeError);
}

}  // namespace
}  // namespace render
