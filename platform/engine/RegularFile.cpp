#include "platform/engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

namespace {

std::string Standing(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe (FIFO)";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

}  // namespace

FileOpening OpenRegularFile(const std::filesystem::path& file, int flags, unsigned mode) {
    FileOpening opening;
    // A write-only open of a pipe nobody reads fails with ENXIO rather than waiting; that is the same refusal.
    const int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, static_cast<mode_t>(mode));
    if (fd < 0) {
        struct stat info {};
        if (errno == ENXIO && ::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            opening.refusal = FileRefusal::NotAFile;
            opening.standing = Standing(info.st_mode);
        } else if (errno == EISDIR) {
            opening.refusal = FileRefusal::NotAFile;
            opening.standing = "a folder";
        } else {
            opening.refusal = FileRefusal::CannotOpen;
            opening.error = errno;
        }
        return opening;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        opening.refusal = FileRefusal::CannotOpen;
        opening.error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        opening.refusal = FileRefusal::NotAFile;
        opening.standing = Standing(info.st_mode);
    } else if (const int now = ::fcntl(fd, F_GETFL); now < 0 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0) {
        opening.refusal = FileRefusal::CannotOpen;
        opening.error = errno;
    } else {
        opening.fd = fd;
        return opening;
    }
    ::close(fd);
    return opening;
}

BoundedRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    BoundedRead read;
    const FileOpening opening = OpenRegularFile(file, O_RDONLY);
    read.refusal = opening.refusal;
    read.error = opening.error;
    read.standing = opening.standing;
    if (opening.fd < 0)
        return read;
    constexpr std::size_t CHUNK = 64 * 1024;
    std::size_t length = 0;
    while (length <= maxBytes) {
        read.bytes.resize(std::min(length + CHUNK, maxBytes + 1));
        const ssize_t got = ::read(opening.fd, read.bytes.data() + length, read.bytes.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            read.refusal = FileRefusal::ReadFailed;
            read.error = errno;
            break;
        }
        if (got == 0)
            break;
        length += static_cast<std::size_t>(got);
    }
    read.bytes.resize(length);
    ::close(opening.fd);
    if (read.refusal == FileRefusal::None && length > maxBytes) {
        read.refusal = FileRefusal::TooLarge;
        read.bytes.clear();
    }
    return read;
}

}  // namespace engine
