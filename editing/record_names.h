// Finding and storing a record by its name, as the editors' Load, Save, Erase and list picks do. Names are
// table-map bytes; a longer one is cut to the 31 bytes a table keeps.
#pragma once

#include "model/named_table.h"

#include <string>

// The slot that holds the name; 0 when none does, and for the empty name, which a table's Find would
// answer with a free slot.
template <class Table> int FindByName(const Table& table, const std::string& name) {
    char key[kNameWidth];
    SafeStrCopy(key, name.c_str(), kNameWidth);
    return key[0] != 0 ? table.Find(key) : 0;
}

enum class StoreOutcome { kNoName, kOverwritten, kAdded, kTableFull };

// The slot that holds the record's name is overwritten, otherwise the record goes to the first empty slot.
template <class Table, class Record> StoreOutcome StoreByName(Table& table, const Record& record) {
    // Nothing is stored under no name.
    if (record.name[0] == 0) return StoreOutcome::kNoName;
    const int slot = table.Find(record.name);
    if (slot > 0) {
        table.Set(slot, record);
        return StoreOutcome::kOverwritten;
    }
    return table.Add(record) != 0 ? StoreOutcome::kAdded : StoreOutcome::kTableFull;
}
