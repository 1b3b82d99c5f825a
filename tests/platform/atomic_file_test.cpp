#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

TEST(WriteFileAtomically, ReplacesWholeAndKeepsPermissions) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("pelmarite-atomic-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto path = folder / "out.txt";
    { std::ofstream(path) << "an older and longer text"; }
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    const std::string first = "abc", second = "defg";
    const std::array<std::span<const std::byte>, 3> pieces{
        std::as_bytes(std::span(first)), std::span<const std::byte>(), std::as_bytes(std::span(second))};
    ASSERT_TRUE(platform::WriteFileAtomically(path, pieces));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "abcdefg");
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

    EXPECT_FALSE(platform::WriteFileAtomically("", pieces));
    std::filesystem::remove_all(folder);
}
