/*
 * Turns an atlas's JSON into a checked table of named rectangles. Load and Parse both end in Read
 * and differ in where the image size comes from: Load has it read from the PNG's header, Parse is
 * given it. The size must be known before the sprites are walked, because each rect is checked
 * against it. The first bad field ends the work with an exception, so a caller gets a complete
 * atlas or none.
 */
#include "platform/ui/widgets/Atlas.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/engine/Errors.h"
#include "platform/engine/JsonFieldReader.h"
#include "platform/engine/RegularFile.h"
#include "platform/engine/TextFile.h"

namespace toolkit {

namespace {

using Json = engine::JsonFieldReader::Json;

// Reads a rect or a border. Holding each number within MAX_IMAGE_SIDE before the cast to int also
// keeps the callers' sums far from overflow: 4096 + 4096 is 8192. Negative numbers within that
// range pass, and the callers refuse them with a message of their own.
std::array<int, 4> FourIntegers(const engine::JsonFieldReader& reader, const Json& value, const std::string& path) {
    if (!value.is_array() || value.size() != 4)
        reader.Fail(path, "expected a list of 4 integers");
    std::array<int, 4> numbers{};
    for (std::size_t i = 0; i < 4; ++i) {
        const Json& item = value[i];
        if (!item.is_number_integer())
            reader.Fail(engine::JsonFieldReader::Item(path, i), "expected an integer");
        const auto number = item.get<std::int64_t>();
        if (number < -Atlas::MAX_IMAGE_SIDE || number > Atlas::MAX_IMAGE_SIDE)
            reader.Fail(engine::JsonFieldReader::Item(path, i), "is out of range");
        numbers[i] = static_cast<int>(number);
    }
    return numbers;
}

}  // namespace

std::pair<int, int> ReadPngSize(const std::filesystem::path& file) {
    const engine::FileOpening opening = engine::OpenRegularFile(file, O_RDONLY);
    // Tested before the descriptor, so that a folder, say, is reported as what it is rather than
    // as unreadable.
    if (opening.refusal == engine::FileRefusal::NotAFile)
        throw engine::ArgumentError(file.generic_string() + ": is " + opening.standing + ", not a file", "file");
    if (opening.fd < 0)
        throw engine::ArgumentError(file.generic_string() + ": the file cannot be read", "file");
    // The signature, then the IHDR chunk: its length, its name, the width and the height, big-endian.
    unsigned char header[24] = {};
    // A signal may interrupt the read before a byte arrives, and then it is tried again. A file
    // shorter than the header leaves got below 24 and is refused as no PNG.
    ssize_t got = 0;
    do
        got = ::read(opening.fd, header, sizeof header);
    while (got < 0 && errno == EINTR);
    ::close(opening.fd);
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool png = got == sizeof header && std::equal(std::begin(kSignature), std::end(kSignature), header) &&
                     header[12] == 'I' && header[13] == 'H' && header[14] == 'D' && header[15] == 'R';
    if (!png)
        throw engine::FormatError(file.generic_string() + ": not a PNG image");
    // Each byte is widened to 32 unsigned bits first, since shifting 0x80 or more by 24 would not
    // fit a signed int. The bytes 00 00 01 00 give 256.
    auto bigEndian = [&](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    const std::uint32_t width = bigEndian(16), height = bigEndian(20);
    // Compared while still unsigned, so a huge size cannot turn negative in the casts below and
    // slip through.
    if (width == 0 || height == 0 || width > Atlas::MAX_IMAGE_SIDE || height > Atlas::MAX_IMAGE_SIDE)
        throw engine::FormatError(file.generic_string() + ": the image's size must be 1 to " +
                                  std::to_string(Atlas::MAX_IMAGE_SIDE) + " pixels a side");
    return {static_cast<int>(width), static_cast<int>(height)};
}

Atlas Atlas::Load(const std::filesystem::path& jsonFile, const std::string& sourceName) {
    const std::string text = engine::ReadTextFile(jsonFile, MAX_FILE_SIZE, "jsonFile");
    return Read(text, sourceName, jsonFile.parent_path(), true, 0, 0);
}

// With no folder given, imageFile() is the bare name from the JSON, and no file is opened.
Atlas Atlas::Parse(std::string_view json, const std::string& sourceName, int imageWidth, int imageHeight) {
    return Read(json, sourceName, {}, false, imageWidth, imageHeight);
}

Atlas Atlas::Read(std::string_view json, const std::string& sourceName, const std::filesystem::path& folder,
                  bool readImage, int imageWidth, int imageHeight) {
    const engine::JsonFieldReader reader(sourceName);
    const Json root = reader.Parse(json);
    reader.ExpectObject(root, "", {"image", "sprites"});

    Atlas atlas;
    const std::string image = reader.String(reader.Required(root, "", "image"), "image");
    const std::filesystem::path imagePath(image);
    // A name with a folder in it is refused: "Main.png" passes, "art/Main.png" does not.
    if (image.empty() || imagePath.is_absolute() || imagePath.has_parent_path())
        reader.Fail("image", "expected the name of an image file beside the atlas");
    atlas.imageFile_ = folder / imagePath;
    if (readImage)
        std::tie(imageWidth, imageHeight) = ReadPngSize(atlas.imageFile_);
    atlas.imageWidth_ = imageWidth;
    atlas.imageHeight_ = imageHeight;

    const Json& sprites = reader.Required(root, "", "sprites");
    if (!sprites.is_object())
        reader.Fail("sprites", "expected an object of sprites by name");
    for (const auto& item : sprites.items()) {
        const std::string path = "sprites." + item.key();
        if (item.key().empty())
            reader.Fail("sprites", "a sprite's name must not be empty");
        reader.ExpectObject(item.value(), path, {"rect", "border"});
        AtlasSprite sprite;
        sprite.name = item.key();
        const auto rect = FourIntegers(reader, reader.Required(item.value(), path, "rect"), path + ".rect");
        std::tie(sprite.x, sprite.y, sprite.width, sprite.height) = std::tuple(rect[0], rect[1], rect[2], rect[3]);
        if (sprite.width <= 0 || sprite.height <= 0)
            reader.Fail(path + ".rect", "width and height must be above 0");
        // A rect may end exactly on the image's edge: x 64 with width 96 needs an image at least
        // 160 wide.
        if (sprite.x < 0 || sprite.y < 0 || sprite.x + sprite.width > imageWidth ||
            sprite.y + sprite.height > imageHeight)
            reader.Fail(path + ".rect", "lies outside the " + std::to_string(imageWidth) + " x " +
                                            std::to_string(imageHeight) + " image");
        // The border is optional; without it all four sides stay 0.
        if (const Json* border = engine::JsonFieldReader::Find(item.value(), "border")) {
            const auto b = FourIntegers(reader, *border, path + ".border");
            std::tie(sprite.borderLeft, sprite.borderBottom, sprite.borderRight, sprite.borderTop) =
                std::tuple(b[0], b[1], b[2], b[3]);
            if (b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0)
                reader.Fail(path + ".border", "must not be negative");
            // Left and right share the width, bottom and top the height. Borders may meet but not
            // cross: 12 + 12 fits a width of 24, not one of 23.
            if (b[0] + b[2] > sprite.width || b[1] + b[3] > sprite.height)
                reader.Fail(path + ".border", "the borders overlap: they are larger than the sprite");
        }
        // The map's pair builds its key first, so the name is copied before the sprite holding it
        // is moved away.
        atlas.sprites_.emplace(sprite.name, std::move(sprite));
    }
    return atlas;
}

// The map's transparent comparison takes the string_view as it is, without building a string. The
// pointer leads into this atlas's map and must not outlive it.
const AtlasSprite* Atlas::Find(std::string_view name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

// Names compare byte by byte, so "Zoom" comes before "button". The strings are copies and may
// outlive the atlas.
std::vector<std::string> Atlas::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : sprites_)
        names.push_back(name);
    return names;
}

}  // namespace toolkit
