// Symbols: a table map's settings, named texts read by name.
#pragma once

#include "model/named_table.h"

inline constexpr int kSymbolTextWidth = 256;

struct SymbolRecord {
    char name[kNameWidth];       // empty = free slot
    char text[kSymbolTextWidth]; // at most 255 characters
};
static_assert(sizeof(SymbolRecord) == 288);

class SymbolTable : public NamedTable<SymbolRecord> {
public:
    // Text of slot i; a bad slot gives the empty text.
    const char* TextAt(int slot) const { return Slot(slot).text; }
    // Text of the named symbol; the empty text when there is none (an absent and an empty symbol look alike).
    const char* TextOf(const char* name) const { return TextAt(Find(name)); }
    // Slot i; a bad slot gives the empty record, read-only so that slot 0 stays empty.
    const SymbolRecord& RecordAt(int slot) const { return Slot(slot); }
};
static_assert(std::is_trivially_copyable_v<SymbolTable>);
