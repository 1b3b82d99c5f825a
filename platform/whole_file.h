// Reading a whole file before anything is changed, so a file that cannot be read changes nothing.
#pragma once

#include <string>

namespace platform {

// The whole file, of any size. False with a reason in `error` (and `contents` untouched) when it cannot
// be read.
bool ReadWholeFile(const std::string& path, std::string& contents, std::string& error);

} // namespace platform
