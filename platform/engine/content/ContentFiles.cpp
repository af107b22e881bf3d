#include "platform/engine/content/ContentFiles.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <utility>

namespace engine {

namespace {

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

std::vector<std::string> ListContentFiles(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        std::string relative = it->path().lexically_relative(folder).generic_string();
        if (KindOfFile(relative))
            files.push_back(std::move(relative));
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string DisplayNameOf(const std::filesystem::path& folder) {
    std::filesystem::path normal = folder.lexically_normal();
    if (normal.filename().empty())
        normal = normal.parent_path();
    return normal.filename().generic_string();
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
