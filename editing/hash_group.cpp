/*
 * Turns a hash group's type symbol into the name of its kind and, for avg32 colour values, writes
 * the table's closest and farthest pairs as a proximity report.
 */
#include "editing/hash_group.h"

#include "editing/ui_text.h"
#include "engine/pixel_hash.h"
#include "engine/region_evaluation.h"
#include "model/hash_value_table.h"
#include "model/table_map.h"

std::string HashKindOf(const TableMap& map, int group) {
    const char* kind = GroupTypeText(map.symbols, 'h', group);
    // A null answer becomes "", because a std::string cannot be built from a null pointer.
    return kind != nullptr ? kind : "";
}

std::string ProximityReport(const HashValueTable& table, const std::string& kind,
                            const std::string& subject) {
    if (HashKindFromName(kind.c_str()) != HashKind::Avg32) return {};
    HashValueRecord closeA{}, closeB{}, farA{}, farB{};
    const double min = table.ClosestPair(&closeA, &closeB);
    const double max = table.FarthestPair(&farA, &farB);
    return subject + " Proximities:\nmin=" + Fixed2(min) + " (" + ShownName(closeA.name) + ":" +
           ShownName(closeB.name) + ")\nmax=" + Fixed2(max) + " (" + ShownName(farA.name) + ":" +
           ShownName(farB.name) + ")";
}
