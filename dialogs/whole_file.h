// Reading a whole file before anything is changed, so a file that cannot be read changes nothing.
#pragma once

#include <string>

// The whole file, of any size. False with a reason in `error` (and `contents` untouched) when it cannot
// be read.
bool ReadWholeFile(const std::string& path, std::string& contents, std::string& error);
