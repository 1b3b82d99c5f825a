#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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

// Opens a new, unused temporary name next to the target; the mode 0666 is narrowed by the umask as for
// any new file.
int OpenTemporary(const std::filesystem::path& target, std::string* name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = target.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& target,
                         std::span<const std::span<const std::byte>> pieces) {
    if (target.empty()) return false;
    std::string temporary;
    const int fd = OpenTemporary(target, &temporary);
    if (fd < 0) return false;
    bool ok = true;
    for (const auto& piece : pieces)
        ok = ok && WriteAll(fd, piece);
    // A file that is replaced keeps its permissions.
    struct stat previous;
    if (ok && ::stat(target.c_str(), &previous) == 0 && S_ISREG(previous.st_mode))
        ok = ::fchmod(fd, previous.st_mode & 07777) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

} // namespace platform
