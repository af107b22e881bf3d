/*
 * Replaces files through a temporary sibling and clears away siblings that an interrupted
 * replacement left. Content passes through write, flush, close and rename in that order, and the
 * first step to fail ends the attempt and supplies the message. The writer and the cleaner agree
 * on one name pattern, the target's name, an infix and six characters, so a change to one must be
 * made in the other.
 */
#include "platform/engine/storage/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

// Takes the error number as a value because later calls, such as close, may overwrite errno.
std::string Failure(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " '" + path.string() + "': " + std::strerror(error);
}

// write may accept fewer bytes than it was given, so the loop drops what was taken and offers the
// rest. On false, errno still holds the cause.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

constexpr std::string_view TEMPORARY_INFIX = ".tmp-";
constexpr std::size_t TEMPORARY_SUFFIX_LENGTH = 6;  // the XXXXXX that mkstemp fills in

bool IsTemporaryOf(std::string_view name, std::string_view target) {
    // For target "a.json" the length must be 6 + 5 + 6 = 17, as in "a.json.tmp-Ab12Cd". The exact
    // length also keeps both remove_prefix calls below within the name.
    if (name.size() != target.size() + TEMPORARY_INFIX.size() + TEMPORARY_SUFFIX_LENGTH || !name.starts_with(target)) {
        return false;
    }
    name.remove_prefix(target.size());
    if (!name.starts_with(TEMPORARY_INFIX)) {
        return false;
    }
    name.remove_prefix(TEMPORARY_INFIX.size());
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// Without this the rename may still be only in memory when the machine goes down.
std::string FlushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return Failure("Cannot open folder", folder, errno);
    }
    const bool flushed = ::fsync(fd) == 0;
    // Saved before close, which may change errno.
    const int error = errno;
    ::close(fd);
    return flushed ? std::string() : Failure("Cannot flush folder", folder, error);
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view content) {
    // A bare file name has an empty parent path, which open and mkostemp could not use as a
    // folder.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // mkstemp picks a name nobody else uses, so two writers never share a temporary file.
    std::string temporary = (folder / (target.filename().string() + std::string(TEMPORARY_INFIX) + "XXXXXX")).string();
    // Overwrites the X characters in place, so from here on the string holds the real name.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return Failure("Cannot create a temporary file in", folder, errno);
    }

    std::string failure;
    if (!WriteAll(fd, content)) {
        failure = Failure("Cannot write", temporary, errno);
    } else if (::fsync(fd) != 0) {
        failure = Failure("Cannot flush", temporary, errno);
    }
    // Closes the descriptor even after a failed write, but keeps the earlier message.
    if (::close(fd) != 0 && failure.empty()) {
        failure = Failure("Cannot close", temporary, errno);
    }
    // Renaming only after a successful flush keeps the target from naming content that is not yet
    // on disk.
    if (failure.empty() && std::rename(temporary.c_str(), target.c_str()) != 0) {
        failure = Failure("Cannot replace", target, errno);
    }
    if (!failure.empty()) {
        ::unlink(temporary.c_str());
        return failure;
    }
    // The target already holds the new content here, so an error from this step does not mean the
    // old file remains.
    return FlushFolder(folder);
}

std::vector<std::string> RemoveLeftoverTemporaries(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::string targetName = target.filename().string();
    std::vector<std::string> removed;
    std::error_code error;
    // A folder that cannot be opened or read further ends the loop without throwing; the names
    // removed so far are still returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Kept apart from the loop's error, so one file that cannot be removed does not stop the
        // scan.
        std::error_code ignored;
        if (IsTemporaryOf(name, targetName) &&
            it->symlink_status(ignored).type() == std::filesystem::file_type::regular &&
            std::filesystem::remove(it->path(), ignored)) {
            removed.push_back(name);
        }
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

}  // namespace engine
