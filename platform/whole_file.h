// Reading a whole file before anything is changed, so a file that cannot be read changes nothing.
//
// The platform's file calls share one shape: true when done, else false with the reason in `error`, a text
// to show the user as it is (e.g. "No such file or directory", "it is a named pipe, not a file").
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The whole of a regular file of at most `limit` bytes, read into `contents` (whose storage is used again)
// with room for one more byte. False with the reason in `error` when it cannot be read: `contents` is
// untouched when the file cannot be opened, and empty when reading it failed part way. Only regular files are
// opened: a folder, a named pipe, a device or a socket is refused without being opened, so nothing blocks
// and nothing endless is read; a file that is or grows larger than the limit is refused too.
bool ReadWholeFile(const std::string& path, std::string& contents, std::string& error, std::size_t limit);

} // namespace platform
