/*
 * Moves pictures between Image and PNG files with the stb libraries. Write checks that size and
 * bytes agree before stb sees the pixels. Read loads the file under a size cap, checks the
 * dimensions in its header and only then decodes to RGBA, so an oversized picture costs no pixel
 * memory.
 */
#include "platform/render/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <memory>
#include <string>

#include "platform/engine/Errors.h"
#include "platform/engine/RegularFile.h"

namespace render {

namespace {
// Memory from stb's decoder has to go back through stbi_image_free. As a deleter it does so on
// every way out of Read, also when copying the pixels throws.
struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
}  // namespace

void PngFile::Write(const std::filesystem::path& file, const Image& image) {
    // stb gets a bare pointer and cannot check its length: a 2 x 2 image must hold 16 bytes, or
    // the writer would read past the vector.
    if (!image.Valid()) {
        throw engine::ArgumentError("A " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                                        " image needs " + std::to_string(Image::ByteCount(image.width, image.height)) +
                                        " bytes, not " + std::to_string(image.rgba.size()) + ".",
                                    "image");
    }
    // The last argument is the stride in bytes: rows lie back to back, 4 bytes a pixel. stb
    // returns 0 on failure.
    if (stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        throw engine::InvalidOperationError("Cannot write the picture " + file.string() +
                                            ": the folder is missing or not writable.");
    }
}

Image PngFile::Read(const std::filesystem::path& file, int maxSide) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Read as bytes first, so that a named pipe in the picture's place is refused rather than waited on.
    const engine::BoundedRead read = engine::ReadRegularFile(file, MAX_FILE_SIZE);
    if (read.refusal == engine::FileRefusal::NotAFile)
        throw engine::FormatError("Cannot read the picture " + file.string() + ": it is " + read.standing +
                                  ", not a file.");
    if (read.refusal == engine::FileRefusal::TooLarge)
        throw engine::FormatError("Cannot read the picture " + file.string() + ": it is larger than " +
                                  std::to_string(MAX_FILE_SIZE) + " bytes.");
    if (read.refusal != engine::FileRefusal::None)
        throw engine::FormatError("Cannot read the picture " + file.string() + ": the file cannot be read.");
    const auto* bytes = reinterpret_cast<const stbi_uc*>(read.bytes.data());
    const int length = static_cast<int>(read.bytes.size());
    // A header stb cannot parse gives 0 here and falls through, so that the decode below fails and
    // supplies the reason.
    if (stbi_info_from_memory(bytes, length, &width, &height, &channels) != 0 && (width > maxSide || height > maxSide))
        throw engine::FormatError("Cannot read the picture " + file.string() + ": it is " + std::to_string(width) +
                                  " x " + std::to_string(height) + " pixels, more than " + std::to_string(maxSide) +
                                  " a side.");
    // The final 4 makes stb expand to RGBA whatever the file stores; `channels` only receives the
    // file's own count.
    const std::unique_ptr<stbi_uc, StbFree> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(read.bytes.data()), static_cast<int>(read.bytes.size()),
                              &width, &height, &channels, 4));
    if (!pixels) {
        throw engine::FormatError("Cannot read the picture " + file.string() + ": " + stbi_failure_reason() + ".");
    }
    Image image{width, height, {}};
    image.rgba.assign(pixels.get(), pixels.get() + Image::ByteCount(width, height));
    return image;
}

}  // namespace render
