/*
 * Implements the engine's operations on top of the frame grabber and the table map. Each
 * evaluation builds a RegionEvaluator over those two and writes into a caller's buffer or a result
 * slot. ScrapeAll refreshes every slot from the stored frame without capturing. Loading a table
 * map always ends by reapplying its "pixelmask" symbol to the grabber.
 */
#include "engine/pelmariter.h"

#include <cstring>

#include "engine/region_evaluation.h"
#include "model/field_scanner.h"

namespace {

// What every bad slot and every unknown name reads.
constexpr char kEmptyResult[kResultWidth] = {};

} // namespace

pelmariter::pelmariter() : results_{} {}

pelmariter::pelmariter(platform::WindowSystem& windows) : grabber(windows), results_{} {}

pelmariter::~pelmariter() = default;

pelmariter& pelmariter::operator=(const pelmariter& source) {
    if (this == &source) return *this;
    // The grabber copy drops this engine's hold on its own frame and shares the source's.
    grabber = source.grabber;
    tableMap = source.tableMap;
    results_ = source.results_;
    return *this;
}

int pelmariter::ScrapeAll(const char* filter) {
    RegionTable& regions = tableMap.regions;
    // Sorting first means results land under the slot numbers the sorted table uses, which is what
    // ResultByName later looks up.
    regions.Sort();
    // One evaluator serves the whole pass instead of one per region.
    RegionEvaluator evaluator(grabber, tableMap);
    for (int slot = 1; slot < kResultSlots; ++slot) {
        char* output = results_.text[slot];
        if (!regions.IsUsed(slot)) {
            std::memset(output, 0, kResultWidth);
            continue;
        }
        RegionRecord region = regions.Get(slot);
        // The copy is cut to a terminated name so strstr cannot read past the name field, even
        // when the stored name fills it.
        region.name[kNameWidth - 1] = 0;
        // An empty filter is contained in every name, so it blanks every used slot.
        if (filter != nullptr && std::strstr(region.name, filter) != nullptr) {
            std::memset(output, 0, kResultWidth);
            continue;
        }
        evaluator.Evaluate(region, output);
    }
    // The count is fixed at 255 however many slots were free, filtered or evaluated.
    return kResultSlots - 1;
}

const char* pelmariter::ResultOf(int slot) const {
    // Slot 0 and numbers outside 1 to 255 all share the one zeroed text, so callers never get
    // null.
    return slot >= 1 && slot < kResultSlots ? results_.text[slot] : kEmptyResult;
}

const char* pelmariter::ResultByName(const char* name) const {
    // The empty name would find a free slot, which has no result of its own.
    if (name == nullptr || name[0] == 0) return kEmptyResult;
    return ResultOf(tableMap.regions.Find(name));
}

void pelmariter::EvaluateRegion(RegionRecord region, char* output) {
    // Each single evaluation builds a fresh evaluator over the same grabber and table map.
    RegionEvaluator(grabber, tableMap).Evaluate(region, output);
}

void pelmariter::EvaluateColor(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                               std::uint32_t color, std::int32_t radius, char* output) {
    RegionEvaluator(grabber, tableMap).Color(left, top, right, bottom, color, radius, output);
}

void pelmariter::EvaluateImage(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                               char* output) {
    RegionEvaluator(grabber, tableMap).Image(left, top, right, bottom, output);
}

void pelmariter::EvaluateHash(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                              int group, std::int32_t radius, char* output) {
    RegionEvaluator(grabber, tableMap).Hash(left, top, right, bottom, group, radius, output);
}

void pelmariter::EvaluateText(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                              std::uint32_t color, std::int32_t radius, int group, char* output) {
    RegionEvaluator(grabber, tableMap).Text(left, top, right, bottom, color, radius, group, output);
}

const char* pelmariter::HashTypeOf(int group) const {
    return GroupTypeText(tableMap.symbols, 'h', group);
}

const char* pelmariter::TextTypeOf(int group) const {
    return GroupTypeText(tableMap.symbols, 't', group);
}

std::uint32_t pelmariter::ApplyPixelMaskSymbol() {
    const char* text = tableMap.symbols.TextOf("pixelmask");
    if (text[0] != 0) {
        std::uint32_t mask = grabber.GetPixelMask();
        // The current mask is the starting value, so text that is not hexadecimal keeps it.
        FieldScanner(text).Hex(mask); // leaves the mask when no number starts the text
        grabber.SetPixelMask(mask);
    }
    return grabber.GetPixelMask();
}

int pelmariter::LoadTableMap(const char* path) {
    const int result = tableMap.LoadFile(path);
    // The symbol is applied whatever code the load returned.
    ApplyPixelMaskSymbol();
    return result;
}

int pelmariter::ReloadTableMap(const char* path, int namesOnly) {
    if (path == nullptr) return -1;
    // Clearing first makes the file replace the map rather than add to it.
    tableMap.Clear(namesOnly);
    const int result = tableMap.LoadFile(path);
    ApplyPixelMaskSymbol();
    return result;
}
