#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class WriteFileAtomically : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelmarite-atomic-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static std::string Contents(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ptrdiff_t Entries() const {
        return std::distance(std::filesystem::directory_iterator(folder_),
                             std::filesystem::directory_iterator());
    }

    std::filesystem::path folder_;
    const std::string first_ = "abc", second_ = "defg";
    const std::array<std::span<const std::byte>, 3> pieces_{
        std::as_bytes(std::span(first_)), std::span<const std::byte>(), std::as_bytes(std::span(second_))};
};

TEST_F(WriteFileAtomically, ReplacesWholeAndKeepsPermissions) {
    const auto path = folder_ / "out.txt";
    { std::ofstream(path) << "an older and longer text"; }
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    std::string error = "stale";
    ASSERT_TRUE(platform::WriteFileAtomically(path, pieces_, error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(Contents(path), "abcdefg");
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(Entries(), 1);
}

// The temporary file beside the target must not make a long name too long.
TEST_F(WriteFileAtomically, AnyNameTheFileSystemTakesCanBeWritten) {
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
    const struct {
        std::filesystem::path target;
        std::string reason;
    } cases[] = {
        {"", "no file name was given"},
        {folder_ / "gone" / "out.txt", "No such file or directory"},
        {folder_ / "folder", "Is a directory"},
        {folder_ / std::string(256, 'n'), "File name too long"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(platform::WriteFileAtomically(c.target, pieces_, error)) << c.target;
        EXPECT_EQ(error, c.reason) << c.target;
    }
    EXPECT_EQ(Contents(kept), "kept");
    EXPECT_EQ(Entries(), 2);
}

} // namespace
