#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replaces a file's content so that a crash at any moment leaves either the old file or the new one, never a
// mix: the text goes to a temporary file in the same folder, is flushed to the disk, renamed over the target,
// and the folder itself is flushed so the rename survives a power cut.
// Returns an empty text on success, otherwise what went wrong; a failure before the rename leaves the target
// untouched.
std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view content);

// Removes what writes to `target` cut short by a crash left behind: regular files in its folder named
// "<target's name>.tmp-" and six characters of mkstemp's alphabet ([A-Za-z0-9]). Anything else stays. A write in
// progress in another process would lose its temporary file too: call it only where one process owns the folder.
// Returns the names removed, sorted.
std::vector<std::string> RemoveLeftoverTemporaries(const std::filesystem::path& target);

}  // namespace engine
