/*
 * Rebuilds hash value tables from the table map's images and reports the outcome in message boxes.
 * Calculate Hash N prompts for a group and a name pattern, then narrows a working copy of the
 * image table to the matches and sorts it. It builds the group's table over that group's points
 * and tells the host only when the table's contents differ from before.
 */
#include "editing/hash_commands.h"

#include "editing/editor_host.h"
#include "editing/hash_group.h"
#include "editing/table_before.h"
#include "editing/ui_services.h"
#include "editing/ui_text.h"
#include "engine/hash_table.h"
#include "model/field_scanner.h"
#include "model/table_map.h"
#include "model/text_helpers.h"

#include <charconv>

namespace {

constexpr const char* kHashNCaption = "CALCULATE HASH N";

// The typed pattern as table-map bytes, or false when it holds a character no name can hold (which the
// Latin-1 conversion would turn into the wildcard '?').
bool PatternBytes(const std::string& typed, std::string& pattern) {
    pattern = Utf8ToLatin1(typed);
    // A character outside Latin-1 comes back from the conversion as '?', so a round trip that
    // differs, or a NUL byte, marks a pattern no name can hold.
    return pattern.find('\0') == std::string::npos && Latin1ToUtf8(pattern) == typed;
}

} // namespace

HashCommands::HashCommands(TableMap& map, UiServices& ui, EditorHost& host)
    : map_(map), ui_(ui), host_(host) {}

HashCommands::~HashCommands() = default;

void HashCommands::OnCalculateDefaultHash() {
    const std::vector<HashCollision> collisions = BuildDefaultHash(map_);
    std::string list;
    for (const HashCollision& collision : collisions)
        list += "\n" + ShownName(collision.name.c_str()) + " " + ShownName(collision.earlier.c_str());
    ui_.MessageBox("All Images have been default hashed (H0)\nThere were " +
                   std::to_string(collisions.size()) + " collisions: " + list +
                   "\nThere were 0 regions modified\n");
    host_.TablesChanged(kPointsChanged | kHashesChanged | kManyRecordsChanged);
}

bool HashCommands::OnCalculateHashN() {
    if (!working_) working_ = std::make_unique<ImageTable>();

    std::string answer = "3";
    if (!ui_.PromptValue("SELECT HASH TABLE", "Enter # 1-3", answer)) return false;
    std::int32_t group = 0; // atoi: no number reads as 0
    FieldScanner(answer.c_str()).Decimal(group);
    if (group < 1 || group > 3) {
        ui_.MessageBox("Invalid hash table number");
        return false;
    }

    std::string typed;
    if (!ui_.PromptValue("SELECT IMAGES", "Enter image name pattern", typed)) return false;

    ImageTable& images = *working_;
    images = map_.images;
    std::string pattern;
    const bool nameable = PatternBytes(typed, pattern);
    // An unusable pattern removes every image, so the empty check below reports it.
    for (int slot = 1; slot < kImageSlots; ++slot)
        if (!nameable || !WildcardMatch(images.Slot(slot).name, pattern.c_str())) images.Remove(slot);
    // A typing error must not wipe the group.
    if (images.Count() == 0) {
        ui_.MessageBox("No image matches " + typed, kHashNCaption);
        return false;
    }
    images.Sort(0);

    const std::string kind = HashKindOf(map_, group);
    HashValueTable& table = map_.hashes[group];
    const TableBefore<HashValueTable> before(table);
    const int hashed = BuildHashTable(table, map_.points[group], images, kind.c_str());
    // TableBefore keeps the table's previous contents, so the host is not told of a rebuild that
    // left it identical.
    if (before.Changed(table)) host_.TablesChanged(kHashesChanged);
    // The count BuildHashTable returns, less the stored count, is reported as the number of values
    // dropped as duplicates.
    if (hashed > table.Count()) ui_.MessageBox(std::to_string(hashed - table.Count()) + " duplicates found");

    const std::string proximities = ProximityReport(table, kind, "Hash");
    if (!proximities.empty()) ui_.MessageBox(proximities);
    return true;
}
