// Memory for the megabytes of the view's picture: aligned for pixel words whatever the size, and a kept
// buffer that grows only when asked for more than it has.
#include "platform/large_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

TEST(LargeBuffer, AllocationsAreAlignedAndWritableWhole) {
    for (const std::size_t bytes :
         {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{6} << 20}) {
        void* memory = platform::AllocateLarge(bytes);
        ASSERT_NE(memory, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % 64, 0u) << bytes;
        std::memset(memory, 0xAB, bytes);
        platform::FreeLarge(memory);
    }
    platform::FreeLarge(nullptr);
}

TEST(LargeBuffer, GrowsOnlyAndKeepsWhatItHoldsOtherwise) {
    platform::LargeBuffer buffer;
    auto* first = static_cast<std::uint32_t*>(buffer.Reserve(3 << 20));
    ASSERT_NE(first, nullptr);
    first[1000] = 0x12345678u;
    EXPECT_EQ(buffer.Reserve(1000), first);
    EXPECT_EQ(buffer.Reserve(3 << 20), first);
    EXPECT_EQ(first[1000], 0x12345678u);
    auto* larger = static_cast<std::uint32_t*>(buffer.Reserve(5 << 20));
    ASSERT_NE(larger, nullptr);
    std::memset(larger, 0, 5 << 20);
}
