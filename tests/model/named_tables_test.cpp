// The slot rule that the region, symbol and size tables share, run against each of them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/region_table.h"
#include "model/size_table.h"
#include "model/symbol_table.h"

namespace {

// Builds a zeroed record whose name is copied with SafeStrCopy, limited to kNameWidth. The tag
// goes into the field each record type has: left, text as a decimal string, or width. TagOf reads
// it back, so a test can tell which record sits in a slot.
template <class Record> Record Named(const std::string& name, int tag = 0) {
    Record record{};
    SafeStrCopy(record.name, name.c_str(), kNameWidth);
    if constexpr (std::is_same_v<Record, RegionRecord>) record.left = tag;
    if constexpr (std::is_same_v<Record, SymbolRecord>)
        SafeStrCopy(record.text, std::to_string(tag).c_str(), 256);
    if constexpr (std::is_same_v<Record, SizeRecord>) record.width = tag;
    return record;
}

template <class Record> int TagOf(const Record& record) {
    if constexpr (std::is_same_v<Record, RegionRecord>) return record.left;
    if constexpr (std::is_same_v<Record, SymbolRecord>) return std::stoi(record.text);
    if constexpr (std::is_same_v<Record, SizeRecord>) return record.width;
}

// Record is deduced from the type Get returns. The table is a static member, one per table type
// and shared by every test of that type, so SetUp clears it to give each test an empty table.
template <class Table> class NamedTableTest : public ::testing::Test {
protected:
    using Record = std::remove_cvref_t<decltype(std::declval<Table>().Get(0))>;

    void SetUp() override { table.Clear(); }

    // Names n0, n1, ... are all different, so no Add is refused as a duplicate. The ASSERT stops
    // the fill at the first refusal.
    void Fill(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_NE(table.Add(Named<Record>("n" + std::to_string(i), 1)), 0) << i;
    }

    // Checks every byte of slot 0 against zero, padding included, so a write that reached slot 0
    // through a bad index would show here.
    bool SlotZeroIsEmpty() const {
        const Record& zero = table.Slot(0);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&zero);
        for (std::size_t i = 0; i < sizeof zero; ++i)
            if (bytes[i] != 0) return false;
        return true;
    }

    static Table table;
};
template <class Table> Table NamedTableTest<Table>::table;

using Tables = ::testing::Types<RegionTable, SymbolTable, SizeTable>;
TYPED_TEST_SUITE(NamedTableTest, Tables);

TYPED_TEST(NamedTableTest, AddStoresInTheFirstFreeSlotAndFindsByName) {
    using Record = typename TestFixture::Record;
    auto& t = this->table;
    // Slots count from 1. After slot 1 is removed, "c" takes slot 1, the first free one, rather
    // than slot 3. Find gives 0 for a name that is absent.
    EXPECT_EQ(t.Add(Named<Record>("b", 1)), 1);
    EXPECT_EQ(t.Add(Named<Record>("a", 2)), 2);
    t.Remove(1);
    EXPECT_EQ(t.Add(Named<Record>("c", 3)), 1);
    EXPECT_EQ(t.Find("a"), 2);
    EXPECT_EQ(t.Find("c"), 1);
    EXPECT_EQ(t.Find("b"), 0);
    EXPECT_EQ(t.Find("C"), 0) << "names are case-sensitive";
    EXPECT_EQ(TagOf(t.Get(2)), 2);
    EXPECT_EQ(t.Count(), 2);
}

TYPED_TEST(NamedTableTest, AddRefusesAPresentOrEmptyName) {
    using Record = typename TestFixture::Record;
    auto& t = this->table;
    ASSERT_EQ(t.Add(Named<Record>("p0name", 1)), 1);
    // The duplicate is refused with 0 and slot 1 keeps tag 1. The empty name is refused as well,
    // so the count stays 1 and slot 2 stays free.
    EXPECT_EQ(t.Add(Named<Record>("p0name", 2)), 0);
    EXPECT_EQ(TagOf(t.Get(1)), 1) << "Add never overwrites";
    EXPECT_EQ(t.Add(Named<Record>("", 3)), 0);
    EXPECT_EQ(t.Count(), 1);
    EXPECT_FALSE(t.IsUsed(2));
}

TYPED_TEST(NamedTableTest, AFullTableRefusesANewName) {
    using Record = typename TestFixture::Record;
    auto& t = this->table;
    // 255 names fill slots 1 to 255, so Find(""), which elsewhere gives the first free slot, has
    // none to give and returns 0.
    this->Fill(255);
    EXPECT_EQ(t.Count(), 255);
    EXPECT_EQ(t.Find(""), 0) << "no free slot";
    EXPECT_EQ(t.Add(Named<Record>("new", 1)), 0);
    EXPECT_EQ(t.Add(Named<Record>("", 1)), 0);
    EXPECT_EQ(t.Count(), 255);
    EXPECT_EQ(t.Find("new"), 0);
}

TYPED_TEST(NamedTableTest, BadSlotsReadTheEmptySlotAndStoreNothing) {
    using Record = typename TestFixture::Record;
    auto& t = this->table;
    // For every bad index, Set hands back a record with an empty name, Get reads an empty name,
    // and Remove and Rename return 0; nothing is counted and slot 0 stays all zero.
    for (int bad : {0, -1, 256, 1000}) {
        SCOPED_TRACE(bad);
        const Record stored = t.Set(bad, Named<Record>("x", 5));
        EXPECT_EQ(stored.name[0], 0);
        EXPECT_EQ(t.Get(bad).name[0], 0);
        EXPECT_EQ(t.Remove(bad), 0);
        EXPECT_FALSE(t.IsUsed(bad));
        EXPECT_EQ(t.Rename(bad, "y"), 0);
    }
    EXPECT_EQ(t.Count(), 0);
    EXPECT_TRUE(this->SlotZeroIsEmpty());
}

TYPED_TEST(NamedTableTest, SortPutsTheGreatestNameFirstAndFreeSlotsLast) {
    using Record = typename TestFixture::Record;
    auto& t = this->table;
    // Scattered over the slots, with free slots in between.
    t.Set(7, Named<Record>("c0card", 1));
    // Set stores at the given slots and leaves free slots between them. Sort gathers the four
    // names into slots 1 to 4 in descending byte order.
    t.Set(3, Named<Record>("p1name", 2));
    t.Set(200, Named<Record>("p0name", 3));
    t.Set(50, Named<Record>("\xE9t\xE9", 4)); // a byte above 0x7F is greater than every ASCII byte
    EXPECT_FALSE(t.IsSorted());
    t.Sort();
    EXPECT_TRUE(t.IsSorted());
    EXPECT_STREQ(t.Get(1).name, "\xE9t\xE9");
    EXPECT_STREQ(t.Get(2).name, "p1name");
    EXPECT_STREQ(t.Get(3).name, "p0name");
    EXPECT_STREQ(t.Get(4).name, "c0card");
    EXPECT_EQ(TagOf(t.Get(3)), 3) << "records move whole";
    for (int i = 5; i < 256; ++i)
        EXPECT_FALSE(t.IsUsed(i)) << i;
    // CompareNames is negative when its first record belongs earlier. A free slot compared with a
    // used one is positive, which is how free slots end up after every name.
    EXPECT_LT(TypeParam::CompareNames(t.Get(1), t.Get(2)), 0);
    EXPECT_GT(TypeParam::CompareNames(t.Get(5), t.Get(4)), 0);
}

TYPED_TEST(NamedTableTest, AfterSortEveryNameIsFoundByBisection) {
    auto& t = this->table;
    // After sorting, the 200 names occupy slots 1 to 200, which is why the first free slot is 201.
    // SearchSorted and Find must agree on every name.
    this->Fill(200);
    t.Sort();
    for (int i = 0; i < 200; ++i) {
        const std::string name = "n" + std::to_string(i);
        const int slot = t.SearchSorted(name.c_str());
        ASSERT_NE(slot, 0) << name;
        EXPECT_STREQ(t.Get(slot).name, name.c_str());
        EXPECT_EQ(t.Find(name.c_str()), slot);
    }
    EXPECT_EQ(t.Find("n2000"), 0);
    EXPECT_EQ(t.Find("zz"), 0);
    EXPECT_EQ(t.Find(""), 201) << "the empty name finds the first free slot";
}

TYPED_TEST(NamedTableTest, AFullSortedTableIsSearchedToTheLastSlot) {
    auto& t = this->table;
    this->Fill(255);
    t.Sort();
    EXPECT_EQ(t.Find(""), 0);
    // With all 255 slots used, the bisection must reach the last slot as well as the first and the
    // middle one.
    for (int slot : {1, 128, 255})
        EXPECT_EQ(t.Find(t.Get(slot).name), slot);
}

TYPED_TEST(NamedTableTest, StoresRemovalsRenamesAndClearDropTheSortedFlag) {
    using Record = typename TestFixture::Record;
    auto& t = this->table;
    this->Fill(3);
    // Sorts, checks that the flag is set, makes one change, then checks that the flag is clear.
    // Each call tests one kind of change.
    const auto sortThen = [&](auto change) {
        t.Sort();
        EXPECT_TRUE(t.IsSorted());
        change();
        EXPECT_FALSE(t.IsSorted());
    };
    sortThen([&] { t.Set(10, Named<Record>("zz")); });
    sortThen([&] { t.Add(Named<Record>("yy")); });
    sortThen([&] { t.Remove(2); });
    sortThen([&] { t.Rename(1, "renamed"); });
    sortThen([&] { t.RemoveByName("renamed"); });
    sortThen([&] { t.Clear(); });
}

TYPED_TEST(NamedTableTest, AfterAStoreFindScansInSlotOrder) {
    using Record = typename TestFixture::Record;
    auto& t = this->table;
    this->Fill(3);
    t.Sort(); // n2 n1 n0
    // A record placed out of order is found only because the table scans again.
    t.Set(1, Named<Record>("a"));
    EXPECT_EQ(t.Find("a"), 1);
    // "n0" is still in slot 3. The slot order is now a n1 n0, which is no longer descending, so a
    // bisection would not be guaranteed to find these names.
    EXPECT_EQ(t.Find("n0"), 3);
}

TYPED_TEST(NamedTableTest, RenameCutsTheNameBeforeTheDuplicateCheckAndRefusesEmptyNames) {
    using Record = typename TestFixture::Record;
    auto& t = this->table;
    const std::string name31(31, 'k');
    ASSERT_EQ(t.Add(Named<Record>(name31, 1)), 1);
    ASSERT_EQ(t.Add(Named<Record>("other", 2)), 2);

    struct Case {
        std::string newName;
        int result;
        std::string nameAfter;
    };
    // Every case renames slot 2, and a refused case leaves the name "other". The 40-character name
    // is accepted and stored as its first 31 characters.
    const Case cases[] = {
        {name31 + "x", 0, "other"}, // cut to 31 it equals slot 1's name: refused
        {"other", 0, "other"},      // its own name
        {name31, 0, "other"},       {"", 0, "other"}, {std::string(40, 'm'), 1, std::string(31, 'm')},
        {"plain", 1, "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newName);
        EXPECT_EQ(t.Rename(2, c.newName.c_str()), c.result);
        EXPECT_EQ(std::string(t.Get(2).name), c.nameAfter);
        EXPECT_EQ(t.Count(), 2);
    }
    // Slot 3 was never filled, so it has no name to change.
    EXPECT_EQ(t.Rename(3, "free"), 0) << "a free slot is not renamed";
    EXPECT_EQ(t.Rename(2, nullptr), 0);
}

TYPED_TEST(NamedTableTest, NamesAreComparedOver32Bytes) {
    using Record = typename TestFixture::Record;
    auto& t = this->table;
    ASSERT_EQ(t.Add(Named<Record>(std::string(40, 'q'))), 1);
    EXPECT_STREQ(t.Get(1).name, std::string(31, 'q').c_str());
    EXPECT_EQ(t.Find(std::string(31, 'q').c_str()), 1);
    // The stored name has its terminator in byte 31, while this key has a 'q' there. Compared over
    // 32 bytes the two differ, so Find gives 0.
    EXPECT_EQ(t.Find(std::string(32, 'q').c_str()), 0);
    EXPECT_EQ(t.Add(Named<Record>(std::string(31, 'q'))), 0)
        << "an over-long name is its first 31 characters";

    // A record whose name fills all 32 bytes is stored terminated.
    Record unterminated = Named<Record>("");
    // The name's 32 bytes are all 'r' with no terminator. It is stored cut to 31 characters, and
    // the second Add is refused as a duplicate of that stored name.
    std::memset(unterminated.name, 'r', kNameWidth);
    const int slot = t.Add(unterminated);
    ASSERT_NE(slot, 0);
    EXPECT_EQ(std::strlen(t.Get(slot).name), 31u);
    EXPECT_EQ(t.Add(unterminated), 0);
}

TYPED_TEST(NamedTableTest, TablesCopyAsPlainBytes) {
    using Record = typename TestFixture::Record;
    auto& t = this->table;
    t.Add(Named<Record>("b", 1));
    t.Add(Named<Record>("a", 2));
    t.Sort();
    static TypeParam copy;
    // The raw byte copy carries the records and the sorted flag, so the copy answers Find just as
    // the table does.
    std::memcpy(static_cast<void*>(&copy), &t, sizeof t);
    EXPECT_TRUE(copy.IsSorted());
    EXPECT_EQ(copy.Find("a"), 2);
}

} // namespace
