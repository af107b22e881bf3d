#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// A named picture on an atlas's sheet. Pixels of the sheet, x to the right and y down from its top-left corner,
// as the image file stores them.
struct AtlasSprite {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    // Slice borders in pixels: these edges keep their size when a sliced sprite is stretched.
    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
};

// A sprite sheet (a PNG image) and the named rectangles on it, read from "<name>.atlas.json":
//
//     {"image": "Main.png",
//      "sprites": {"icon.sound.on": {"rect": [0, 0, 64, 64]},
//                  "button": {"rect": [64, 0, 96, 48], "border": [12, 12, 12, 12]}}}
//
// `image` lies beside the JSON file; `rect` is [x, y, width, height]; `border` is [left, bottom, right, top].
class Atlas {
public:
    static constexpr std::size_t MAX_FILE_SIZE = 4 * 1024 * 1024;
    // A sheet larger than this a side is refused from its header, before anything is decoded (4096 x 4096 is 64 MiB).
    static constexpr int MAX_IMAGE_SIDE = 4096;

    // Reads the JSON and the size of its image. Throws engine::ArgumentError naming a file that cannot be read, and
    // engine::FormatError "<source>: <field>: <problem>" for bad content: unknown or missing fields, an image that is
    // not a PNG, a rect outside the image or of no size, borders that overlap or are negative, an empty name.
    static Atlas Load(const std::filesystem::path& jsonFile, const std::string& sourceName);
    // The same from text, with the image's size given rather than read.
    static Atlas Parse(std::string_view json, const std::string& sourceName, int imageWidth, int imageHeight);

    // The image file, beside the JSON.
    const std::filesystem::path& imageFile() const { return imageFile_; }
    int imageWidth() const { return imageWidth_; }
    int imageHeight() const { return imageHeight_; }
    // Null for a name the atlas does not have.
    const AtlasSprite* Find(std::string_view name) const;
    std::vector<std::string> Names() const;  // in name order

private:
    static Atlas Read(std::string_view json, const std::string& sourceName, const std::filesystem::path& folder,
                      bool readImage, int imageWidth, int imageHeight);

    std::filesystem::path imageFile_;
    int imageWidth_ = 0, imageHeight_ = 0;
    std::map<std::string, AtlasSprite, std::less<>> sprites_;
};

// The width and height of a PNG file, read from its header alone. Throws engine::ArgumentError when the file
// cannot be read, engine::FormatError when it is not a PNG.
std::pair<int, int> ReadPngSize(const std::filesystem::path& file);

}  // namespace toolkit
