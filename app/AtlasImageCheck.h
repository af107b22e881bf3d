#pragma once

#include <filesystem>

#include "platform/engine/content/ContentError.h"

namespace karvold_app {

// Decodes the image of every atlas under the folder: the atlas reader looks at a PNG's header only, so a picture
// damaged after it would otherwise pass the check and fail when first drawn. An atlas that does not read is left
// to the sprite checks, which name where it is used.
engine::ContentErrors CheckAtlasImages(const std::filesystem::path& assetsFolder);

}  // namespace karvold_app
