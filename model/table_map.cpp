/*
 * Heap allocation and release of table maps, and clearing and sorting that fan out over every
 * table and each of the kGroups groups.
 */
#include "model/table_map.h"

#include <cstdlib>
#include <new>

void FreeTableMap::operator()(TableMap* map) const {
    // Pairs with the calloc in NewTableMap; no destructor runs, which a trivially destructible map
    // does not need.
    std::free(map);
}

TableMapPtr NewTableMap() {
    // A table map is trivially copyable and destructible, so the zeroed allocation holds one already.
    void* storage = std::calloc(1, sizeof(TableMap));
    // A null from calloc becomes an exception, so callers never receive a null map.
    if (storage == nullptr) throw std::bad_alloc();
    return TableMapPtr(static_cast<TableMap*>(storage));
}

int TableMap::Clear(int namesOnly) {
    regions.Clear();
    for (int group = 0; group < kGroups; ++group) {
        hashes[group].Clear();
        points[group].Clear();
        fonts[group].Clear();
    }
    sizes.Clear();
    symbols.Clear();
    // Only the image table takes namesOnly; every other table is cleared whole.
    images.Clear(namesOnly);
    return 0;
}

int TableMap::SortFonts() {
    for (FontTable& font : fonts)
        font.Sort();
    return 0;
}

int TableMap::SortHashes() {
    for (HashValueTable& hash : hashes)
        hash.Sort();
    return 0;
}

int TableMap::SortAll() {
    symbols.Sort();
    regions.Sort();
    SortFonts();
    SortHashes();
    return 0;
}
