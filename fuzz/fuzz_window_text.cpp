// Fuzz target: any bytes as a window title and a limits pattern (split at the first zero byte), read the
// way the interpreter reads them: the title's words and hand number, the pattern walk, money texts and
// numbers. Nothing may be read or written outside the texts and the outputs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "interpreter/bk_scraper.h"
#include "interpreter/limits_pattern.h"
#include "interpreter/money_text.h"

namespace {

// The interpreter holds a 9 MB table map: built once, on the heap.
bk_scraper& Scraper() {
    static const std::unique_ptr<bk_scraper> scraper = std::make_unique<bk_scraper>();
    return *scraper;
}

void StoreSymbol(SymbolTable& symbols, const char* name, const std::string& text) {
    SymbolRecord record{};
    SafeStrCopy(record.name, name, kNameWidth);
    SafeStrCopy(record.text, text.c_str(), kSymbolTextWidth);
    symbols.Add(record);
}

void CheckMoneyText(const char* text) {
    for (int n = 1; n <= 40; ++n) {
        char output[48];
        std::memset(output, 0x5A, sizeof output);
        const int count = NormalizeMoneyText(text, output, n);
        if (count < 0 || count > n - 1 || std::memchr(output, 0, static_cast<std::size_t>(n)) == nullptr)
            std::abort();
        for (std::size_t i = static_cast<std::size_t>(n); i < sizeof output; ++i)
            if (output[i] != 0x5A) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string title = input.substr(0, split);
    const std::string pattern =
        split == std::string::npos ? std::string("^L ^s/^b") : input.substr(split + 1);

    CheckMoneyText(title.c_str());
    const char* end = nullptr;
    ReadDecimalAt(title.c_str(), &end);
    if (end < title.c_str() || end > title.c_str() + title.size()) std::abort();
    ReadIntegerAt(title.c_str(), &end);
    if (end < title.c_str() || end > title.c_str() + title.size()) std::abort();
    MatchLimitWord(title.c_str(), &end);
    if (end < title.c_str() || end > title.c_str() + title.size()) std::abort();
    WalkLimitsPattern(pattern.c_str(), title.c_str());

    bk_scraper& scraper = Scraper();
    scraper.tableMap.symbols.Clear();
    StoreSymbol(scraper.tableMap.symbols, "windowtext", title);
    StoreSymbol(scraper.tableMap.symbols, "ttlimits", pattern);
    StoreSymbol(scraper.tableMap.symbols, "defaultlabels", title);
    scraper.ResetState();
    scraper.ReadWindowText();
    scraper.ReadButtons();
    const TableState& state = scraper.State();
    if (state.limitKind < -1 || state.limitKind > 2) std::abort();
    return 0;
}
