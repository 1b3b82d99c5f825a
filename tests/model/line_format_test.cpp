// The writer's field formatting against the C library's formatted output, at the edges of every field.
#include "model/line_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

// Formats through the C library into a 600-byte buffer; this is the reference every LineFormat
// result is compared with, and none of the formats used here come near that length.
std::string Printf(const char* format, auto... args) {
    char text[600];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// Copies exactly Size() bytes from Data(), so the comparison does not depend on the writer ending
// its text with a terminator.
std::string Built(const LineFormat& line) {
    return std::string(line.Data(), line.Size());
}

} // namespace

TEST(LineFormat, NumbersAsPrintfWritesThem) {
    const std::int32_t decimals[] = {0, 7, -7, 99, -99, 100, 999, -999, 1000, 12345, INT_MAX, INT_MIN};
    for (const std::int32_t value : decimals) {
        for (const int width : {0, 3, 4}) {
            LineFormat line;
            // Width 0 gives plain "%d" and 3 gives "%3d". For 12345 at width 3 the width is
            // smaller than the digits, so nothing is padded. INT_MIN checks the minus sign on the
            // one value whose magnitude has no positive int.
            const std::string format = "%" + (width != 0 ? std::to_string(width) : std::string()) + "d";
            EXPECT_EQ(Built(line.Decimal(value, width)), Printf(format.c_str(), value))
                << value << " " << width;
        }
    }
    // The values hit zero, one digit, the sign bit and all ones. With width 8, 0xf is written as
    // seven spaces followed by "f".
    const std::uint32_t hexes[] = {0u, 0xfu, 0x10u, 0xabcdefu, 0x7fffffffu, 0x80000000u, 0xffffffffu};
    for (const std::uint32_t value : hexes) {
        LineFormat plain, padded;
        EXPECT_EQ(Built(plain.Hex(value)), Printf("%x", value)) << value;
        EXPECT_EQ(Built(padded.Hex(value, 8)), Printf("%8x", value)) << value;
    }
}

TEST(LineFormat, TextsAreCutAndPaddedAsPrintfDoes) {
    const std::string name31(31, 'n');
    // A 32-byte field without a terminator: the precision keeps the reading inside it.
    char unterminated[32];
    for (char& c : unterminated)
        c = 'u';
    const char* const texts[] = {"", "T0", "p0name", "exactly15chars!", name31.c_str(), "\xE9t\xE9"};
    for (const char* text : texts) {
        LineFormat left, right, cut;
        // Precision 31 cuts and width 15 pads: "T0" becomes "T0" plus 13 spaces on the right, or
        // 13 spaces before it when the fourth argument is false.
        EXPECT_EQ(Built(left.Text(text, 31, 15)), Printf("%-15.31s", text)) << text;
        EXPECT_EQ(Built(right.Text(text, 31, 15, false)), Printf("%15.31s", text)) << text;
        // Precision 3 with width 4 cuts "p0name" to "p0n" and pads it with one space.
        EXPECT_EQ(Built(cut.Text(text, 3, 4)), Printf("%-4.3s", text)) << text;
    }
    LineFormat line;
    // Only 31 of the 32 'u' bytes are kept, and no padding is added because 31 is more than the
    // width of 15.
    EXPECT_EQ(Built(line.Text(unterminated, 31, 15)), std::string(31, 'u'));
}

TEST(LineFormat, ALineLongerThanItsRoomIsCutNotOverrun) {
    LineFormat line;
    const std::string long_text(LineFormat::kCapacity + 100, 'x');
    // Raw gets 100 bytes more than fit, and the Decimal and Char calls after it add nothing. Size
    // stops at kCapacity and every byte is 'x'.
    line.Raw(long_text.c_str()).Decimal(12345, 10).Char('y');
    EXPECT_EQ(line.Size(), LineFormat::kCapacity);
    EXPECT_EQ(Built(line), std::string(LineFormat::kCapacity, 'x'));
}
