// What the hash commands and the wizard both say of a hash group: the kind its values are made with, and,
// where those values are colours, how close they come.
#pragma once

#include <string>

class HashValueTable;
struct TableMap;

// The text of the group's "h<group>type" symbol, which names the kind of its values; "" without one, and
// for a group outside 0 to 3.
std::string HashKindOf(const TableMap& map, int group);

// Values of the kind "avg32" are colours, which regions look up with a colour tolerance: how close the
// nearest two come tells whether that tolerance still tells them apart. For that kind, the report
// "<subject> Proximities:\nmin=%6.2f (a:b)\nmax=%6.2f (c:e)" of the table's closest and farthest pairs (the
// names shown as the person reads them); empty for any other kind.
std::string ProximityReport(const HashValueTable& table, const std::string& kind, const std::string& subject);
