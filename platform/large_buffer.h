// Memory for buffers of megabytes that are written whole, such as the capture view's picture. It is taken
// from the system in huge pages where the system offers them: every small page written for the first time
// is a page fault, which costs tens of microseconds on some machines, and one picture of a 1024 x 768
// window takes thousands of them.
#pragma once

#include <cstddef>

namespace platform {

// At least `bytes`, aligned for any pixel word; null when the system has no memory. Freed by FreeLarge.
void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* memory);

// A buffer of that memory that is kept and only grows.
class LargeBuffer {
public:
    LargeBuffer() = default;
    ~LargeBuffer() { FreeLarge(data_); }
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;

    // Room for at least `bytes`: a smaller request keeps the storage and what it holds, a larger one gives
    // new storage whose contents are undefined. Null only when the system has no memory.
    void* Reserve(std::size_t bytes);

private:
    void* data_ = nullptr;
    std::size_t capacity_ = 0;
};

} // namespace platform
