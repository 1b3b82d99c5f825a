// Storing a record by its name, as the editors' Save buttons do: the slot that holds the name is
// overwritten, otherwise the record goes to the first empty slot.
#pragma once

enum class StoreOutcome { kNoName, kOverwritten, kAdded, kTableFull };

template <class Table, class Record> StoreOutcome StoreByName(Table& table, const Record& record) {
    // Find of the empty name gives the first free slot: nothing is stored under no name.
    if (record.name[0] == 0) return StoreOutcome::kNoName;
    const int slot = table.Find(record.name);
    if (slot > 0) {
        table.Set(slot, record);
        return StoreOutcome::kOverwritten;
    }
    return table.Add(record) != 0 ? StoreOutcome::kAdded : StoreOutcome::kTableFull;
}
