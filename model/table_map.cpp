#include "model/table_map.h"

// Every table starts zeroed by its own initialisers, so a table map is empty wherever it lives.
TableMap::TableMap() : omitImages(0) {}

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
