// Sizes: named width and height pairs (the window fit test reads "clientsize" and its bounds).
#pragma once

#include <cstdint>

#include "model/named_table.h"

struct SizeRecord {
    char name[kNameWidth]; // empty = free slot
    std::int32_t width;
    std::int32_t height;
};
static_assert(sizeof(SizeRecord) == 40);

struct SizeValue {
    std::int32_t width;
    std::int32_t height;
};

class SizeTable : public NamedTable<SizeRecord> {
public:
    // Width and height of the named size; (0, 0) when there is none.
    SizeValue SizeOf(const char* name) const {
        const SizeRecord& record = Slot(Find(name));
        return {record.width, record.height};
    }
};
static_assert(std::is_trivially_copyable_v<SizeTable>);
