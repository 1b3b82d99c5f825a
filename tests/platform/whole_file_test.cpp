#include "platform/whole_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class WholeFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pelmarite-io-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_F(WholeFile, ReadsAWholeLargeFile) {
    std::string big(9 * 1024 * 1024 + 17, 'a');
    big[big.size() - 1] = 'z';
    big[100] = '\0';
    std::ofstream((folder_ / "big").string(), std::ios::binary) << big;
    std::string error;
    std::string read;
    ASSERT_TRUE(platform::ReadWholeFile((folder_ / "big").string(), read, error)) << error;
    EXPECT_EQ(read, big);
}

TEST_F(WholeFile, ReadFailuresLeaveTheOutputAlone) {
    std::string read = "kept";
    std::string error;
    EXPECT_FALSE(platform::ReadWholeFile((folder_ / "missing").string(), read, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(platform::ReadWholeFile(folder_.string(), read, error));
    EXPECT_EQ(read, "kept");
}

} // namespace
