/*
 * Keeps the recent files as absolute paths, newest first, never more than the capacity given at
 * construction. Add and Remove change the list in memory only. Load rebuilds it from the settings
 * keys, and Save writes it back. MenuText formats one entry as a menu item.
 */
#include "shell/recent_file_list.h"

#include "dialogs/qt_text.h"
#include "shell/absolute_path.h"

#include <QSettings>
#include <algorithm>

namespace {

const char* const kSection = "Recent File List";

QString EntryKey(int index) {
    // Keys are one-based: index 0 gives "Recent File List/File1".
    return QStringLiteral("%1/File%2").arg(QLatin1String(kSection)).arg(index + 1);
}

} // namespace

void RecentFileList::Add(const std::string& path) {
    // A capacity of zero or less keeps the list empty.
    if (path.empty() || capacity_ <= 0) return;
    const std::string file = AbsolutePath(path);
    // Erasing every equal entry before inserting keeps each path once, so adding b to [a, b, c]
    // gives [b, a, c].
    entries_.erase(std::remove(entries_.begin(), entries_.end(), file), entries_.end());
    entries_.insert(entries_.begin(), file);
    // Only the oldest entries past the capacity are dropped.
    if (static_cast<int>(entries_.size()) > capacity_) entries_.resize(static_cast<std::size_t>(capacity_));
}

void RecentFileList::Remove(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    entries_.erase(entries_.begin() + index);
}

std::string RecentFileList::MenuText(int index) const {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return {};
    // Built piece by piece: g++ 12 warns wrongly about "&" + std::to_string(...) at -O2.
    std::string text = "&";
    text += std::to_string(index + 1);
    text += ' ';
    for (char c : entries_[static_cast<std::size_t>(index)]) {
        // For index 1 and the path a&b the text is "&2 a&&b".
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

void RecentFileList::Load(QSettings& settings) {
    // Stored entries replace the list; they are not merged into it.
    entries_.clear();
    for (int i = 0; i < capacity_; ++i) {
        const std::string path = FromQString(settings.value(EntryKey(i)).toString());
        // A relative path does not say which folder it was relative to: it names no file for sure.
        if (path.empty() || path.front() != '/') continue;
        const std::string file = AbsolutePath(path);
        // A path that appears twice after AbsolutePath keeps its first, newest, place.
        if (std::find(entries_.begin(), entries_.end(), file) == entries_.end()) entries_.push_back(file);
    }
}

void RecentFileList::Save(QSettings& settings) const {
    for (int i = 0; i < capacity_; ++i) {
        if (i < static_cast<int>(entries_.size())) {
            const std::string& path = entries_[static_cast<std::size_t>(i)];
            settings.setValue(EntryKey(i), ToQString(path));
        } else {
            // Keys past the current entries are removed, so a shorter list leaves no stale entries
            // to load later.
            settings.remove(EntryKey(i));
        }
    }
    settings.sync();
}
