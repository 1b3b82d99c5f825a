/*
 * Opens a path for binary reading only when it names a regular file.
 */
#include "model/regular_file.h"

#include <filesystem>
#include <system_error>

std::FILE* OpenRegularFile(const char* path) {
    if (path == nullptr) return nullptr;
    std::error_code error;
    // The error_code overload reports failure as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    return std::fopen(path, "rb");
}
