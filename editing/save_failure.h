// What the user is told when a file could not be saved: why, and whether the file that was there is still
// there as it was.
#pragma once

#include <filesystem>
#include <string>

// "Cannot save NAME:" and the write's reason, then "The previous file is unchanged." where a file is at the
// target (through its links) after the failed write; `name` is the target as the caller shows it.
std::string SaveFailureMessage(const std::string& name, const std::filesystem::path& target,
                               const std::string& error);

// The same words on one line, for a line of a report.
std::string SaveFailureLine(const std::string& name, const std::filesystem::path& target,
                            const std::string& error);
