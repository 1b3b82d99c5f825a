// The regions selected in the capture view, kept by name. Saving, opening and scraping sort the region
// table and so renumber its slots; names keep a selection on the same regions across that.
#pragma once

#include "model/region_table.h"
#include "model/text_helpers.h"

#include <cstdint>
#include <set>
#include <string>

class RegionSelection {
public:
    // The number of selected names; while it is 0 nothing counts as selected.
    int Count() const { return static_cast<int>(names_.size()); }
    bool Contains(const char* name) const;
    void Clear() { names_.clear(); }
    void Add(const char* name);
    // A selected region renamed stays selected under its new name.
    void Rename(const std::string& oldName, const std::string& newName);

    // Selects exactly the used regions that lie wholly inside the band (an empty region only when it is all
    // zeros); returns how many regions that is.
    int SelectInBand(const RegionTable& regions, const Rect& band);

    // Moves every used region with a selected name by (dx, dy), edges saturating at the 32-bit limits;
    // returns how many moved.
    int MoveBy(RegionTable& regions, std::int32_t dx, std::int32_t dy) const;

private:
    std::set<std::string> names_;
};
