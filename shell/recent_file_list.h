// The File menu's list of the last files opened or saved under a new name, newest first, kept in the
// profile settings under "Recent File List/File1" to "File4".
#pragma once

#include <string>
#include <vector>

class QSettings;

class RecentFileList {
public:
    explicit RecentFileList(int capacity) : capacity_(capacity) {}

    // Puts the path first; an entry with the same path moves up instead of appearing twice.
    void Add(const std::string& path);
    void Remove(int index);
    const std::vector<std::string>& Entries() const { return entries_; }
    int Capacity() const { return capacity_; }

    // "&1 path", with the path's own ampersands doubled so they show as written.
    std::string MenuText(int index) const;

    void Load(QSettings& settings);
    void Save(QSettings& settings) const;

private:
    int capacity_;
    std::vector<std::string> entries_;
};
