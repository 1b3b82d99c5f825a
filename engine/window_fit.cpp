/*
 * Decides whether a platform window is the table this map describes. MatchesWindow checks the
 * client size, then the title against the "titletext" symbols, then the on-screen colour of each
 * "tablepoint" region, and stops at the first test that fails. TitleHasAllWords is the word test
 * the title check applies to each symbol's text. SiteName reads the "site" symbol.
 */
#include "engine/window_fit.h"

#include <cstring>
#include <string>
#include <string_view>

#include "engine/pelmariter.h"
#include "model/color.h"
#include "model/field_scanner.h"
#include "model/text_helpers.h"

namespace {

// A window title is read into a buffer of this many bytes, terminator included.
constexpr std::size_t kTitleBytes = 1024;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

// Returns 1 only when the text has at least one word and each word, split on field spaces, is a
// substring of the title, with case counting. For title "Table 5 Holdem" and text " Holdem
// Table", both words are found and the result is 1. Text of only spaces gives 0.
int TitleHasAllWords(const char* title, const char* text) {
    if (title == nullptr || text == nullptr) return 0;
    const std::string_view haystack(title);
    int words = 0;
    const char* at = text;
    while (true) {
        while (IsFieldSpace(static_cast<unsigned char>(*at)))
            ++at;
        if (*at == 0) break;
        const char* start = at;
        while (*at != 0 && !IsFieldSpace(static_cast<unsigned char>(*at)))
            ++at;
        if (!Contains(haystack, std::string_view(start, static_cast<std::size_t>(at - start)))) return 0;
        ++words;
    }
    return words > 0 ? 1 : 0;
}

int pelmariter::MatchesWindow(platform::WindowId window) {
    if (grabber.Windows() == nullptr) return 0;
    platform::WindowSystem& windows = *grabber.Windows();
    std::int32_t width = 0, height = 0;
    if (!windows.ClientSize(window, &width, &height)) return 0;
    if (MatchClientSize(width, height) == 0) return 0;
    std::string title = windows.Title(window);
    // The title is cut to what a 1024-byte buffer holds with its terminator, so words past byte
    // 1023 never match.
    if (title.size() >= kTitleBytes) title.resize(kTitleBytes - 1);
    if (MatchTitleText(title.c_str()) == 0) return 0;
    return MatchTablePoints(window) > 0 ? 1 : 0;
}

int pelmariter::MatchClientSize(std::int32_t width, std::int32_t height) const {
    const SizeTable& sizes = tableMap.sizes;
    const SizeValue exact = sizes.SizeOf("clientsize");
    // An exact "clientsize" match passes even when it lies outside the min and max bounds.
    // Otherwise both sides must lie within those bounds, the bounds themselves included.
    if (width == exact.width && height == exact.height) return 1;
    const SizeValue minimum = sizes.SizeOf("clientsizemin");
    const SizeValue maximum = sizes.SizeOf("clientsizemax");
    return minimum.width <= width && width <= maximum.width && minimum.height <= height &&
                   height <= maximum.height
               ? 1
               : 0;
}

int pelmariter::MatchTitleText(const char* title) const {
    if (title == nullptr) return 0;
    const SymbolTable& symbols = tableMap.symbols;
    int matches = 0;
    for (int slot = 1; slot < kTableSlots; ++slot) {
        if (!symbols.IsUsed(slot)) continue;
        const SymbolRecord& symbol = symbols.Slot(slot);
        const std::string_view name = FieldText(symbol.name, kNameWidth);
        // Only symbols whose name contains "titletext" and whose every word is in the title count.
        // A title needs at least one such symbol to match.
        if (!Contains(name, "titletext") || TitleHasAllWords(title, symbol.text) == 0) continue;
        // A '!' symbol names words that must not all be in the title, whatever matched before it.
        if (name.front() == '!') return 0;
        ++matches;
    }
    return matches > 0 ? 1 : 0;
}

int pelmariter::MatchTablePoints(platform::WindowId window) {
    if (grabber.Windows() == nullptr) return 0;
    platform::WindowSystem& windows = *grabber.Windows();
    std::int32_t width = 0, height = 0, originX = 0, originY = 0;
    if (!windows.IsWindow(window) || !windows.ClientSize(window, &width, &height) ||
        !windows.ClientOrigin(window, &originX, &originY))
        return 0;
    const RegionTable& regions = tableMap.regions;
    const std::uint32_t mask = grabber.GetPixelMask();
    // Every "tablepoint" region must pass, so a map with none passes every window that got this
    // far.
    for (int slot = 1; slot < kTableSlots; ++slot) {
        if (!regions.IsUsed(slot)) continue;
        const RegionRecord& region = regions.Slot(slot);
        if (!Contains(FieldText(region.name, kNameWidth), "tablepoint")) continue;
        // The pixel of another window is no evidence: a point outside the client area does not fit.
        if (region.left < 0 || region.left >= width || region.top < 0 || region.top >= height) return 0;
        std::uint32_t pixel = 0;
        // Reads the one screen pixel at the client origin plus the region's offset. It is masked
        // before the colour test.
        if (windows.CopyScreenRect(originX + region.left, originY + region.top, 1, 1, &pixel, 1) !=
            platform::kCopyDone)
            return 0;
        if (ColorMatch(pixel & mask, region.color, region.radius) == 0) return 0;
    }
    return 1;
}

const char* pelmariter::SiteName() const {
    const SymbolTable& symbols = tableMap.symbols;
    const int slot = symbols.Find("site");
    // The "site" symbol's text, or a fixed default text when there is no such symbol.
    return slot != 0 ? symbols.TextAt(slot) : "Pelma";
}
