#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file's content so that a crash at any moment leaves either the old file or the new one, never a
// mix: the text goes to a temporary file in the same folder, is flushed to the disk, renamed over the target,
// and the folder itself is flushed so the rename survives a power cut.
// Returns an empty text on success, otherwise what went wrong; a failure before the rename leaves the target
// untouched.
std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view content);

}  // namespace engine
