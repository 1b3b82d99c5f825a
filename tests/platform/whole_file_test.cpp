/*
 * Tests ReadWholeFile, which reads a file into a string up to a byte limit. On refusal it fills
 * the error text and leaves the output string as it was. The fixture gives each test a fresh
 * temporary folder and removes it afterwards.
 */
#include "platform/whole_file.h"

#include "tests/support/special_files.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// 16 << 20 is 16777216 bytes, above anything these tests read.
constexpr std::size_t kLimit = 16 << 20;

class WholeFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, which is why the string's own buffer is passed.
        std::string pattern = (fs::temp_directory_path() / "pelmarite-io-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_F(WholeFile, ReadsAWholeLargeFileUpToTheLimit) {
    // 9 MiB plus 17 is 9437201 bytes. The zero byte at 100 shows that reading does not stop at a
    // NUL, and the final 'z' shows that the tail is read.
    std::string big(9 * 1024 * 1024 + 17, 'a');
    big[big.size() - 1] = 'z';
    big[100] = '\0';
    std::ofstream((folder_ / "big").string(), std::ios::binary) << big;
    std::string error;
    std::string read;
    ASSERT_TRUE(platform::ReadWholeFile((folder_ / "big").string(), read, error, big.size())) << error;
    EXPECT_EQ(read, big);

    read = "kept";
    // A limit one byte below the size is refused, and the message names that limit.
    EXPECT_FALSE(platform::ReadWholeFile((folder_ / "big").string(), read, error, big.size() - 1));
    EXPECT_EQ(error, "it is too large (more than " + std::to_string(big.size() - 1) + " bytes)");
    EXPECT_EQ(read, "kept");
}

// Nothing but a regular file is opened: a pipe would wait for a writer for ever, /dev/zero never ends.
TEST_F(WholeFile, RefusesWhatIsNoRegularFileWithoutOpeningIt) {
    std::vector<SpecialFile> cases = MakeSpecialFiles(folder_, "pipe", "zero");
    ASSERT_EQ(cases.size(), 3u);
    // A folder and a missing path are added with the refusal text each is expected to give.
    cases.push_back({folder_, "it is a folder"});
    cases.push_back({folder_ / "missing", "No such file or directory"});
    for (const auto& c : cases) {
        std::string read = "kept";
        std::string error;
        EXPECT_FALSE(platform::ReadWholeFile(c.path.string(), read, error, kLimit)) << c.path;
        EXPECT_EQ(error, c.refusal) << c.path;
        EXPECT_EQ(read, "kept") << c.path;
    }
}

} // namespace
