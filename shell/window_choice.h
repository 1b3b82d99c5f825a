// The texts through which a person picks the window to attach: the chooser's entries, the handle read back
// from the chosen entry, and the text of the visible window list.
#pragma once

#include "platform/window_system.h"

#include <functional>
#include <string>
#include <vector>

// At most this many front windows are offered by the chooser, and this many are listed.
inline constexpr int kChooserWindows = 32;
inline constexpr int kListedWindows = 256;
// A title is read up to this many bytes; a chooser entry is cut to the same length.
inline constexpr std::size_t kTitleLength = 1023;
// The window list's text, in bytes, not counting a terminating zero.
inline constexpr std::size_t kWindowListLength = 65535;

// "%10u : %s" (handle, title) for every titled window among the first kChooserWindows visible top-level
// windows, front first, leaving out those that `isOwn` (when given) tells are the editor's own.
std::vector<std::string> WindowChoices(platform::WindowSystem& windows,
                                       const std::function<bool(platform::WindowId)>& isOwn = {});

// The handle at the start of a chooser entry, leading blanks skipped; 0 when the entry holds no number.
platform::WindowId WindowOfChoice(const std::string& entry);

// "%08x : [%dx%d] %s\n" (handle, client width and height, title) for every titled window among the first
// kListedWindows, front first; a line that no longer fits into kWindowListLength bytes is left out.
std::string VisibleWindowListText(platform::WindowSystem& windows);
