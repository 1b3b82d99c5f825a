/*
 * Tests platform::WriteFileAtomically, which writes a list of byte pieces as a file's new contents
 * and reports failures in an error string. The checks show that the result replaces the target
 * whole, keeps its permission bits and follows symbolic links to the file they name. A refused
 * write leaves the target and its folder as they were and gives a short reason. Each test works in
 * a fresh folder made by SetUp and removed by TearDown. Counting the folder's entries shows that
 * no temporary file is left behind.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

class WriteFileAtomically : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelmarite-atomic-XXXXXX").string();
        // mkdtemp creates the folder and rewrites the XXXXXX in pattern in place, so pattern holds
        // the real path afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static std::string Contents(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ptrdiff_t Entries() const { return Entries(folder_); }
    static std::ptrdiff_t Entries(const std::filesystem::path& folder) {
        return std::distance(std::filesystem::directory_iterator(folder),
                             std::filesystem::directory_iterator());
    }

    std::filesystem::path folder_;
    const std::string first_ = "abc", second_ = "defg";
    // The spans point into first_ and second_, which are declared first and so are built before
    // pieces_. The empty middle piece shows that a piece with no bytes adds nothing: "abc" + "" +
    // "defg" gives "abcdefg".
    const std::array<std::span<const std::byte>, 3> pieces_{
        std::as_bytes(std::span(first_)), std::span<const std::byte>(), std::as_bytes(std::span(second_))};
};

TEST_F(WriteFileAtomically, ReplacesWholeAndKeepsPermissions) {
    const auto path = folder_ / "out.txt";
    { std::ofstream(path) << "an older and longer text"; }
    // Setting 0640 before the write lets the test show that these bits survive the replacement of
    // a longer file.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    // error starts non-empty so the test can show that success clears it.
    std::string error = "stale";
    ASSERT_TRUE(platform::WriteFileAtomically(path, pieces_, error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(Contents(path), "abcdefg");
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    // A single entry means only the target remains, with no temporary file beside it.
    EXPECT_EQ(Entries(), 1);
}

// The temporary file beside the target must not make a long name too long.
TEST_F(WriteFileAtomically, AnyNameTheFileSystemTakesCanBeWritten) {
    // 255 is the longest name this folder accepts, since the 256-character name in the next test
    // is refused as too long.
    for (const std::size_t length : {std::size_t{250}, std::size_t{255}}) {
        const auto path = folder_ / std::string(length, 'n');
        std::string error;
        ASSERT_TRUE(platform::WriteFileAtomically(path, pieces_, error)) << length << ": " << error;
        EXPECT_EQ(Contents(path), "abcdefg");
        std::filesystem::remove(path);
    }
    EXPECT_EQ(Entries(), 0);
}

TEST_F(WriteFileAtomically, FailuresSayWhyAndLeaveNothingBehind) {
    const auto kept = folder_ / "kept";
    { std::ofstream(kept) << "kept"; }
    std::filesystem::create_directory(folder_ / "folder");
    ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/null", folder_ / "null.zv");
    const struct {
        std::filesystem::path target;
        std::string reason;
    } cases[] = {
        {"", "no file name was given"},
        {folder_ / "gone" / "out.txt", "No such file or directory"},
        {folder_ / "folder", "Is a directory"},
        {folder_ / std::string(256, 'n'), "File name too long"},
        {folder_ / "pipe", "it is not a regular file"},
        {folder_ / "null.zv", "it is not a regular file"},
    };
    // Each reason is either the system's error text or the writer's own phrase. A pipe, or a link
    // to /dev/null, is refused instead of being replaced by a regular file.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(platform::WriteFileAtomically(c.target, pieces_, error)) << c.target;
        EXPECT_EQ(error, c.reason) << c.target;
    }
    EXPECT_EQ(Contents(kept), "kept");
    // Four entries, kept, folder, pipe and null.zv, mean no temporary file was left by any
    // failure, and the pipe and /dev/null keep their types.
    EXPECT_EQ(Entries(), 4);
    EXPECT_TRUE(std::filesystem::is_fifo(folder_ / "pipe"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// A save through a link writes the file at the end of the chain, in that file's folder, and keeps every link.
TEST_F(WriteFileAtomically, FollowsSymbolicLinksToTheFileTheyName) {
    namespace fs = std::filesystem;
    const fs::path real = folder_ / "real", other = folder_ / "other";
    fs::create_directory(real);
    fs::create_directory(other);
    { std::ofstream(real / "table.zv") << "old"; }
    const struct {
        const char* what;
        std::function<void()> links;
        fs::path saved, written;
    } cases[] = {
        {"a link to a file", [&] { fs::create_symlink(real / "table.zv", folder_ / "link"); },
         folder_ / "link", real / "table.zv"},
        {"a link to a link",
         [&] {
             fs::create_symlink(real / "table.zv", folder_ / "first");
             fs::create_symlink("first", folder_ / "second");
         },
         folder_ / "second", real / "table.zv"},
        // Read from the link's own folder, not from the current one.
        {"a relative link into another folder",
         [&] { fs::create_symlink("../real/table.zv", other / "relative"); }, other / "relative",
         real / "table.zv"},
        {"a dangling link", [&] { fs::create_symlink("../real/new.zv", other / "dangling"); },
         other / "dangling", real / "new.zv"},
    };
    for (const auto& c : cases) {
        c.links();
        std::string error;
        // The write goes through the saved path. Afterwards that path must still be a link, and
        // the file at the end of the chain must be a regular file with the new contents.
        ASSERT_TRUE(platform::WriteFileAtomically(c.saved, pieces_, error)) << c.what << ": " << error;
        EXPECT_TRUE(fs::is_symlink(c.saved)) << c.what;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.written))) << c.what;
        EXPECT_EQ(Contents(c.written), "abcdefg") << c.what;
        { std::ofstream(real / "table.zv") << "old"; }
    }
    // No temporary file is left in any folder.
    EXPECT_EQ(Entries(real), 2);
    EXPECT_EQ(Entries(other), 2);
    EXPECT_EQ(Entries(), 5);
}

// Root may write any file; a file that no one may write is still refused, and so is a loop of links.
TEST_F(WriteFileAtomically, RefusesAReadOnlyFileAndALoopOfLinks) {
    namespace fs = std::filesystem;
    const fs::path kept = folder_ / "kept.zv";
    { std::ofstream(kept) << "kept"; }
    // Mode 0444 lets no one write the file; the writer refuses both it and the link that points to
    // it with its own reason.
    ASSERT_EQ(::chmod(kept.c_str(), 0444), 0);
    fs::create_symlink("kept.zv", folder_ / "to-kept");
    // loop-a and loop-b name each other, so following either never ends, and the system's loop
    // error text is the expected reason.
    fs::create_symlink("loop-b", folder_ / "loop-a");
    fs::create_symlink("loop-a", folder_ / "loop-b");
    const struct {
        fs::path target;
        std::string reason;
    } cases[] = {
        {kept, "it is read-only"},
        {folder_ / "to-kept", "it is read-only"},
        {folder_ / "loop-a", "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(platform::WriteFileAtomically(c.target, pieces_, error)) << c.target;
        EXPECT_EQ(error, c.reason) << c.target;
    }
    EXPECT_EQ(Contents(kept), "kept");
    struct stat status;
    ASSERT_EQ(::stat(kept.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0444u);
    EXPECT_TRUE(fs::is_symlink(folder_ / "to-kept"));
    // After the refusals the contents, the mode and the link are unchanged, and the entries are
    // still kept.zv, to-kept, loop-a and loop-b.
    EXPECT_EQ(Entries(), 4);
}

} // namespace
