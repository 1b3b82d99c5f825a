// Replaces a file as a whole or not at all: a failed save leaves the previous file as it was.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

namespace platform {

// The reason given for a file whose mode allows no one to write it.
inline constexpr const char* kReadOnlyReason = "it is read-only";
// The reason given for a pipe, a socket or a device in the place of the file.
inline constexpr const char* kNotAFileReason = "it is not a regular file";

// Writes the pieces one after another to a temporary file in the target's folder, flushes it to disk and
// renames it over the target. The temporary name is short, so any name the file system takes can be saved.
// A symbolic link is followed to the file it names, also one that does not exist yet, and that file is
// written: the link stays a link. A file whose mode has no write bit is refused with kReadOnlyReason, as a
// plain write would be refused, even where the process could write anything; a pipe, socket or device is
// refused with kNotAFileReason and left as it is.
// False, with the reason in `error` (the shape of ReadWholeFile's), the target untouched and no temporary
// file left, when any step fails.
bool WriteFileAtomically(const std::filesystem::path& target,
                         std::span<const std::span<const std::byte>> pieces, std::string& error);

} // namespace platform
