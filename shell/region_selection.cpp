/*
 * Holds the selected regions as a set of names, each put through NameOf, so adding and looking up
 * compare names in the same form. SelectInBand replaces the set from a dragged band. MoveBy shifts
 * the records whose names are in the set, and Rename keeps the set in step with renamed regions.
 */
#include "shell/region_selection.h"

#include "model/rect.h"
#include "shell/zoom_geometry.h"

#include <cstring>

namespace {

std::string NameOf(const char* name) {
    return std::string(FieldText(name, kNameWidth - 1));
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

bool RegionSelection::Contains(const char* name) const {
    // A null or empty name is never selected.
    return name != nullptr && name[0] != 0 && names_.count(NameOf(name)) != 0;
}

void RegionSelection::Add(const char* name) {
    if (name != nullptr && name[0] != 0) names_.insert(NameOf(name));
}

int RegionSelection::SelectInBand(const RegionTable& regions, const Rect& band) {
    names_.clear();
    int selected = 0;
    // Slot 0 is never scanned.
    for (int slot = 1; slot < kTableSlots; ++slot) {
        if (!regions.IsUsed(slot)) continue;
        const RegionRecord record = regions.Get(slot);
        const Rect r{record.left, record.top, record.right, record.bottom};
        // A region is wholly inside when clipping it to the band leaves it unchanged. Band
        // {0,0,10,10} keeps {2,2,5,5}, but clips {8,8,12,12} to {8,8,10,10}, so that region is
        // skipped.
        if (!SameRect(IntersectRect(band, r), r)) continue;
        names_.insert(NameOf(record.name));
        ++selected;
    }
    return selected;
}

int RegionSelection::MoveBy(RegionTable& regions, std::int32_t dx, std::int32_t dy) const {
    // An empty selection returns 0 without scanning the table.
    if (names_.empty()) return 0;
    int moved = 0;
    for (int slot = 1; slot < kTableSlots; ++slot) {
        if (!regions.IsUsed(slot)) continue;
        RegionRecord record = regions.Get(slot);
        if (!Contains(record.name)) continue;
        record.left = AddSaturated(record.left, dx);
        record.right = AddSaturated(record.right, dx);
        record.top = AddSaturated(record.top, dy);
        record.bottom = AddSaturated(record.bottom, dy);
        regions.Set(slot, record);
        ++moved;
    }
    return moved;
}

void RegionSelection::Rename(const std::string& oldName, const std::string& newName) {
    // Only a name that was selected is replaced.
    if (names_.erase(oldName) != 0) names_.insert(newName);
}
