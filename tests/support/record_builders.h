// Region and symbol records from their fields, for the tests and benchmarks that lay out table maps.
#pragma once

#include <cstdint>

#include "model/region_table.h"
#include "model/size_table.h"
#include "model/symbol_table.h"
#include "model/text_helpers.h"

// The fields left out stay zero.
inline RegionRecord MakeRegion(const char* name, std::int32_t left, std::int32_t top, std::int32_t right,
                               std::int32_t bottom, const char* transform = "", std::uint32_t color = 0,
                               std::int32_t radius = 0, std::uint32_t flags = 0) {
    // Value-initialising zeroes the whole record first, so the fields not set here, and any bytes
    // SafeStrCopy does not write, stay zero.
    RegionRecord region{};
    SafeStrCopy(region.name, name, kNameWidth);
    region.left = left;
    region.top = top;
    region.right = right;
    region.bottom = bottom;
    region.color = color;
    region.radius = radius;
    SafeStrCopy(region.transform, transform, kTransformWidth);
    region.flags = flags;
    return region;
}

inline SizeRecord MakeSize(const char* name, std::int32_t width, std::int32_t height) {
    // The record is zeroed the same way before its name and size are filled in.
    SizeRecord size{};
    SafeStrCopy(size.name, name, kNameWidth);
    size.width = width;
    size.height = height;
    return size;
}

inline SymbolRecord MakeSymbol(const char* name, const char* text) {
    // The name is copied with kNameWidth as its limit and the text with kSymbolTextWidth.
    SymbolRecord symbol{};
    SafeStrCopy(symbol.name, name, kNameWidth);
    SafeStrCopy(symbol.text, text, kSymbolTextWidth);
    return symbol;
}
