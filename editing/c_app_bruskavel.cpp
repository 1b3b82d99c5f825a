/*
 * The wizard's chair-layout commands and its button dispatch live here. OnButton maps a control id
 * through a static table to a member handler. Each layout command adds regions to the engine's
 * table map with AddRegion or CloneRegionToChair and counts the adds a full table refused with
 * AddTally. It then tells the host with kManyRecordsChanged added, reports any refusals and may
 * show a guidance box. OnCreateAnchors places p0anchor and copies it to the other chairs.
 * OnCreateChair0 lays out chair 0's regions from its anchor. OnCloneChair0 copies those regions to
 * one chosen chair, packed from that chair's anchor.
 */
#include "editing/c_app_bruskavel.h"

#include "editing/chair_layout.h"
#include "editing/editor_buttons.h"
#include "editing/editor_host.h"
#include "editing/ui_services.h"
#include "engine/pelmariter.h"
#include "model/field_scanner.h"
#include "model/table_map.h"
#include "model/text_helpers.h"

#include <cstdio>

namespace {

constexpr const char* kAnchorsMessage = "Move each anchor to the player name landing\n"
                                        "Don't worry about the size for now\n"
                                        "Just focus on getting the location correct\n"
                                        "The painted rectangle is not part of the region\n"
                                        "LEFT-CLICK on a region to select it\n"
                                        "SHIFT-LEFT-PRESS to move the selected region\n"
                                        "Remember to SAVE before clicking the next region\n";

constexpr const char* kChair0Message = "These regions are only typical averages.\n"
                                       "You need to now move and size each region.\n"
                                       "Please note the following reminders:\n"
                                       "*) the painted region rectangles are outside of the region\n"
                                       "*) save your changes before selecting the next region\n"
                                       "*) select the correct text color for text regions\n"
                                       "*) lock all of the sizes once they are correct\n"
                                       "*) name and save your document file now\n"
                                       "*) image regions should be unoccluded\n";

// A record built from nothing: colour, radius and flags 0 unless given.
RegionRecord NewRegion(const char* name, std::int64_t left, std::int64_t top, std::int64_t right,
                       std::int64_t bottom, const char* transform, std::uint32_t color = 0) {
    // Value-initialised, so every field not set below, such as flags and radius, starts at zero.
    RegionRecord region{};
    SafeStrCopy(region.name, name, kNameWidth);
    // Coordinates arrive as 64-bit so callers can add offsets like x + 80 without overflow; they
    // are narrowed only when stored.
    region.left = SaturateToInt32(left);
    region.top = SaturateToInt32(top);
    region.right = SaturateToInt32(right);
    region.bottom = SaturateToInt32(bottom);
    region.color = color;
    SafeStrCopy(region.transform, transform, kTransformWidth);
    return region;
}

// Counts the adds that a full table refused; a name already present is left alone without a word.
struct AddTally {
    int refused = 0;

    RegionAdd operator()(RegionAdd added) {
        // The comparison yields 0 or 1, so each refused add counts exactly once.
        refused += added == RegionAdd::kTableFull;
        return added;
    }
};

void ReportRefusedRegions(UiServices& ui, int refused) {
    if (refused == 0) return;
    // 96 bytes hold the fixed text plus any int the %d can print.
    char text[96];
    std::snprintf(text, sizeof text, "The region table is full: %d regions were not added", refused);
    ui.MessageBox(text);
}

} // namespace

CAppBruskavel::CAppBruskavel(pelmariter& engine, UiServices& ui, EditorHost& host)
    : engine_(engine), ui_(ui), host_(host) {}

CAppBruskavel::~CAppBruskavel() = default;

bool CAppBruskavel::OnButton(int control) {
    // OnButton's result comes from PressButton over this table; ids absent from it run nothing.
    static constexpr EditorButton<CAppBruskavel> kButtons[] = {
        {kCreateAnchors, &CAppBruskavel::OnCreateAnchors},
        {kCreateChair0, &CAppBruskavel::OnCreateChair0},
        {kCloneChair0, &CAppBruskavel::OnCloneChair0},
        {kCollectBalanceText, &CAppBruskavel::OnCollectBalanceText},
        {kCalcChipHashPoints, &CAppBruskavel::OnCalcChipHashPoints},
        {kReHashChips, &CAppBruskavel::OnReHashChips},
        {kSetChipRegionsH1, &CAppBruskavel::OnSetChipRegionsH1},
        {kCalcCardHashPoints, &CAppBruskavel::OnCalcCardHashPoints},
        {kReHashCards, &CAppBruskavel::OnReHashCards},
        {kSetCardRegionsH2, &CAppBruskavel::OnSetCardRegionsH2},
        {kExportAllMasters, &CAppBruskavel::OnExportAllMasters},
        {kCollectNameText, &CAppBruskavel::OnCollectNameText},
        {kShorterCardImages, &CAppBruskavel::OnShorterCardImages},
    };
    return PressButton(*this, kButtons, control);
}

void CAppBruskavel::TellManyChanged(unsigned changes) {
    // Every caller also gets kManyRecordsChanged, so the editors always restart after a layout
    // command.
    host_.TablesChanged(changes | kManyRecordsChanged);
}

void CAppBruskavel::OnCreateAnchors() {
    RegionTable& regions = engine_.tableMap.regions;
    const std::int32_t width = engine_.grabber.Width();
    AddTally tally;

    const ChairPoint first = ChairCirclePos(width, 0);
    // The anchor is 50 wide and 10 high at chair 0's circle position. The sums are taken in 64-bit
    // before NewRegion narrows them.
    tally(AddRegion(regions, NewRegion("p0anchor", first.x, first.y, std::int64_t{first.x} + 50,
                                       std::int64_t{first.y} + 10, "T")));
    // The clones copy the table's p0anchor, which may be the user's own, to the circle positions.
    int placed = 0;
    // Chairs 1 to kChairCount - 1 each get a clone; chair 0 keeps the record added above.
    for (int chair = 1; chair < kChairCount; ++chair) {
        const ChairPoint at = ChairCirclePos(width, chair);
        const CloneResult clone = CloneRegionToChair(regions, "p0anchor", chair, at.x, at.y);
        tally(clone.added);
        // A chair counts as placed when its clone reports a non-zero size, and the guidance box
        // appears only if at least one chair was placed.
        placed += clone.width != 0 || clone.height != 0;
    }

    TellManyChanged(kRegionsChanged);
    ReportRefusedRegions(ui_, tally.refused);
    if (placed != 0) ui_.MessageBox(kAnchorsMessage);
}

void CAppBruskavel::OnCreateChair0() {
    RegionTable& regions = engine_.tableMap.regions;
    const ChairPoint anchor = ChairAnchorPos(regions, engine_.grabber.Width(), 0);
    const std::int64_t x = anchor.x;
    const std::int64_t y = anchor.y;
    // Chair 0's layout as offsets from its anchor: name 80×10, balance 80×10 under it, then a row
    // at y + 20 of two 16×32 card faces, an 8×12 card back, an 8×8 dealer and a 32×10 bet.
    const RegionRecord chair0[] = {
        NewRegion("p0name", x, y, x + 80, y + 10, "T"),
        NewRegion("p0balance", x, y + 10, x + 80, y + 20, "T"),
        NewRegion("p0cardface0", x, y + 20, x + 16, y + 52, "I"),
        NewRegion("p0cardface1", x + 16, y + 20, x + 32, y + 52, "I"),
        NewRegion("p0cardback", x + 32, y + 20, x + 40, y + 32, "I"),
        NewRegion("p0dealer", x + 40, y + 20, x + 48, y + 28, "I"),
        NewRegion("p0bet", x + 48, y + 20, x + 80, y + 30, "T", 0x00FFFFFFu),
    };
    AddTally tally;
    for (const RegionRecord& region : chair0)
        tally(AddRegion(regions, region));

    TellManyChanged(kRegionsChanged);
    ReportRefusedRegions(ui_, tally.refused);
    // The guidance shows even when some regions were refused, after the refusal box.
    ui_.MessageBox(kChair0Message);
}

void CAppBruskavel::OnCloneChair0() {
    std::string answer;
    if (!ui_.PromptValue("Select Chair Number", "Enter chair # (1-9)", answer)) return;
    std::int32_t chair = 0;
    FieldScanner(answer.c_str()).Decimal(chair);
    // An answer that does not read leaves chair 0, which is refused along with anything outside 1
    // to 9. Nothing changes and the host is not told.
    if (chair < 1 || chair > 9) return;

    RegionTable& regions = engine_.tableMap.regions;
    const ChairPoint anchor = ChairAnchorPos(regions, engine_.grabber.Width(), chair);
    AddTally tally;
    // Each clone narrows its position to 32-bit and adds its refusal to the tally; its result
    // gives the size used to place the next region.
    auto clone = [&](const char* name, std::int64_t x, std::int64_t y) {
        const CloneResult result =
            CloneRegionToChair(regions, name, chair, SaturateToInt32(x), SaturateToInt32(y));
        tally(result.added);
        return result;
    };

    // Name and balance stacked at the anchor, the card, dealer and bet regions side by side below them; each
    // keeps its chair-0 size and a missing one takes no room.
    const std::int64_t x = anchor.x;
    std::int64_t y = anchor.y;
    // With chair 0's default sizes, name and balance each add 10, so the card row starts at
    // anchor.y + 20. A missing region returns zero height and takes no room.
    y += clone("p0name", x, y).height;
    y += clone("p0balance", x, y).height;
    std::int64_t rowX = x;
    // The row moves right by each clone's width. With the default sizes, the faces go at x and x +
    // 16, the back at x + 32, the dealer at x + 40 and the bet at x + 48.
    for (const char* name : {"p0cardface0", "p0cardface1", "p0cardback", "p0dealer", "p0bet"})
        rowX += clone(name, rowX, y).width;

    // The host is told even when nothing was cloned.
    TellManyChanged(kRegionsChanged);
    ReportRefusedRegions(ui_, tally.refused);
}
