// Which files are the bot's masters, and which export each one becomes.
#include "editing/master_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MasterFiles, TheExportNameDropsTheSuffixInAnyLetterCase) {
    EXPECT_EQ(ExportName("site.master.zv"), "site.zv");
    EXPECT_EQ(ExportName("Site.MASTER.ZV"), "Site.zv");
    EXPECT_EQ(ExportName(".master.zv"), ".zv");
}

// Masters are sorted by name, so the ones that share an export need not lie side by side.
TEST(MasterFiles, MastersSharingAnExportAreOneGroupInTheirOrder) {
    const std::vector<std::string> names = {"a.MASTER.zv", "a.Master.zv", "b.master.zv",
                                            "a.master.zv", "B.master.zv", "b.MASTER.ZV"};
    const std::vector<std::vector<int>> expected = {{0, 1, 3}, {2, 5}, {4}};
    EXPECT_EQ(GroupsByExportName(names), expected);
    EXPECT_TRUE(GroupsByExportName({}).empty());
}

} // namespace
