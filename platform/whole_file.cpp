#include "platform/whole_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool ReadWholeFile(const std::string& path, std::string& contents, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        error = "it is a folder";
        return false;
    }
    // Read in place into the output, whose storage (and size) serve again: a caller that reads file after
    // file allocates and clears no memory for them. There is room for the terminating zero a reader adds,
    // and a file that grows meanwhile is read on to its end.
    const std::size_t size = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    contents.reserve(size + 1);
    contents.resize(size);
    std::size_t filled = 0;
    char chunk[65536];
    for (;;) {
        const bool inPlace = filled < contents.size();
        const ssize_t got = inPlace ? ::read(fd, contents.data() + filled, contents.size() - filled)
                                    : ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            contents.clear();
            return false;
        }
        if (!inPlace) contents.append(chunk, static_cast<std::size_t>(got));
        filled += static_cast<std::size_t>(got);
    }
    contents.resize(filled);
    ::close(fd);
    return true;
}

} // namespace platform
