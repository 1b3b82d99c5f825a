#include "platform/atomic_file.h"

#include "platform/error_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace platform {
namespace {

bool WriteAll(int fd, std::span<const std::byte> bytes) {
    const std::byte* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Opens a new, unused temporary file beside the target. Its name does not grow with the target's, which may
// already be as long as a name can be. The mode 0666 is narrowed by the umask as for any new file.
int OpenTemporary(const std::filesystem::path& target, std::string* name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string leaf = ".pelmarite-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        *name = (target.parent_path() / leaf).string();
        const int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// As many links in a row as the system itself follows before it calls the chain a loop.
constexpr int kMostLinks = 40;

// The file that a write to `path` should replace: the end of its chain of symbolic links, each relative link
// read from its own link's folder. What is not there, or cannot be looked at, ends the chain: the write
// itself then tells why it fails. False with the reason when the chain loops or a link cannot be read.
bool FinalTarget(const std::filesystem::path& path, std::filesystem::path& target, std::string& error) {
    target = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat status;
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
        std::error_code failure;
        std::filesystem::path next = std::filesystem::read_symlink(target, failure);
        if (failure) {
            error = ErrorText(failure.value());
            return false;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    error = ErrorText(ELOOP);
    return false;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& path,
                         std::span<const std::span<const std::byte>> pieces, std::string& error) {
    if (path.empty() || !path.has_filename()) {
        error = "no file name was given";
        return false;
    }
    std::filesystem::path target;
    if (!FinalTarget(path, target, error)) return false;
    // The rename below needs only the folder's permission; the file's own mode must be asked for.
    struct stat previous;
    const bool exists = ::stat(target.c_str(), &previous) == 0;
    // A pipe, a socket or a device (also at the end of a link, as /dev/null is) is never replaced by a file.
    if (exists && !S_ISREG(previous.st_mode) && !S_ISDIR(previous.st_mode)) {
        error = kNotAFileReason;
        return false;
    }
    const bool replaces = exists && S_ISREG(previous.st_mode);
    if (replaces && (previous.st_mode & 0222) == 0) {
        error = kReadOnlyReason;
        return false;
    }
    std::string temporary;
    const int fd = OpenTemporary(target, &temporary);
    if (fd < 0) {
        error = ErrorText(errno);
        return false;
    }
    // The first failing step's errno is the reason; the clean-up after it must not replace it.
    int failure = 0;
    const auto step = [&failure](bool done) {
        if (!done && failure == 0) failure = errno != 0 ? errno : EIO;
        return failure == 0;
    };
    for (const auto& piece : pieces)
        if (!step(WriteAll(fd, piece))) break;
    // A file that is replaced keeps its permissions.
    if (failure == 0 && replaces) step(::fchmod(fd, previous.st_mode & 07777) == 0);
    if (failure == 0) step(::fsync(fd) == 0);
    step(::close(fd) == 0);
    if (failure == 0) step(::rename(temporary.c_str(), target.c_str()) == 0);
    if (failure != 0) {
        ::unlink(temporary.c_str());
        error = ErrorText(failure);
        return false;
    }
    error.clear();
    return true;
}

} // namespace platform
