// Whether a bitmap file's header describes an image the import can take, and whether the file holds every
// pixel that header promises. The toolkit's reader makes an image of a file cut short and fills the missing
// pixels from whatever memory held, so the file is checked before it is decoded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Empty when the file is whole: a bitmap file of 1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed, with
// bit fields or run-length encoded at 4 or 8 bits, whose pixel words take at most `mostImageBytes`, and
// whose pixel data gives every pixel. Else the reason to show the user, e.g. "the pixel data ends early".
std::string BitmapFileRefusal(std::string_view file, std::uint64_t mostImageBytes);
