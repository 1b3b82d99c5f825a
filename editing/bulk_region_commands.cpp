/*
 * Each handler gets a keyword from PromptKeyword and, for most commands, a second value from
 * PromptSecond. Both answers are converted to table-map bytes and cut at their first zero byte.
 * Numeric answers are parsed with FieldScanner, and a field that does not read keeps its starting
 * value. An Apply method then takes a TableBefore snapshot, runs one RegionTable bulk operation
 * and builds the message from Selected. It passes that to Report, which tells the host before the
 * box shows. The host gets kRegionsChanged only when the snapshot differs from the table
 * afterwards. OnRegionsClearFlags uses no prompt and no box and tracks the change itself.
 */
#include "editing/bulk_region_commands.h"

#include "editing/editor_host.h"
#include "editing/ui_services.h"
#include "editing/ui_text.h"
#include "model/field_scanner.h"
#include "model/rect.h"
#include "model/region_table.h"
#include "model/text_helpers.h"

#include <algorithm>
#include <charconv>

namespace {

// A prompt's answer as table-map bytes; the tables' texts end at their first zero byte.
std::string TableText(const std::string& typed) {
    std::string text = Utf8ToLatin1(typed);
    // find returns npos when there is no zero byte, so min keeps the whole string; for "ab\0c"
    // find gives 2 and the text becomes "ab".
    text.resize(std::min(text.size(), text.find('\0')));
    return text;
}

// "%x": lower-case hexadecimal without prefix or leading zeros.
std::string Hex(std::uint32_t value) {
    // Eight hex digits hold any 32-bit value, so to_chars always fits: 0xFFFFFFFF gives "ffffffff"
    // and 0 gives "0", in lower case because to_chars writes letter digits that way.
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    return std::string(digits, end);
}

// The opening every report shares: "<count> regions containing keyword <keyword> have been ".
std::string Selected(int count, const std::string& keyword) {
    // The keyword is held as table-map bytes, so it goes back to UTF-8 for the box.
    return std::to_string(count) + " regions containing keyword " + Latin1ToUtf8(keyword) + " have been ";
}

// The transform code holds the first three characters of the answer.
constexpr std::size_t kTransformChars = kTransformWidth - 1;

} // namespace

// editorSize may be empty; OnRegionsResize then offers 0 0 instead of calling it.
BulkRegionCommands::BulkRegionCommands(RegionTable& regions, UiServices& ui, EditorHost& host,
                                       EditorSize editorSize)
    : regions_(regions), ui_(ui), host_(host), editorSize_(std::move(editorSize)) {}

std::string BulkRegionCommands::PromptKeyword() {
    std::string keyword;
    // A cancelled prompt returns empty, the same as an empty answer, so callers treat both as
    // "stop" by testing empty().
    if (!ui_.PromptValue("SELECT KEYWORD", "Enter keyword", keyword)) return {};
    return TableText(keyword);
}

bool BulkRegionCommands::PromptSecond(const char* caption, const char* prompt, const std::string& initial,
                                      std::string& text) {
    std::string value = initial;
    if (!ui_.PromptValue(caption, prompt, value)) return false;
    // `text` is written only when the prompt was answered, so a cancel leaves the caller's string
    // as it was.
    text = TableText(value);
    return true;
}

void BulkRegionCommands::Report(const TableBefore<RegionTable>& before, const std::string& text,
                                const char* caption) {
    // The editors start again either way; only a real change leaves something new to save.
    host_.TablesChanged(before.Changed(regions_) ? kRegionsChanged | kManyRecordsChanged
                                                 : kManyRecordsChanged);
    ui_.MessageBox(text, caption);
}

bool BulkRegionCommands::OnRegionsCaution() {
    const std::string keyword = PromptKeyword();
    if (keyword.empty()) return false;
    ApplyCaution(keyword, true);
    return true;
}

bool BulkRegionCommands::OnRegionsUnCaution() {
    const std::string keyword = PromptKeyword();
    if (keyword.empty()) return false;
    ApplyCaution(keyword, false);
    return true;
}

bool BulkRegionCommands::OnRegionsLockSizes() {
    const std::string keyword = PromptKeyword();
    if (keyword.empty()) return false;
    ApplyLock(keyword, true);
    return true;
}

bool BulkRegionCommands::OnRegionsUnLockSizes() {
    const std::string keyword = PromptKeyword();
    if (keyword.empty()) return false;
    ApplyLock(keyword, false);
    return true;
}

bool BulkRegionCommands::OnRegionsSetTransform() {
    const std::string keyword = PromptKeyword();
    std::string transform;
    // The || stops early: an empty or cancelled keyword never shows the second prompt.
    if (keyword.empty() || !PromptSecond("SELECT TRANSFORM", "Enter Transform", {}, transform)) return false;
    // A blank anywhere means the answer was not one code, whatever part of it would be stored.
    if (HasBlankOrControl(transform.c_str())) {
        ui_.MessageBox("The transform may not contain a blank", "SET REGIONS TRANSORM");
        return false;
    }
    // A table map has no token for an empty code; "N" evaluates to the same empty result, and the report
    // shows it.
    if (transform.empty()) transform = "N";
    ApplyTransform(keyword, transform);
    return true;
}

bool BulkRegionCommands::OnRegionsMove() {
    const std::string keyword = PromptKeyword();
    std::string text;
    if (keyword.empty() || !PromptSecond("SELECT OFFSET", "Enter Offset", {}, text)) return false;
    std::int32_t dx = 0, dy = 0;
    FieldScanner scan(text.c_str());
    // dy is tried only after dx reads, and an unread field stays 0. So "5" moves by 5,0 and a
    // blank answer runs the offset with 0,0.
    if (scan.Decimal(dx)) scan.Decimal(dy);
    ApplyOffset(keyword, dx, dy);
    return true;
}

bool BulkRegionCommands::OnRegionsResize() {
    const std::string keyword = PromptKeyword();
    if (keyword.empty()) return false;
    // Without a size source the prompt starts at "0 0".
    const auto [editorWidth, editorHeight] =
        editorSize_ ? editorSize_() : std::pair<std::int64_t, std::int64_t>{0, 0};
    std::string text;
    if (!PromptSecond("SELECT SIZE", "Enter size",
                      std::to_string(editorWidth) + " " + std::to_string(editorHeight), text))
        return false;
    // A number that does not read keeps the editor's.
    std::int32_t width = SaturateToInt32(editorWidth), height = SaturateToInt32(editorHeight);
    FieldScanner scan(text.c_str());
    // As with the offset, height is read only after width. "300" sets width 300 and keeps the
    // editor's height.
    if (scan.Decimal(width)) scan.Decimal(height);
    ApplySize(keyword, width, height);
    return true;
}

bool BulkRegionCommands::OnRegionsSetColor() {
    const std::string keyword = PromptKeyword();
    std::string text;
    if (keyword.empty() || !PromptSecond("SELECT COLOR", "Enter Color", {}, text)) return false;
    std::uint32_t color = 0;
    // An answer that does not read as hexadecimal leaves colour 0, which is still applied.
    FieldScanner(text.c_str()).Hex(color);
    ApplyColor(keyword, color);
    return true;
}

bool BulkRegionCommands::OnRegionsSetRadius() {
    const std::string keyword = PromptKeyword();
    std::string text;
    if (keyword.empty() || !PromptSecond("SELECT RADIUS", "Enter radius", {}, text)) return false;
    std::int32_t radius = 0;
    // An unread answer applies radius 0.
    FieldScanner(text.c_str()).Decimal(radius);
    ApplyRadius(keyword, radius);
    return true;
}

bool BulkRegionCommands::OnRegionsDuplicate() {
    const std::string keyword = PromptKeyword();
    std::string suffix;
    if (keyword.empty() || !PromptSecond("SELECT SUFFIX", "Enter suffix", {}, suffix)) return false;
    // Region names may not contain a blank, so neither may a copy's.
    if (HasBlankOrControl(suffix.c_str())) {
        ui_.MessageBox("The suffix may not contain a blank", "REGIONS DUPLICATE");
        return false;
    }
    ApplyDuplicate(keyword, suffix);
    return true;
}

bool BulkRegionCommands::OnRegionsClearFlags() {
    bool cleared = false;
    // Slot 0 is never visited; slots 1 to kTableSlots - 1 are checked.
    for (int i = 1; i < kTableSlots; ++i) {
        // Only records with a non-zero flags word are rewritten. A table whose flags are all zero
        // already leaves `cleared` false, so the host is told only to reset the editors.
        if (!regions_.IsUsed(i) || regions_.Get(i).flags == 0) continue;
        RegionRecord region = regions_.Get(i);
        region.flags = 0;
        regions_.Set(i, region);
        cleared = true;
    }
    // The editors start again either way; only flags that were set leave something new to save.
    host_.TablesChanged(cleared ? kRegionsChanged | kManyRecordsChanged : kManyRecordsChanged);
    return true;
}

void BulkRegionCommands::ApplyCaution(const std::string& keyword, bool on) {
    // The snapshot must be taken before the bulk operation so that Report can compare the table
    // against it afterwards.
    const TableBefore<RegionTable> before(regions_);
    const int count = regions_.SetRegionsCaution(keyword.c_str(), on ? 1 : 0);
    Report(before, Selected(count, keyword) + "set to " + (on ? "caution" : "uncaution"),
           "SET REGIONS UNCAUTION");
}

void BulkRegionCommands::ApplyLock(const std::string& keyword, bool on) {
    const TableBefore<RegionTable> before(regions_);
    const int count = regions_.SetRegionsLock(keyword.c_str(), on ? 1 : 0);
    Report(before, Selected(count, keyword) + (on ? "locked" : "unlocked"), "SET REGIONS LOCK");
}

void BulkRegionCommands::ApplyTransform(const std::string& keyword, const std::string& transform) {
    const TableBefore<RegionTable> before(regions_);
    const int count = regions_.SetRegionsTransform(keyword.c_str(), transform.c_str());
    // The code holds the first three characters: the report shows what the regions now hold.
    Report(before,
           Selected(count, keyword) + "modifed with transform " +
               Latin1ToUtf8(transform.substr(0, kTransformChars)),
           "SET REGIONS TRANSORM");
}

void BulkRegionCommands::ApplyOffset(const std::string& keyword, std::int32_t dx, std::int32_t dy) {
    const TableBefore<RegionTable> before(regions_);
    // The offset is passed unchanged to the table, and the report shows exactly the dx,dy that
    // were applied.
    const int count = regions_.OffsetRegions(keyword.c_str(), dx, dy);
    Report(before, Selected(count, keyword) + "offset " + std::to_string(dx) + "," + std::to_string(dy),
           "SET REGIONS OFFSET");
}

void BulkRegionCommands::ApplySize(const std::string& keyword, std::int32_t width, std::int32_t height) {
    const TableBefore<RegionTable> before(regions_);
    // Width and height here are the read values or the editor's, not the region's own.
    const int count = regions_.ResizeRegions(keyword.c_str(), width, height);
    Report(before,
           Selected(count, keyword) + "resized to " + std::to_string(width) + "," + std::to_string(height),
           "SET REGIONS SIZE");
}

void BulkRegionCommands::ApplyColor(const std::string& keyword, std::uint32_t color) {
    const TableBefore<RegionTable> before(regions_);
    // The report prints the colour through Hex, so 0x00FF00 shows as "ff00".
    const int count = regions_.SetRegionsColor(keyword.c_str(), color);
    Report(before, Selected(count, keyword) + "modifed with color " + Hex(color), "SET REGIONS COLOR");
}

void BulkRegionCommands::ApplyRadius(const std::string& keyword, std::int32_t radius) {
    const TableBefore<RegionTable> before(regions_);
    const int count = regions_.SetRegionsRadius(keyword.c_str(), radius);
    // Printed in hexadecimal like the colour: -1 shows as ffffffff.
    Report(before,
           Selected(count, keyword) + "modifed with radius " + Hex(static_cast<std::uint32_t>(radius)),
           "SET REGIONS RADIUS");
}

void BulkRegionCommands::ApplyDuplicate(const std::string& keyword, const std::string& suffix) {
    const TableBefore<RegionTable> before(regions_);
    // The table's count is taken before duplication so the number of copies actually stored can be
    // found from its growth.
    const int countBefore = regions_.Count();
    const int count = regions_.DuplicateRegions(keyword.c_str(), suffix.c_str());
    // If the keyword selects 5 regions and the table grows by 3, then notStored is 5 - 3 = 2.
    const int notStored = count - (regions_.Count() - countBefore);
    std::string text = Selected(count, keyword) + "duplicated with suffix " + Latin1ToUtf8(suffix);
    // The operation counts every region that qualified, stored or not; say which copies are missing.
    if (notStored > 0) text += "\n" + std::to_string(notStored) + " copies could not be stored";
    Report(before, text, "REGIONS DUPLICATE");
}
