#include "shell/absolute_path.h"

#include <filesystem>
#include <system_error>

std::string AbsolutePath(const std::string& path) {
    if (path.empty()) return path;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    // Without a current folder the path stays as it was given.
    if (error) absolute = path;
    fs::path normal;
    for (const fs::path& part : absolute) {
        if (part.empty() || part == ".") continue;
        // The root is its own parent.
        if (part == ".." && normal.has_root_path() && !normal.has_relative_path()) continue;
        if (part == ".." && normal.has_relative_path() && normal.filename() != "..") {
            std::error_code ignored;
            const fs::file_status status = fs::symlink_status(normal, ignored);
            // Only a real folder is left by its "..": under a link the ".." leads elsewhere.
            if (fs::is_directory(status)) {
                normal = normal.parent_path();
                continue;
            }
        }
        normal /= part;
    }
    return normal.string();
}
