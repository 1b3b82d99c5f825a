// Fuzz target: any bytes as the text of a table map. Reading must stay inside the text, and leave the very
// bytes that reading it line by line leaves, in a table map that held another one and was cleared. What it
// keeps is what a save writes, whatever the read told: the written text reads back with nothing told into
// the same tables, field by field, which write the very same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/table_map.h"
#include "model/text_reader.h"
#include "tests/support/line_by_line.h"
#include "tests/support/table_difference.h"

namespace {

const TextStamp kStamp{"2000-01-01 00:00:00", "2000 Jan 1 00:00:00"};

TableMap first;
TableMap second;

std::string ReadAndWrite(TableMap& map, const std::string& text, LoadLosses& losses) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back(0);
    map.Clear(0);
    map.LoadText(buffer.data(), static_cast<std::int32_t>(buffer.size()), &losses);
    std::string written;
    map.WriteText(written, 32, kStamp);
    return written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    // An exact-size copy: the sanitizers see any read beyond the text.
    std::vector<char> text(data, data + size);
    // What an open asks before it touches the table map reads only the text.
    HasTableMapLine(std::string_view(text.data(), text.size()));
    std::vector<char> lines(text);
    first.Clear(0);
    LoadLosses losses;
    if (first.LoadText(text.data(), static_cast<std::int32_t>(text.size()), &losses) != (size < 1 ? -1 : 0))
        std::abort();
    // A zero byte that is said to cut the text is one.
    if (losses.zeroByteAt >= 0 &&
        (static_cast<std::size_t>(losses.zeroByteAt) >= size || data[losses.zeroByteAt] != 0))
        std::abort();

    // The same text line by line, into the table map that held the previous input.
    second.Clear(0);
    LoadLineByLine(second, lines.data(), static_cast<std::int32_t>(lines.size()));
    if (std::memcmp(static_cast<const void*>(&first), static_cast<const void*>(&second), sizeof first) != 0)
        std::abort();

    std::string written;
    first.WriteText(written, 32, kStamp);
    LoadLosses again;
    const std::string rewritten = ReadAndWrite(second, written, again);
    if (const std::string difference = TableDifference(first, second); !difference.empty()) {
        std::fprintf(stderr, "read back: %s\n", difference.c_str());
        std::abort();
    }
    if (again.Any() || rewritten != written) std::abort();

    // The bounded form agrees with the growable one, or says the text is incomplete.
    std::vector<char> buffer(written.size() + 1);
    const std::int32_t length =
        first.WriteText(buffer.data(), static_cast<std::int32_t>(buffer.size()), 32, kStamp);
    if (length != static_cast<std::int32_t>(written.size()) ||
        std::memcmp(buffer.data(), written.data(), written.size()) != 0)
        std::abort();
    if (first.WriteText(buffer.data(), static_cast<std::int32_t>(written.size()), 32, kStamp) !=
        kTextIncomplete)
        std::abort();
    return 0;
}
