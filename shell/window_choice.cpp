/*
 * Turns the visible top-level windows into text for a person to read. FrontWindows asks
 * ListVisibleTopWindows for at most a given number of handles, front first. TitleOf reads each
 * window's title and cuts it at its first zero byte or at kTitleLength. Windows whose cut title is
 * empty are left out of both the chooser and the list. WindowOfChoice reads back the decimal
 * handle that WindowChoices puts at the head of each entry.
 */
#include "shell/window_choice.h"

#include "engine/window_list.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// The title as a window's text reads: up to its first zero byte and at most kTitleLength bytes.
std::string TitleOf(platform::WindowSystem& windows, platform::WindowId window) {
    std::string title = windows.Title(window);
    // find gives npos when the title holds no zero byte, so min then picks kTitleLength; the
    // resize only ever shortens.
    const std::size_t end = std::min(title.find('\0'), kTitleLength);
    if (end < title.size()) title.resize(end);
    return title;
}

std::vector<platform::WindowId> FrontWindows(platform::WindowSystem& windows, int capacity) {
    // Sized to the capacity so that ListVisibleTopWindows may write that many handles; the resize
    // below keeps only the count it reports.
    std::vector<platform::WindowId> list(static_cast<std::size_t>(capacity));
    list.resize(static_cast<std::size_t>(ListVisibleTopWindows(windows, list.data(), capacity)));
    return list;
}

} // namespace

std::vector<std::string> WindowChoices(platform::WindowSystem& windows,
                                       const std::function<bool(platform::WindowId)>& isOwn) {
    std::vector<std::string> entries;
    for (const platform::WindowId window : FrontWindows(windows, kChooserWindows)) {
        if (isOwn && isOwn(window)) continue;
        const std::string title = TitleOf(windows, window);
        if (title.empty()) continue;
        char number[16];
        // %10u right-aligns the handle in ten columns, so 4660 becomes six blanks, then "4660 : ";
        // WindowOfChoice skips those blanks.
        std::snprintf(number, sizeof number, "%10u : ", static_cast<unsigned>(window));
        std::string entry = number + title;
        // The cut applies to the whole entry, handle included, so a title near kTitleLength loses
        // its tail.
        if (entry.size() > kTitleLength) entry.resize(kTitleLength);
        entries.push_back(std::move(entry));
    }
    return entries;
}

platform::WindowId WindowOfChoice(const std::string& entry) {
    std::size_t start = 0;
    while (start < entry.size() && (entry[start] == ' ' || entry[start] == '\t'))
        ++start;
    platform::WindowId window = 0;
    const char* first = entry.data() + start;
    // from_chars reads decimal digits and stops at " : "; no digit at the start, or a number too
    // large for WindowId, sets an error and the result is 0.
    const auto [end, error] = std::from_chars(first, entry.data() + entry.size(), window);
    (void)end;
    return error == std::errc() ? window : 0;
}

std::string VisibleWindowListText(platform::WindowSystem& windows) {
    std::string text;
    for (const platform::WindowId window : FrontWindows(windows, kListedWindows)) {
        const std::string title = TitleOf(windows, window);
        if (title.empty()) continue;
        std::int32_t width = 0, height = 0;
        // A window whose client size cannot be read is listed as [0x0].
        if (!windows.ClientSize(window, &width, &height)) width = height = 0;
        char head[64];
        std::snprintf(head, sizeof head, "%08x : [%dx%d] ", static_cast<unsigned>(window),
                      static_cast<int>(width), static_cast<int>(height));
        // The extra byte is the newline appended below.
        const std::size_t length = std::strlen(head) + title.size() + 1;
        // continue, not break: a later, shorter line may still fit into what is left.
        if (text.size() + length > kWindowListLength) continue;
        text += head;
        text += title;
        text += '\n';
    }
    return text;
}
