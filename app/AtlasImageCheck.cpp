/*
 * Finds atlas files below the assets folder, asks each for its image path and decodes that image
 * in full. The decoded pixels are dropped; only failures are kept, as content errors that name the
 * image relative to the assets folder. One bad picture does not stop the rest from being checked.
 */
#include "app/AtlasImageCheck.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/content/ContentFiles.h"
#include "platform/render/PngFile.h"
#include "platform/ui/widgets/Atlas.h"

namespace karvold_app {

namespace {

constexpr std::string_view ATLAS_ENDING = ".atlas.json";

}  // namespace

engine::ContentErrors CheckAtlasImages(const std::filesystem::path& assetsFolder) {
    std::vector<std::filesystem::path> atlases;
    std::error_code error;
    // With an error code the walk ends at the first failure instead of throwing, so a folder that
    // does not exist yields no atlases and no errors.
    for (auto it = std::filesystem::recursive_directory_iterator(assetsFolder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file() && name.size() > ATLAS_ENDING.size() && name.ends_with(ATLAS_ENDING))
            atlases.push_back(it->path());
    }
    // Directory order is unspecified; sorting keeps the error list the same from run to run.
    std::sort(atlases.begin(), atlases.end());
    const std::string folderName = engine::DisplayNameOf(assetsFolder);
    engine::ContentErrors errors;
    for (const std::filesystem::path& file : atlases) {
        std::filesystem::path image;
        try {
            image = toolkit::Atlas::Load(file, file.string()).imageFile();
        } catch (const engine::Error&) {
            continue;
        }
        try {
            render::PngFile::Read(image);
        } catch (const engine::Error& e) {
            const std::string shown = folderName + "/" + image.lexically_relative(assetsFolder).generic_string();
            errors.push_back({shown, "", "", std::string("the image does not decode: ") + e.what()});
        }
    }
    return errors;
}

}  // namespace karvold_app
