// The Tools, Regions commands that change many regions in one step: each asks for a keyword that selects
// regions by name (RegionTable::NameMatches), most ask for a value, then one bulk operation of the region
// table runs, the editors are reset, the view is repainted and a box reports how many regions the keyword
// selected. Set All Flags to Zero asks and reports nothing.
#pragma once

#include "editing/table_before.h"
#include "model/region_table.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class EditorHost;
class RegionTable;
class UiServices;

class BulkRegionCommands {
public:
    // The region editor's current width and height, which ReSize offers.
    using EditorSize = std::function<std::pair<std::int64_t, std::int64_t>()>;

    // The host hears of every change, before the box shows: the editors then start again from their empty
    // slot and the view repaints.
    BulkRegionCommands(RegionTable& regions, UiServices& ui, EditorHost& host, EditorSize editorSize);
    BulkRegionCommands(const BulkRegionCommands&) = delete;
    BulkRegionCommands& operator=(const BulkRegionCommands&) = delete;

    // The handlers. Each returns true when its table operation ran, even when the keyword selected
    // nothing: the host has heard of it then. False when a prompt was cancelled, the keyword was empty or
    // the value was refused: nothing changed.
    bool OnRegionsCaution();
    bool OnRegionsUnCaution();
    bool OnRegionsLockSizes();
    bool OnRegionsUnLockSizes();
    bool OnRegionsSetTransform();
    bool OnRegionsMove();
    bool OnRegionsResize();
    bool OnRegionsSetColor();
    bool OnRegionsSetRadius();
    bool OnRegionsDuplicate();
    // Clears every used region's flags word, then tells the host; always true.
    bool OnRegionsClearFlags();

    // The keyword as table-map bytes, untrimmed; empty when cancelled.
    std::string PromptKeyword();

private:
    // The second prompt; the answer as table-map bytes, or false when cancelled.
    bool PromptSecond(const char* caption, const char* prompt, const std::string& initial, std::string& text);
    // Tells the host, then shows the box.
    // Shows the report; the host hears whether the table changed since `before`.
    void Report(const TableBefore<RegionTable>& before, const std::string& text, const char* caption);

    void ApplyCaution(const std::string& keyword, bool on);
    void ApplyLock(const std::string& keyword, bool on);
    void ApplyTransform(const std::string& keyword, const std::string& transform);
    void ApplyOffset(const std::string& keyword, std::int32_t dx, std::int32_t dy);
    void ApplySize(const std::string& keyword, std::int32_t width, std::int32_t height);
    void ApplyColor(const std::string& keyword, std::uint32_t color);
    void ApplyRadius(const std::string& keyword, std::int32_t radius);
    void ApplyDuplicate(const std::string& keyword, const std::string& suffix);

    RegionTable& regions_;
    UiServices& ui_;
    EditorHost& host_;
    EditorSize editorSize_;
};
