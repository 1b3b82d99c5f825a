#include "platform/whole_file.h"

#include "platform/error_text.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Why a file of this kind is not read, or "" for a regular file.
std::string KindRefusal(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

std::string TooLarge(std::size_t limit) {
    return "it is too large (more than " + std::to_string(limit) + " bytes)";
}

// Why a file with this status is not read, or "" when it may be: a regular file within the limit.
std::string Refusal(const struct stat& info, std::size_t limit) {
    if (std::string kind = KindRefusal(info.st_mode); !kind.empty()) return kind;
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return TooLarge(limit);
    return {};
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

bool ReadWholeFile(const std::string& path, std::string& contents, std::string& error, std::size_t limit) {
    // The kind is known before the open: opening a named pipe waits for a writer, and a device may never end.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = ErrorText(errno);
        return false;
    }
    if (error = Refusal(info, limit); !error.empty()) return false;
    // Non-blocking in case the path was replaced by something else since; checked again once open.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        error = ErrorText(errno);
        return false;
    }
    if (::fstat(file.get(), &info) != 0)
        error = ErrorText(errno);
    else
        error = Refusal(info, limit);
    if (!error.empty()) return false;
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = ErrorText(errno);
        return false;
    }

    // Read in place into the output, whose storage (and size) serve again: a caller that reads file after
    // file allocates and clears no memory for them. There is room for the terminating zero a reader adds,
    // and a file that grows meanwhile is read on to its end, held to the same limit.
    const std::size_t size = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    contents.reserve(size + 1);
    contents.resize(size);
    std::size_t filled = 0;
    char chunk[65536];
    for (;;) {
        const bool inPlace = filled < contents.size();
        const ssize_t got = inPlace ? ::read(file.get(), contents.data() + filled, contents.size() - filled)
                                    : ::read(file.get(), chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = ErrorText(errno);
            contents.clear();
            return false;
        }
        if (static_cast<std::size_t>(got) > limit - filled) {
            error = TooLarge(limit);
            contents.clear();
            return false;
        }
        if (!inPlace) contents.append(chunk, static_cast<std::size_t>(got));
        filled += static_cast<std::size_t>(got);
    }
    contents.resize(filled);
    error.clear();
    return true;
}

} // namespace platform
