// Reference images: identity by size and pixels, the image table's own flag rules, sorting by direction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/image_table.h"

namespace {

std::unique_ptr<ImageRecord> Image(const std::string& name, int width, int height, std::uint32_t seed = 1) {
    auto image = std::make_unique<ImageRecord>();
    SafeStrCopy(image->name, name.c_str(), kNameWidth);
    image->width = width;
    image->height = height;
    for (int k = 0; k < kImageMaxPixels; ++k)
        image->pixels[k] = seed * 0x01010101u + static_cast<std::uint32_t>(k);
    return image;
}

class ImageTableTest : public ::testing::Test {
protected:
    void SetUp() override { table.Clear(0); }

    std::vector<std::string> UsedNames() const {
        std::vector<std::string> names;
        for (int i = 1; i < kImageSlots; ++i)
            if (table.IsUsed(i)) names.emplace_back(table.Slot(i).name);
        return names;
    }

    static ImageTable table; // about 8 MB: never on the stack
};
ImageTable ImageTableTest::table;

TEST_F(ImageTableTest, IdentityGoesBySizeAndPixelWordsNotByName) {
    ASSERT_EQ(table.Add(*Image("wide", 10, 4)), 1);
    ASSERT_EQ(table.Add(*Image("twin", 10, 4)), 2);

    struct Probe {
        const char* what;
        int width, height;
        int changedWord; // -1: none
        int expected;
    };
    const Probe probes[] = {
        {"same size and words, another name", 10, 4, -1, 1},
        {"the same 40 words as 4 x 10", 4, 10, -1, 0},
        {"last meaningful word differs", 10, 4, 39, 0},
        {"a word past width * height differs", 10, 4, 40, 1},
        {"smaller height", 10, 3, -1, 0},
        {"first word differs", 10, 4, 0, 0},
        {"0 x 0 is the first zeroed free slot", 0, 0, -1, 3},
    };
    for (const Probe& p : probes) {
        auto probe = Image("probe", p.width, p.height);
        if (p.changedWord >= 0) probe->pixels[p.changedWord] ^= 0x80u;
        EXPECT_EQ(table.FindIdentical(*probe), p.expected) << p.what;
    }
}

// Pixels that lie in rows elsewhere (a region of a bottom-up frame) are found as the same pixels copied
// into an image would be.
TEST_F(ImageTableTest, IdentityOfPixelsReadRowByRow) {
    auto stored = Image("stored", 5, 3, 9);
    ASSERT_EQ(table.Add(*Image("same first word", 5, 3, 9)), 1);
    table.RecordAt(1)->pixels[14] ^= 1; // differs in the last word only
    ASSERT_EQ(table.Add(*stored), 2);
    ASSERT_EQ(table.Add(*Image("empty", 0, 7)), 3);

    // The three rows of `stored`, bottom row first and 8 words apart, as in a frame.
    std::vector<std::uint32_t> frame(3 * 8, 0xDEADu);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            frame[(2 - y) * 8 + x] = stored->pixels[y * 5 + x];
    const std::uint32_t* top = frame.data() + 2 * 8;
    EXPECT_EQ(table.FindIdenticalRows(5, 3, top, -8), 2);
    EXPECT_EQ(table.FindIdenticalRows(5, 3, frame.data(), 8), 0) << "rows in the wrong order";
    EXPECT_EQ(table.FindIdenticalRows(5, 2, top, -8), 0) << "another size";
    EXPECT_EQ(table.FindIdenticalRows(0, 7, nullptr, 0), 3) << "no pixels: the size alone";
    EXPECT_EQ(table.FindIdenticalRows(-5, -3, top, -8), 0);
    EXPECT_EQ(table.FindIdenticalRows(8193, 1, top, 0), 0);
    frame[0 * 8 + 4] ^= 1; // the last word of the bottom row
    EXPECT_EQ(table.FindIdenticalRows(5, 3, top, -8), 1);
    EXPECT_EQ(table.FindIdentical(*table.RecordAt(1)), 1);
}

TEST_F(ImageTableTest, ClearWithNamesOnlyFreesEverySlotButKeepsThePixels) {
    table.Add(*Image("a", 8, 8, 3));
    table.Add(*Image("b", 8, 8, 4));
    table.Sort(1);
    table.Clear(1);
    for (int i = 0; i < kImageSlots; ++i)
        EXPECT_FALSE(table.IsUsed(i)) << i;
    EXPECT_EQ(table.FindIdentical(*Image("x", 8, 8, 4)), 2);
    EXPECT_TRUE(table.IsSorted()); // Clear leaves the flag

    table.Clear(0);
    EXPECT_EQ(table.FindIdentical(*Image("x", 8, 8, 4)), 0);
    EXPECT_TRUE(table.IsSorted());
}

TEST_F(ImageTableTest, SortTakesADirectionAndAlwaysSorts) {
    for (const char* name : {"m", "c", "x", "gap", "a"})
        table.Add(*Image(name, 2, 2));
    table.Remove(table.Find("gap"));

    table.Sort(-1);
    EXPECT_EQ(UsedNames(), (std::vector<std::string>{"x", "m", "c", "a"}));
    EXPECT_TRUE(table.IsSorted());
    table.Sort(1); // the flag does not stop a second sort
    EXPECT_EQ(UsedNames(), (std::vector<std::string>{"a", "c", "m", "x"}));
    table.Sort(-1);
    table.Sort(0);
    EXPECT_EQ(UsedNames(), (std::vector<std::string>{"a", "c", "m", "x"}));
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(table.IsUsed(i)) << "used images first";

    // Lookups never bisect: every name is found in ascending order too.
    for (const char* name : {"a", "c", "m", "x"})
        EXPECT_NE(table.Find(name), 0) << name;
    EXPECT_EQ(table.Find(""), 5);
}

TEST_F(ImageTableTest, OnlyRenameClearsTheSortedFlag) {
    table.Add(*Image("b", 1, 1));
    table.Add(*Image("a", 1, 1));
    table.Sort(1);
    table.Add(*Image("c", 1, 1));
    table.Set(1, *Image("d", 1, 1));
    table.Remove(2);
    EXPECT_TRUE(table.IsSorted());
    EXPECT_EQ(table.Rename(1, "e"), 1);
    EXPECT_FALSE(table.IsSorted());
}

TEST_F(ImageTableTest, RenameCutsTheNameThenChecksIt) {
    table.Add(*Image("card", 1, 1));
    const int other = table.Add(*Image(std::string(31, 'q'), 1, 1));

    EXPECT_EQ(table.Rename(1, "card"), 0) << "own name";
    EXPECT_EQ(table.Rename(1, ""), 0) << "empty";
    EXPECT_EQ(table.Rename(1, nullptr), 0);
    EXPECT_EQ(table.Rename(1, (std::string(31, 'q') + "extra").c_str()), 0) << "present once cut";
    EXPECT_EQ(table.Rename(5, "free"), 0) << "free slot";
    EXPECT_EQ(table.Rename(1, std::string(40, 'z').c_str()), 1);
    EXPECT_EQ(std::string(table.Slot(1).name), std::string(31, 'z'));
    EXPECT_EQ(table.Find(std::string(31, 'q').c_str()), other);
}

TEST_F(ImageTableTest, AddRefusesExistingNamesAndAFullTable) {
    EXPECT_EQ(table.Add(*Image("x", 1, 1)), 1);
    EXPECT_EQ(table.Add(*Image("x", 2, 2)), 0);
    for (int i = 2; i < kImageSlots; ++i)
        ASSERT_EQ(table.Add(*Image("n" + std::to_string(i), 1, 1)), i);
    EXPECT_EQ(table.Add(*Image("new", 1, 1)), 0);
    EXPECT_EQ(table.RecordAt(0), nullptr);
    EXPECT_EQ(table.RecordAt(256), nullptr);
    EXPECT_EQ(table.Set(256, *Image("bad", 1, 1)).name[0], 0);
    EXPECT_EQ(table.Slot(0).width, 0);
}

TEST_F(ImageTableTest, AndAllPixelsChangesUsedImagesOnly) {
    table.Add(*Image("used", 4, 2, 0xFE));
    auto freed = Image("freed", 4, 2, 0xFE);
    table.Set(2, *freed);
    table.RecordAt(2)->name[0] = 0;

    EXPECT_EQ(table.AndAllPixels(0x00FFFFFFu), 1); // the used images it changed
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(table.Slot(1).pixels[k] >> 24, 0u) << k;
        EXPECT_EQ(table.Slot(2).pixels[k], freed->pixels[k]) << k;
    }
    EXPECT_EQ(table.Slot(1).pixels[8] >> 24, 0xFEu) << "words past width * height stay";
    // Once masked, an image is changed no more, nor is one the mask leaves as it is.
    table.Add(*Image("low", 4, 2, 0));
    EXPECT_EQ(table.AndAllPixels(0x00FFFFFFu), 0);
}

// A record whose width * height lies outside 0..8192 is never walked: reading or writing its pixels would
// leave the record (its neighbour slot lies right behind it).
TEST_F(ImageTableTest, CorruptSizesAreNeverWalked) {
    struct Size {
        std::int32_t width, height;
    };
    const Size corrupt[] = {{100, 100}, {8193, 1}, {-1, 5}, {65536, 65536}, {INT32_MIN, -1}};
    for (const Size& size : corrupt) {
        table.Clear(0);
        auto bad = Image("bad", size.width, size.height, 0xFF);
        EXPECT_FALSE(bad->HasValidSize());
        EXPECT_EQ(bad->PixelCount(), 0);
        table.Set(1, *bad);
        table.Add(*Image("next", 1, 1, 7));
        const ImageRecord next = table.Get(2);

        EXPECT_EQ(table.FindIdentical(*bad), 0) << size.width << " x " << size.height;
        table.AndAllPixels(0);
        EXPECT_EQ(table.Slot(1).pixels[0], bad->pixels[0]);
        EXPECT_EQ(std::string(table.Slot(2).name), "next");
        EXPECT_EQ(table.Slot(2).width, next.width);
    }
    auto edge = Image("edge", 128, 64);
    EXPECT_TRUE(edge->HasValidSize());
    EXPECT_EQ(edge->PixelCount(), 8192);
}

} // namespace
