// Fuzz target: any bytes as a bitmap file for the image import. The check stays inside its input, and takes
// only a file that starts as a bitmap file does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editing/bitmap_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    if (BitmapFileRefusal(file, std::uint64_t{1} << 27).empty() && !file.starts_with("BM")) std::abort();
    return 0;
}
