/*
 * Lists a folder's master table-map files by their suffix in any letter case. It gives each master
 * an export name by swapping that suffix for ".zv", and groups the masters whose export names
 * coincide.
 */
#include "editing/master_files.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMasterSuffix = ".master.zv";

bool EndsWithMasterSuffix(const std::string& name) {
    if (name.size() < kMasterSuffix.size()) return false;
    // Only ASCII capitals are folded, so "X.MASTER.ZV" matches.
    return std::equal(kMasterSuffix.begin(), kMasterSuffix.end(), name.end() - kMasterSuffix.size(),
                      [](char wanted, char c) {
                          return wanted == (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
                      });
}

} // namespace

std::vector<std::string> MasterNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened gives no names, and an error while stepping stops the listing
    // with the names found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (EndsWithMasterSuffix(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ExportName(const std::string& master) {
    // Cuts the suffix by its length alone: "a.MASTER.zv" (11 bytes) keeps "a" and becomes "a.zv".
    return master.substr(0, master.size() - kMasterSuffix.size()) + ".zv";
}

std::vector<std::vector<int>> GroupsByExportName(const std::vector<std::string>& names) {
    std::vector<std::vector<int>> groups;
    std::map<std::string, std::size_t> groupOf;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        // try_emplace keeps the first group index for an export name, and later masters with the
        // same name join that group. For example, a.master.zv, b.master.zv and a.MASTER.zv give
        // the groups {0, 2} and {1}.
        const auto [at, added] = groupOf.try_emplace(ExportName(names[i]), groups.size());
        if (added) groups.emplace_back();
        groups[at->second].push_back(i);
    }
    return groups;
}
