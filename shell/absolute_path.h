// A file is remembered by where it is, not by how it was named: a relative path names another file once the
// current folder is another one.
#pragma once

#include <string>

// The path made absolute against the current folder, without "." parts, repeated slashes, and ".." parts
// that follow a folder. Symbolic links stay as they are (a save through a link writes the link's target and
// keeps the link), so a ".." after a link, or after what is no folder, stays too: dropping it could name
// another file. Empty for an empty path.
std::string AbsolutePath(const std::string& path);
