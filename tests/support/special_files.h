// Paths that are no regular files, for the tests of every reader of files: a named pipe that no one ever
// writes (opening it to read waits for a writer) and /dev/zero (a read of it never ends).
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

struct SpecialFile {
    std::filesystem::path path;
    std::string refusal; // why the file layer does not read it
};

// A named pipe and a link to /dev/zero, made in the folder under the given names, then /dev/zero itself.
// Empty when the system would not make them.
inline std::vector<SpecialFile> MakeSpecialFiles(const std::filesystem::path& folder,
                                                 const std::string& pipeName, const std::string& zeroName) {
    const std::filesystem::path pipe = folder / pipeName, zero = folder / zeroName;
    std::error_code error;
    std::filesystem::create_symlink("/dev/zero", zero, error);
    if (::mkfifo(pipe.c_str(), 0600) != 0 || error) return {};
    const std::string device = "it is a device, not a file";
    return {{pipe, "it is a named pipe, not a file"}, {zero, device}, {"/dev/zero", device}};
}
