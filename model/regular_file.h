// Opening a file for the model's own loaders, which read through the C library.
#pragma once

#include <cstdio>

// fopen(path, "rb") of a regular file; null for anything else. A named pipe would block the open, and a
// device such as /dev/zero would never end.
std::FILE* OpenRegularFile(const char* path);
