#include "model/table_map.h"

int TableMap::Clear(int namesOnly) {
    regions.Clear();
    for (int group = 0; group < kGroups; ++group) {
        hashes[group].Clear();
        points[group].Clear();
        fonts[group].Clear();
    }
    sizes.Clear();
    symbols.Clear();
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
