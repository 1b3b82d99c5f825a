// The File menu's list of the last files opened or saved under a new name, newest first, kept in the
// profile settings under "Recent File List/File1" to "File4". Each file is held once, by its absolute path.
#pragma once

#include <string>
#include <vector>

class QSettings;

class RecentFileList {
public:
    explicit RecentFileList(int capacity) : capacity_(capacity) {}

    // Puts the file first, by its absolute path (shell/absolute_path.h); an entry of the same file moves up
    // instead of appearing twice.
    void Add(const std::string& path);
    void Remove(int index);
    const std::vector<std::string>& Entries() const { return entries_; }
    int Capacity() const { return capacity_; }

    // "&1 path", with the path's own ampersands doubled so they show as written.
    std::string MenuText(int index) const;

    // Leaves out relative paths and files listed twice.
    void Load(QSettings& settings);
    void Save(QSettings& settings) const;

private:
    int capacity_;
    std::vector<std::string> entries_;
};
