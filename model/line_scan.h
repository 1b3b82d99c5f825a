// Finding where a line of a table-map text ends: at the first byte below 0x20 that is not a tab. Image rows
// are nearly all of a full table map's text, so the search looks at many bytes at a time.
#pragma once

#include <cstddef>

// The position of the first byte from text[0] on that is below 0x20 and not a tab; `length` when none of the
// `length` bytes is.
std::size_t FindLineEnd(const char* text, std::size_t length);
