#include "platform/large_buffer.h"

#include <cstdlib>
#include <sys/mman.h>

namespace platform {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kLineAlignment = 64;

} // namespace

void* AllocateLarge(std::size_t bytes) {
    // Whole huge pages for a buffer of one or more of them; a smaller one gains nothing from them.
    const std::size_t alignment = bytes >= kHugePage ? kHugePage : kLineAlignment;
    const std::size_t size = bytes == 0 ? alignment : (bytes + alignment - 1) / alignment * alignment;
    void* memory = std::aligned_alloc(alignment, size);
#if defined(MADV_HUGEPAGE)
    // Advice only: where it is refused the memory comes in small pages.
    if (memory != nullptr && alignment == kHugePage) ::madvise(memory, size, MADV_HUGEPAGE);
#endif
    return memory;
}

void FreeLarge(void* memory) {
    std::free(memory);
}

void* LargeBuffer::Reserve(std::size_t bytes) {
    if (data_ != nullptr && bytes <= capacity_) return data_;
    FreeLarge(data_);
    data_ = AllocateLarge(bytes);
    capacity_ = data_ != nullptr ? bytes : 0;
    return data_;
}

} // namespace platform
