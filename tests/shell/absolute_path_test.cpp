#include "shell/absolute_path.h"

#include "tests/shell/document_fixture.h"

#include <filesystem>

namespace {

class AbsolutePathTest : public DocumentTest {};

// One spelling per file, whatever the current folder was; a ".." stays wherever dropping it could name
// another file.
TEST_F(AbsolutePathTest, OneSpellingPerFileWithoutLeavingALink) {
    namespace fs = std::filesystem;
    const std::string f = folder_.string();
    fs::create_directories(folder_ / "real");
    fs::create_directories(folder_ / "elsewhere" / "deep");
    fs::create_directory_symlink(folder_ / "elsewhere" / "deep", folder_ / "link");
    std::ofstream(folder_ / "file.zv") << "x";
    const CurrentFolder current(folder_ / "real");
    const struct {
        std::string path;
        std::string absolute;
    } cases[] = {
        {"", ""},
        {"k.zv", f + "/real/k.zv"},
        {"./k.zv", f + "/real/k.zv"},
        {"../k.zv", f + "/k.zv"},
        {f + "//real/./k.zv", f + "/real/k.zv"},
        {f + "/real/", f + "/real"},
        {"/../..", "/"},
        // Through the link, ".." is the parent of the link's target, not the folder holding the link.
        {f + "/link/../k.zv", f + "/link/../k.zv"},
        {f + "/link/k.zv", f + "/link/k.zv"},
        // ".." after what is no folder: the system refuses the path, so it stays refused.
        {f + "/missing/../k.zv", f + "/missing/../k.zv"},
        {f + "/file.zv/../k.zv", f + "/file.zv/../k.zv"},
        {f + "/real/../link/../../k.zv", f + "/link/../../k.zv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbsolutePath(c.path), c.absolute) << c.path;
}

} // namespace
