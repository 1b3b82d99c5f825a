// Reading a whole file before anything is changed, so a file that cannot be read changes nothing.
#pragma once

#include <string>

namespace platform {

// The whole file, of any size, read into `contents` (whose storage is used again) with room for one more
// byte. False with a reason in `error` when it cannot be read: `contents` is untouched when the file cannot
// be opened, and empty when reading it failed part way.
bool ReadWholeFile(const std::string& path, std::string& contents, std::string& error);

} // namespace platform
