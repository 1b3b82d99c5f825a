// The tables of a table map as they were when last looked at, to tell a change that left a table as it was
// (a record stored over an equal one, a code given to regions that held it already) from one that did not.
// What counts is what a save writes: which slots are used and what the used ones hold. A table's index and
// sorted flag are no part of it.
#pragma once

#include "model/table_map.h"

class SeenTables {
public:
    SeenTables();

    // Every table as the map holds it now.
    void Take(const TableMap& map);
    // Of the tables that `tables` names (TableChange bits), those that differ from when they were last seen;
    // every table named is seen as it is now.
    unsigned Follow(const TableMap& map, unsigned tables);

private:
    TableMapPtr seen_;
};
