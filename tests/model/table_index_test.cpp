// The tables keep indexes of their names, values, glyph columns and points, and clear only the slots they
// used. Here every table runs long random sequences of stores, removals, renames, sorts and clears, and
// after each step every lookup must answer what reading the slots in order answers, and a clear must leave
// every byte of every slot zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/font_table.h"
#include "model/hash_value_table.h"
#include "model/image_table.h"
#include "model/point_list.h"
#include "model/region_table.h"
#include "tests/support/record_builders.h"

namespace {

// Random steps per test; after every step all lookups are checked, so a failure names the step
// that broke the index.
constexpr int kSteps = 4000;

// Few names, so that lookups hit, stores collide and free slots are taken again.
const char* const kNames[] = {"", "a", "b", "c", "p0name", "p1name", "c0card", "\xE9t\xE9", "z", "zz"};

// Compares every byte of the record, padding included, so a clear must wipe whole slots and not
// only their fields.
template <class Record> bool AllZero(const Record& record) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    return std::all_of(bytes, bytes + sizeof record, [](unsigned char b) { return b == 0; });
}

// Find as the table answered it before it kept an index: bisection while sorted, else a scan.
template <class Table> int FindByReading(const Table& table, const char* name) {
    // While the sorted flag is set the expected answer is the bisection's, even after names were
    // edited in place and the order no longer holds; otherwise it is the first slot from 1 whose
    // name matches, which for "" is the first slot with an empty name.
    if (table.IsSorted()) return table.SearchSorted(name);
    for (int i = 1; i < kTableSlots; ++i)
        if (std::strncmp(table.Slot(i).name, name, kNameWidth) == 0) return i;
    return 0;
}

class Random {
public:
    int Below(int n) { return static_cast<int>(engine_() % static_cast<unsigned>(n)); }
    const char* Name() { return kNames[Below(static_cast<int>(std::size(kNames)))]; }
    // Mostly slots in use at the start of the table, sometimes any slot, sometimes a bad one.
    int Slot(int slots) {
        // For slots = 256, kind 0 (1 in 10) gives 0, 256, 257 or 258, never a usable slot; kinds 1
        // to 3 give any slot from 1 to 255; the rest give 1 to 12, where records most often sit.
        const int kind = Below(10);
        if (kind == 0) return Below(3) == 0 ? 0 : slots + Below(3);
        if (kind < 4) return 1 + Below(slots - 1);
        return 1 + Below(12);
    }

private:
    // A fixed seed makes every run take the same steps, so a failing step number can be replayed.
    std::mt19937 engine_{20240611};
};

} // namespace

TEST(TableIndex, RegionNamesAreFoundAsByReadingThroughEveryChange) {
    static RegionTable table;
    table.Clear();
    Random random;
    for (int step = 0; step < kSteps; ++step) {
        // The coordinates follow the step, so records with the same name still differ.
        const RegionRecord record = MakeRegion(random.Name(), step, 0, step + 1, 1);
        // Nine outcomes: Add twice as likely as each other change, and outcome 8 clearing the
        // table only one time in 20.
        switch (random.Below(9)) {
        case 0:
        case 1:
            table.Add(record);
            break;
        case 2:
            // The slot may be 0 or past the end, and the name may already be in another slot.
            table.Set(random.Slot(kTableSlots), record); // may repeat a name
            break;
        case 3:
            table.Remove(random.Slot(kTableSlots));
            break;
        case 4:
            table.Rename(random.Slot(kTableSlots), random.Name());
            break;
        case 5:
            table.Sort();
            break;
        case 6:
            // Edited in place behind the table's back, names included.
            if (RegionRecord* edited = table.RecordAt(random.Slot(kTableSlots)))
                SafeStrCopy(edited->name, random.Name(), kNameWidth);
            break;
        case 7:
            table.RemoveByName(random.Name());
            break;
        default:
            if (random.Below(20) == 0) table.Clear();
            break;
        }
        for (const char* name : kNames)
            ASSERT_EQ(table.Find(name), FindByReading(table, name)) << "step " << step << " name " << name;
    }
    // After all the changes, Clear must leave every slot, slot 0 included, zero to the last byte.
    table.Clear();
    for (int i = 0; i < kTableSlots; ++i)
        ASSERT_TRUE(AllZero(table.Slot(i))) << i;
}

TEST(TableIndex, HashValuesAreFoundAsByReadingThroughEveryChange) {
    static HashValueTable table;
    table.Clear();
    Random random;
    const auto findByReading = [&](std::uint32_t value) {
        // Sorted lookups answer as the table's own bisection does; otherwise the first used slot
        // from 1 holding the value, so a free slot never answers, even for value 0.
        if (table.IsSorted()) return table.SearchSorted(value);
        for (int i = 1; i < kTableSlots; ++i)
            if (table.IsUsed(i) && table.Slot(i).value == value) return i;
        return 0;
    };
    for (int step = 0; step < kSteps; ++step) {
        HashValueRecord record{};
        SafeStrCopy(record.name, random.Name(), kNameWidth);
        // Only 24 values, each with its four bytes equal, for example 3 × 0x01010101 = 0x03030303,
        // so values repeat across slots.
        record.value = static_cast<std::uint32_t>(random.Below(24)) * 0x01010101u;
        switch (random.Below(6)) {
        case 0:
        case 1:
            table.Add(record);
            break;
        case 2:
            table.Set(random.Slot(kTableSlots), record); // may repeat a value
            break;
        case 3:
            table.RemoveAt(random.Slot(kTableSlots));
            break;
        case 4:
            table.Sort();
            break;
        default:
            if (random.Below(20) == 0) table.Clear();
            break;
        }
        for (std::uint32_t value = 0; value < 24; ++value)
            ASSERT_EQ(table.FindExact(value * 0x01010101u), findByReading(value * 0x01010101u))
                << "step " << step << " value " << value;
    }
}

TEST(TableIndex, GlyphColumnsAreFoundAsByReadingAndSortsKeepTheirOrder) {
    static FontTable table;
    table.Clear();
    Random random;
    // Glyph shapes that repeat, also shifted, so that normal forms coincide; one has no ink at all.
    const auto glyph = [&](int shape) {
        GlyphRecord g{};
        // Character 0 one time in four, else 'A' to 'F'; shape % 5 columns, so shapes 0, 5, 10 and
        // so on have none, written from column 0, 1 or 2, each value doubled or not: shape 7 gives
        // 22 and 23, or either doubled to 44 or 46.
        g.character = static_cast<std::uint8_t>(random.Below(4) == 0 ? 0 : 'A' + random.Below(6));
        const int shift = random.Below(3);
        for (int c = 0; c < shape % 5; ++c)
            g.columns[c + shift] = static_cast<std::uint32_t>(shape * 3 + c + 1) << random.Below(2);
        return g;
    };
    const auto findByReading = [&](const GlyphRecord& g) {
        // Compares the probe's columns as given with each slot's stored columns; the first match
        // from slot 1 answers.
        for (int i = 1; i < kFontSlots; ++i)
            if (std::memcmp(table.Slot(i).columns, g.columns, sizeof g.columns) == 0) return i;
        return 0;
    };
    // The order of the slots as a stable sort with the comparison gives it.
    const auto sortedByReading = [&](int (*compare)(const GlyphRecord&, const GlyphRecord&)) {
        // Copies every slot, slot 0 too, but sorts only from slot 1, stably, treating a negative
        // comparison as less.
        std::vector<GlyphRecord> slots;
        for (int i = 0; i < kFontSlots; ++i)
            slots.push_back(table.Get(i));
        std::stable_sort(slots.begin() + 1, slots.end(),
                         [compare](const GlyphRecord& a, const GlyphRecord& b) { return compare(a, b) < 0; });
        return slots;
    };
    const auto sameSlots = [&](const std::vector<GlyphRecord>& slots) {
        for (int i = 1; i < kFontSlots; ++i)
            if (std::memcmp(&slots[static_cast<std::size_t>(i)], &table.Slot(i), sizeof(GlyphRecord)) != 0)
                return false;
        return true;
    };
    for (int step = 0; step < kSteps; ++step) {
        const GlyphRecord g = glyph(random.Below(40));
        switch (random.Below(7)) {
        case 0:
        case 1:
            table.Add(g);
            break;
        case 2:
            table.Set(random.Slot(kFontSlots), g);
            break;
        case 3:
            table.Remove(random.Slot(kFontSlots));
            break;
        case 4: {
            const std::vector<GlyphRecord> expected = sortedByReading(FontTable::CompareWidths);
            const bool wasSorted = table.IsSorted();
            table.Sort();
            // The order is checked only when the table was not flagged sorted before this Sort.
            if (!wasSorted) {
                ASSERT_TRUE(sameSlots(expected)) << "step " << step;
            }
            break;
        }
        case 5: {
            const std::vector<GlyphRecord> expected = sortedByReading(FontTable::CompareChars);
            // SortByChar is checked after every call, whatever the sorted flag says.
            table.SortByChar();
            ASSERT_TRUE(sameSlots(expected)) << "step " << step;
            break;
        }
        default:
            if (random.Below(30) == 0) table.Clear();
            break;
        }
        // Probes shapes 0, 3, and so on up to 39; each probe draws its own character, shift and
        // doubling, so probes do not simply repeat stored glyphs.
        for (int shape = 0; shape < 40; shape += 3) {
            const GlyphRecord probe = glyph(shape);
            ASSERT_EQ(table.FindIdentical(probe), findByReading(probe))
                << "step " << step << " shape " << shape;
        }
        // The all-zero glyph has no ink; by reading it matches the first slot whose columns are
        // all zero, free slots included.
        ASSERT_EQ(table.FindIdentical(GlyphRecord{}), findByReading(GlyphRecord{})) << "step " << step;
    }
    table.Clear();
    for (int i = 0; i < kFontSlots; ++i)
        ASSERT_TRUE(AllZero(table.Slot(i))) << i;
}

TEST(TableIndex, ImagesAreFoundAsByReadingAndAClearLeavesNothingBehind) {
    static ImageTable table;
    table.Clear();
    Random random;
    // One scratch record on the heap, overwritten by makeImage at every step.
    auto image = std::make_unique<ImageRecord>();
    // Small sizes, 0 x 0 included, pixels from a few patterns, words past width * height not always zero.
    const auto makeImage = [&] {
        *image = ImageRecord{};
        SafeStrCopy(image->name, random.Name(), kNameWidth);
        image->width = random.Below(4);
        image->height = random.Below(3);
        const int pattern = random.Below(3);
        // One time in four 64 words are written whatever the size; at most 3 × 2 = 6 of them
        // count, so words past width × height must not change any lookup.
        const int words = random.Below(4) == 0 ? 64 : image->width * image->height;
        for (int k = 0; k < words; ++k)
            image->pixels[k] = static_cast<std::uint32_t>(pattern * 100 + k);
    };
    const auto findIdenticalByReading = [&](const ImageRecord& probe) {
        // Only width × height pixels are compared, so a 0 x 0 or 0 x 2 probe matches any slot,
        // free or not, of the same size.
        const int count = probe.width * probe.height;
        for (int i = 1; i < kTableSlots; ++i) {
            const ImageRecord& slot = table.Slot(i);
            if (slot.width == probe.width && slot.height == probe.height &&
                std::equal(slot.pixels, slot.pixels + count, probe.pixels))
                return i;
        }
        return 0;
    };
    for (int step = 0; step < kSteps; ++step) {
        makeImage();
        switch (random.Below(11)) {
        case 0:
        case 1:
            table.Add(*image);
            break;
        case 2:
            table.Set(random.Slot(kTableSlots), *image);
            break;
        case 3: {
            const int slot = random.Slot(kTableSlots);
            table.Remove(slot);
            // The slot must read as zero in every byte after Remove.
            ASSERT_TRUE(AllZero(table.Slot(slot))) << "step " << step;
            break;
        }
        case 4:
            table.Rename(random.Slot(kTableSlots), random.Name());
            break;
        case 5:
            table.Sort(random.Below(3) - 1);
            break;
        case 6:
            // Edited in place: a name, a size, pixels past the old size.
            if (ImageRecord* edited = table.RecordAt(random.Slot(kTableSlots))) {
                SafeStrCopy(edited->name, random.Name(), kNameWidth);
                // Width takes the new image's width while height stays, and one of the first 16
                // pixel words is overwritten.
                edited->width = image->width;
                edited->pixels[random.Below(16)] = static_cast<std::uint32_t>(step);
            }
            break;
        case 7:
            // AddBlank returns the new slot, or 0 when it refuses; the pixels are then copied in
            // through PixelsAt.
            if (const int slot = table.AddBlank(image->name, image->width, image->height); slot != 0) {
                std::uint32_t* pixels = table.PixelsAt(slot);
                for (int k = 0; k < image->width * image->height; ++k)
                    pixels[k] = image->pixels[k];
            }
            break;
        case 8:
            table.Clear(1); // names only: sizes and pixels stay
            break;
        default:
            if (random.Below(10) == 0) {
                table.Clear(0);
                for (int i = 0; i < kTableSlots; ++i)
                    ASSERT_TRUE(AllZero(table.Slot(i))) << "step " << step << " slot " << i;
            }
            break;
        }
        // Names are checked against a plain scan from slot 1 at every step, sorted or not.
        for (const char* name : kNames) {
            int byReading = 0;
            for (int i = 1; i < kTableSlots && byReading == 0; ++i)
                if (std::strncmp(table.Slot(i).name, name, kNameWidth) == 0) byReading = i;
            ASSERT_EQ(table.Find(name), byReading) << "step " << step << " name " << name;
        }
        makeImage();
        ASSERT_EQ(table.FindIdentical(*image), findIdenticalByReading(*image)) << "step " << step;
        // The same probe passed as rows of width pixels each must give the same slot as
        // FindIdentical.
        ASSERT_EQ(table.FindIdenticalRows(image->width, image->height, image->pixels, image->width),
                  findIdenticalByReading(*image))
            << "step " << step;
    }
}

TEST(TableIndex, PointsAreFoundAsByReadingThroughEveryChange) {
    PointList list;
    Random random;
    for (int step = 0; step < kSteps; ++step) {
        // Points on a 6 x 6 grid, so adds repeat points often.
        const PointRecord point{random.Below(6), random.Below(6)};
        switch (random.Below(6)) {
        case 0:
        case 1:
            list.Add(point);
            break;
        case 2:
            list.RemoveAt(random.Below(list.Count() + 2)); // 0 and count + 1 are refused
            break;
        case 3:
            list.Remove(point);
            break;
        case 4:
            // FillColumn runs one step in 60: 1 in 6 for this outcome, then 1 in 10.
            if (random.Below(10) == 0) list.FillColumn(random.Below(6), random.Below(3), random.Below(3), 6);
            break;
        default:
            if (random.Below(20) == 0) list.Clear();
            break;
        }
        for (int x = 0; x < 6; ++x) {
            for (int y = 0; y < 6; ++y) {
                int byReading = 0;
                // Indexes run from 1 to Count; the expected answer is the first index holding the
                // point, or 0.
                for (int i = 1; i <= list.Count() && byReading == 0; ++i)
                    if (list.Get(i).x == x && list.Get(i).y == y) byReading = i;
                ASSERT_EQ(list.Find(PointRecord{x, y}), byReading) << "step " << step;
            }
        }
    }
}
