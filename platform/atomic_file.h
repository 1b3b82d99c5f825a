// Replaces a file as a whole or not at all: a failed save leaves the previous file as it was.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

namespace platform {

// Writes the pieces one after another to a temporary file in the target's folder, flushes it to disk and
// renames it over the target. The temporary name is short, so any name the file system takes can be saved.
// False, with the reason in `error` (the shape of ReadWholeFile's), the target untouched and no temporary
// file left, when any step fails.
bool WriteFileAtomically(const std::filesystem::path& target,
                         std::span<const std::span<const std::byte>> pieces, std::string& error);

} // namespace platform
