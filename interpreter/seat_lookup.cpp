// The lookups every reader shares: results by seat name with the 'u' fallback, region rectangles,
// symbol texts, and numbers read from money texts.
#include <cstring>
#include <initializer_list>

#include "interpreter/ascii_text.h"
#include "interpreter/bk_scraper.h"
#include "interpreter/money_text.h"

namespace {

// True when the first byte is 1 to 127, so an empty text and one starting with a byte above 127
// both count as absent; the text must point to at least one readable byte.
bool StartsWithAsciiByte(const char* text) {
    const auto first = static_cast<unsigned char>(text[0]);
    return first >= 1 && first <= 127;
}

} // namespace

// Tries the 'p' form of the name first and falls back to the 'u' form. The first byte of the
// caller's buffer is overwritten and stays 'u' after a fallback or a miss. Example: when the 'p'
// result is empty and the 'u' result is "Bob", "Bob" is returned.
const char* bk_scraper::SeatText(char* name) {
    name[0] = 'p';
    const char* text = ResultByName(name);
    if (StartsWithAsciiByte(text)) return text;
    name[0] = 'u';
    text = ResultByName(name);
    if (StartsWithAsciiByte(text)) return text;
    return nullptr;
}

// Reads both forms and keeps the one with more letters and digits. On a tie, including both empty,
// the 'p' form wins, so "..." against "Al" picks "Al". The buffer's first byte ends as 'u'.
const char* bk_scraper::SeatNameText(char* name) {
    name[0] = 'p';
    const char* pForm = ResultByName(name);
    name[0] = 'u';
    const char* uForm = ResultByName(name);
    return CountAlnum(uForm) > CountAlnum(pForm) ? uForm : pForm;
}

// With n below 1 nothing is written. The last byte is set to 0 afterwards, so the output is
// terminated within n bytes.
char* bk_scraper::CopyResult(const char* name, char* output, int n) {
    if (n < 1) return output;
    SafeStrCopy(output, ResultByName(name), n);
    output[n - 1] = '\0';
    return output;
}

bool bk_scraper::FindRegion(const char* name, RegionRecord& record) const {
    const int slot = Regions().Find(name);
    // Slot 0 from Find means there is no region of that name, and the record is then left
    // untouched.
    if (slot == 0) return false;
    record = Regions().Get(slot);
    return true;
}

Rect* bk_scraper::RegionRect(Rect* output, const char* name) const {
    RegionRecord record;
    if (FindRegion(name, record))
        *output = Rect{record.left, record.top, record.right, record.bottom};
    else
        *output = Rect{0, 0, 0, 0};
    return output;
}

const char* bk_scraper::SymbolText(const char* name) const {
    return Symbols().TextOf(name);
}

int bk_scraper::HasSymbol(const char* name) const {
    // Only tests presence; the symbol's text may still be empty.
    return Symbols().Find(name) != 0 ? 1 : 0;
}

// Sets found when the normalized text is a plain number, or, with allInAllowed, when an all-in
// spelling appears; in the second case the value stays 0.0. Example: "$1,250 chips" normalizes to
// "1250" and gives 1250.0 with found 1.
double bk_scraper::NumberFromRegion(const char* name, int& found, int allInAllowed) {
    found = 0;
    double value = 0.0;
    const char* text = ResultByName(name);
    char amount[64];
    const int count = NormalizeMoneyText(text, amount, sizeof amount);
    if (count != 0 && IsNumberText(amount)) {
        value = ParseDecimalText(amount);
        found = 1;
    }
    if (allInAllowed && !found) {
        char lowered[16];
        // Only the first 15 characters are lowered into the 16-byte buffer, so an all-in word
        // further on is not seen.
        LowerCaseCopy(lowered, text, 15);
        for (const char* word : {"allin", "all-in", "allln", "all-ln"}) {
            if (std::strstr(lowered, word) != nullptr) found = 1;
        }
    }
    return value;
}

double bk_scraper::SeatNumber(char* name, int& found, int allInAllowed) {
    name[0] = 'p';
    double value = NumberFromRegion(name, found, allInAllowed);
    // The 'u' form is read only when the 'p' form found nothing. A found all-in without a number
    // returns 0.0 with found 1.
    if (found) return value;
    name[0] = 'u';
    value = NumberFromRegion(name, found, allInAllowed);
    return found ? value : 0.0;
}

void bk_scraper::ReadNumber(const char* name, double& value, int& found) {
    // All-in words are never accepted here, so found means a number was parsed.
    value = NumberFromRegion(name, found, 0);
}
