/*
 * Sorts content files by the suffix of their names, walks a content folder for them and reads
 * their text. One suffix table serves the tests and both directions of the path conversion, so no
 * file is opened to learn its kind. The walk gathers files and errors side by side and sorts both
 * at the end, which makes the result independent of directory order. A failed text read gives no
 * reason, only an empty optional.
 */
#include "platform/engine/content/ContentFiles.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/engine/RegularFile.h"

namespace engine {

namespace {

// No suffix here is the end of another, so the order of the rows does not matter. A kind without a
// row would get its asset path back from FileOfAssetPath with no suffix.
constexpr std::array<std::pair<std::string_view, ContentKind>, 3> kSuffixes{{
    {".prefab.json", ContentKind::Template},
    {".asset.json", ContentKind::DataAsset},
    {".scene.json", ContentKind::Scene},
}};

}  // namespace

std::optional<ContentKind> KindOfFile(std::string_view relativePath) {
    for (const auto& [suffix, kind] : kSuffixes)
        if (relativePath.size() > suffix.size() && relativePath.ends_with(suffix))
            return kind;
    return std::nullopt;
}

// "Scenes/Game.scene.json" has 22 characters and its suffix 11, which leaves "Scenes/Game". Files
// of different kinds can share one result: "A.prefab.json" and "A.asset.json" both give "A".
std::string AssetPathOf(std::string_view relativePath) {
    for (const auto& [suffix, kind] : kSuffixes)
        if (relativePath.ends_with(suffix))
            return std::string(relativePath.substr(0, relativePath.size() - suffix.size()));
    return std::string(relativePath);
}

std::string FileOfAssetPath(std::string_view assetPath, ContentKind kind) {
    for (const auto& [suffix, k] : kSuffixes)
        if (k == kind)
            return std::string(assetPath) + std::string(suffix);
    return std::string(assetPath);
}

ContentFileList ListContentFiles(const std::filesystem::path& folder) {
    ContentFileList list;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return list;
    const std::string folderName = DisplayNameOf(folder);
    // The folder relative to itself is ".", so the root is named "assets" and not "assets/.".
    auto nameOf = [&](const std::filesystem::path& path) {
        const std::string relative = path.lexically_relative(folder).generic_string();
        return relative == "." ? folderName : folderName + "/" + relative;
    };
    // A list of folders still to read rather than recursion: the depth of the tree is the file system's to choose.
    std::vector<std::filesystem::path> pending{folder};
    while (!pending.empty()) {
        const std::filesystem::path current = std::move(pending.back());
        pending.pop_back();
        std::filesystem::directory_iterator it(current, error);
        // A failed open or increment ends the loop through `error`, and the files found before it
        // stay listed. The next folder's iterator sets `error` afresh.
        for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
            std::error_code typeError;
            // is_directory follows links, so the link test must come first; otherwise a link to a
            // parent folder could make the walk circle.
            if (!it->is_symlink(typeError) && it->is_directory(typeError)) {
                pending.push_back(it->path());
                continue;
            }
            std::string relative = it->path().lexically_relative(folder).generic_string();
            if (!KindOfFile(relative))
                continue;
            if (it->is_regular_file(typeError))
                list.files.push_back(std::move(relative));
            else
                list.errors.push_back({nameOf(it->path()), "", "",
                                       typeError ? "the file cannot be read: " + typeError.message()
                                                 : "not a regular file, so not read as content"});
        }
        if (error)
            list.errors.push_back({nameOf(current), "", "", "the folder cannot be read: " + error.message()});
    }
    std::sort(list.files.begin(), list.files.end());
    std::sort(list.errors.begin(), list.errors.end(),
              [](const ContentError& a, const ContentError& b) { return a.file < b.file; });
    return list;
}

std::string DisplayNameOf(const std::filesystem::path& folder) {
    std::filesystem::path normal = folder.lexically_normal();
    // "game/assets/" has an empty last part; its parent path is "game/assets", which gives
    // "assets".
    if (normal.filename().empty())
        normal = normal.parent_path();
    return normal.filename().generic_string();
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    BoundedRead read = ReadRegularFile(file, MAX_CONTENT_FILE_SIZE);
    if (read.refusal != FileRefusal::None)
        return std::nullopt;
    return std::move(read.bytes);
}

}  // namespace engine
