// A table of the table map as it was before a command, to tell whether the command changed it: one that
// leaves every byte as it was leaves nothing new to save, and the editor host hears of no change.
#pragma once

#include <cstring>
#include <type_traits>

template <class Table> class TableBefore {
    static_assert(std::is_trivially_copyable_v<Table>);

public:
    explicit TableBefore(const Table& table) { std::memcpy(bytes_, &table, sizeof table); }
    bool Changed(const Table& table) const { return std::memcmp(bytes_, &table, sizeof table) != 0; }

private:
    alignas(Table) unsigned char bytes_[sizeof(Table)];
};
