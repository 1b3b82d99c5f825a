// The modal folder chooser.
#pragma once

#include <string>

class QWidget;

// Opens on `startFolder` (when not empty) over `owner`. True with the folder's path exactly as chosen;
// false on Cancel, with `chosen` untouched.
bool BrowseForFolder(const std::string& startFolder, std::string& chosen, QWidget* owner = nullptr);
