/*
 * Fills hash value tables from the image table: each used image slot gives one entry with the
 * image's name and a hash, and the table is sorted afterwards. BuildHashTable hashes over a given
 * point list with a kind chosen by name. BuildDefaultHash uses the map's first point list and
 * table, hashes each image whole as Gas32 and reports values shared by two images.
 */
#include "engine/hash_table.h"

#include "engine/pixel_hash.h"
#include "model/table_map.h"
#include "model/text_helpers.h"

namespace {

HashValueRecord EntryOf(const ImageRecord& image, std::uint32_t value) {
    HashValueRecord entry{};
    SafeStrCopy(entry.name, image.name, kNameWidth);
    entry.value = value;
    return entry;
}

} // namespace

int BuildHashTable(HashValueTable& table, const PointList& points, const ImageTable& images,
                   const char* kindName) {
    table.Clear();
    const HashKind kind = HashKindFromName(kindName);
    int count = 0;
    for (int slot = 1; slot < kImageSlots; ++slot) {
        if (!images.IsUsed(slot)) continue;
        const ImageRecord& image = images.SlotAt(slot);
        // The count includes every used image, whatever Add returns.
        ++count;
        table.Add(EntryOf(image, HashImage(image, points, kind)));
    }
    table.Sort();
    return count;
}

std::uint32_t DefaultHash(const ImageRecord& image) {
    return HashImageAll(image, HashKind::Gas32);
}

std::vector<HashCollision> BuildDefaultHash(TableMap& map) {
    // The points are cleared even though DefaultHash does not read them.
    PointList& points = map.points[0];
    HashValueTable& table = map.hashes[0];
    points.Clear();
    table.Clear();
    std::vector<HashCollision> collisions;
    for (int slot = 1; slot < kImageSlots; ++slot) {
        if (!map.images.IsUsed(slot)) continue;
        const ImageRecord& image = map.images.Slot(slot);
        const HashValueRecord entry = EntryOf(image, DefaultHash(image));
        // A return of 0 is treated as a collision: the image's name is paired with that of the
        // entry Find gives for the same value.
        if (table.Add(entry) != 0) continue;
        collisions.push_back({entry.name, table.Get(table.Find(entry.value, 0)).name});
    }
    table.Sort();
    return collisions;
}
