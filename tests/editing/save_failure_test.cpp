/*
 * Checks the two save-failure texts against a scratch folder holding a regular file, a link to it,
 * a dangling link and a directory. The remark about the previous file appears for a file or a link
 * that reaches one, and not for a dangling link, a missing file or a directory. In
 * SaveFailureMessage an "it is read-only" error stays on the first line, while other errors go on
 * a line of their own. SaveFailureLine puts every case shown on one line.
 */
#include "editing/save_failure.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Whether the previous file is said to be unchanged depends on what is at the target after the failure,
// through its links.
TEST(SaveFailureMessage, SaysThePreviousFileIsUnchangedOnlyWhereThereIsOne) {
    std::string pattern = (fs::temp_directory_path() / "pelmarite-save-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so the string's own writable buffer is passed
    // and then holds the folder's name.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    std::ofstream(folder / "old.zv") << "old";
    fs::create_symlink("old.zv", folder / "link.zv");
    fs::create_symlink("gone.zv", folder / "dangling.zv");
    fs::create_directory(folder / "folder.zv");

    const std::string kept = "\nThe previous file is unchanged.";
    const struct {
        const char* target;
        const char* error;
        std::string message;
    } cases[] = {
        {"old.zv", "it is read-only", "Cannot save NAME: it is read-only. The previous file is unchanged."},
        {"old.zv", "No space left on device", "Cannot save NAME:\nNo space left on device" + kept},
        {"link.zv", "No space left on device", "Cannot save NAME:\nNo space left on device" + kept},
        {"dangling.zv", "No space left on device", "Cannot save NAME:\nNo space left on device"},
        {"new.zv", "Permission denied", "Cannot save NAME:\nPermission denied"},
        {"folder.zv", "Is a directory", "Cannot save NAME:\nIs a directory"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveFailureMessage("NAME", folder / c.target, c.error), c.message) << c.target;

    // A report's line says the same on one line.
    EXPECT_EQ(SaveFailureLine("NAME", folder / "old.zv", "No space left on device"),
              "Cannot save NAME: No space left on device. The previous file is unchanged.");
    EXPECT_EQ(SaveFailureLine("NAME", folder / "folder.zv", "Is a directory"),
              "Cannot save NAME: Is a directory");
    EXPECT_EQ(SaveFailureLine("NAME", folder / "old.zv", "it is read-only"),
              "Cannot save NAME: it is read-only. The previous file is unchanged.");
    fs::remove_all(folder);
}

} // namespace
