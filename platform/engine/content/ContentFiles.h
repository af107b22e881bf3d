#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/content/ContentError.h"

// How content files are named and found. The file name says what a file holds:
//   "*.prefab.json" an object template, "*.asset.json" a data asset, "*.scene.json" a scene.
// Other files under the content folder (animation controllers, texts, the build list) are not read as content.
namespace engine {

enum class ContentKind { Template, DataAsset, Scene };

// A content file: where it lies under the content folder, '/' separated, and its text.
struct ContentSource {
    std::string relativePath;         // "Resources/Prefabs/Knight.prefab.json"
    std::optional<std::string> text;  // none when the file could not be read
};

std::optional<ContentKind> KindOfFile(std::string_view relativePath);
// The path that names a file in references: "Resources/Prefabs/Knight.prefab.json" -> "Resources/Prefabs/Knight".
std::string AssetPathOf(std::string_view relativePath);
// The other way round: ("Scenes/Game", Scene) -> "Scenes/Game.scene.json".
std::string FileOfAssetPath(std::string_view assetPath, ContentKind kind);

struct ContentFileList {
    std::vector<std::string> files;  // relative and sorted, so loading order never depends on the file system
    // A folder that cannot be read, or a content file that is no regular file, named as errors name files:
    // "assets/Resources/Prefabs".
    ContentErrors errors;
};

// Every content file under the folder and its subfolders; links to folders are not followed. An absent folder has
// none. The listing goes on past what cannot be read, so that every such place is reported.
ContentFileList ListContentFiles(const std::filesystem::path& folder);
// How errors name the folder: its last part, e.g. "assets".
std::string DisplayNameOf(const std::filesystem::path& folder);
// A content file's text; none when it cannot be read, is not a regular file (a named pipe is refused, never waited
// on) or is larger than MAX_CONTENT_FILE_SIZE.
inline constexpr std::size_t MAX_CONTENT_FILE_SIZE = 64 * 1024 * 1024;
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

}  // namespace engine
