// The bot's master table maps in its folder, and the names their exports take.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The names in the folder that the pattern "*.master.zv" matches, in any letter case as the bot's own
// system matched them, sorted so that the order does not depend on the file system. A folder that cannot
// be listed has none.
std::vector<std::string> MasterNames(const std::filesystem::path& folder);

// The name of the export of a master (a name that ends in the suffix): the name without the suffix, with
// ".zv"
// ("site.Master.zv": "site.zv").
std::string ExportName(const std::string& master);

// The indexes of the masters in groups that share an export name (they differ only in the suffix's letter
// case), each group in the masters' order, the groups in the order of their first master. Exported group by
// group, each group in its order, the last master's export is the one that stays, as when all of them are
// exported one after another.
std::vector<std::vector<int>> GroupsByExportName(const std::vector<std::string>& names);
