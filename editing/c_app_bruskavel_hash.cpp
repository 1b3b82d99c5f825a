// The wizard's hash buttons: card sample points, rehash of chips and cards, and the hash transforms of the
// chip and card regions.
#include "editing/c_app_bruskavel.h"

#include "editing/editor_host.h"
#include "editing/hash_group.h"
#include "editing/table_before.h"
#include "editing/ui_services.h"
#include "editing/wizard_hash.h"
#include "engine/pelmariter.h"
#include "model/table_map.h"

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The title of both message boxes that the card hash search shows.
constexpr const char* kCardHashCaption = "Card Hash Analysis";
// The hash groups, used as indices into the map's points and hashes: chips in 1, cards in 2.
constexpr int kChipGroup = 1;
constexpr int kCardGroup = 2;

// Rebuilds the group's value table from its images under the points it holds now, unless those points
// confuse two of them: a rebuild would then silently drop one. False when refused. The host hears of values
// that changed.
bool Rehash(UiServices& ui, EditorHost& host, TableMap& map, int group, const std::string& kind,
            ImageNameTest test, const std::string& what) {
    // A nonzero count refuses the rebuild before the value table is touched, so it stays exactly
    // as it was.
    const int collisions = CountCollisions(map.images, map.points[group], kind.c_str(), test);
    if (collisions != 0) {
        ui.MessageBox("I Cannot ReHash the " + what + ".\nThere are " + std::to_string(collisions) +
                      " collisions with the current hash.\nYou need to recalculate the hash points.");
        return false;
    }
    // The snapshot lets the host hear only of a real change: a rehash that yields the same values
    // marks nothing.
    const TableBefore<HashValueTable> before(map.hashes[group]);
    const int count = RebuildHashTable(map.hashes[group], map.points[group], map.images, kind.c_str(), test);
    if (before.Changed(map.hashes[group])) host.TablesChanged(kHashesChanged);
    ui.MessageBox(std::to_string(count) + " " + what + " rehashed");
    return true;
}

} // namespace

void CAppBruskavel::OnCalcChipHashPoints() {
    // Chip hash points are not computed; the button only shows this message.
    ui_.MessageBox("under construction");
}

void CAppBruskavel::OnCalcCardHashPoints() {
    TableMap& map = engine_.tableMap;
    const int cards = CountCardImages(map.images);
    // With fewer than 52 card images collected, the search does not run.
    if (cards < 52) {
        ui_.MessageBox(std::to_string(cards) + " card images collected so far\n52 card images required\n",
                       "FYI");
        return;
    }
    // The group's hash kind goes to both the search and the build, so the points found suit the
    // kind the table uses.
    const std::string kind = HashKindOf(map, kCardGroup);
    std::vector<HashPost> hits;
    {
        // The wait cursor covers only the search; it is gone before any message shows.
        WaitCursor wait(ui_);
        hits = FindCardHashPosts(map.images, kind.c_str());
    }

    // The heading shows even with no hits: a heading alone means no post and step pair avoided
    // collisions, and nothing is built.
    std::string text = "Zero collisions for these post step values:\n";
    for (const HashPost& hit : hits)
        text += "post " + std::to_string(hit.post) + " step " + std::to_string(hit.step) + "\n";
    ui_.MessageBox(text, kCardHashCaption);
    if (hits.empty()) return;

    // Only the first pair is built, e.g. hits [3 5] and [4 2] build the card hash [3 5].
    const HashPost first = hits.front();
    BuildCardHash(map, kCardGroup, first.post, first.step, kind.c_str());
    // The build changes the group's points and its values, so both are reported at once.
    host_.TablesChanged(kPointsChanged | kHashesChanged);
    ui_.MessageBox("Card Hash [" + std::to_string(first.post) + " " + std::to_string(first.step) +
                       "] Created",
                   kCardHashCaption);
}

void CAppBruskavel::OnReHashChips() {
    TableMap& map = engine_.tableMap;
    const std::string kind = HashKindOf(map, kChipGroup);
    // A refused rehash ends here, with no proximity report.
    if (!Rehash(ui_, host_, map, kChipGroup, kind, IsChipImageName, "chips")) return;
    const std::string proximities = ProximityReport(map.hashes[kChipGroup], kind, "Chip");
    if (!proximities.empty()) ui_.MessageBox(proximities);
}

void CAppBruskavel::OnReHashCards() {
    TableMap& map = engine_.tableMap;
    // Cards get no proximity report, so the outcome of Rehash is not needed.
    Rehash(ui_, host_, map, kCardGroup, HashKindOf(map, kCardGroup), IsCardImageName, "cards");
}

void CAppBruskavel::OnSetChipRegionsH1() {
    const std::string report = SetRegionsToHashTable(engine_.tableMap.regions, "chip", kChipGroup);
    // The change is reported even when no region matched.
    TellManyChanged(kRegionsChanged);
    ui_.MessageBox(report, "SET REGIONS TRANSFORM");
}

void CAppBruskavel::OnSetCardRegionsH2() {
    const std::string report = SetRegionsToHashTable(engine_.tableMap.regions, "cardface", kCardGroup);
    TellManyChanged(kRegionsChanged);
    ui_.MessageBox(report, "SET REGIONS TRANSFORM");
}
