// A stand-in for the editor around the editors: it records what they ask of it, in order.
#pragma once

#include "editing/editor_host.h"

#include <string>
#include <utility>
#include <vector>

// The names of the bits in `changes`, in the order of TableChange, joined by '+': "regions+many".
inline std::string ChangeNames(unsigned changes) {
    static constexpr std::pair<TableChange, const char*> kNames[] = {
        {kRegionsChanged, "regions"},  {kImagesChanged, "images"},      {kFontsChanged, "fonts"},
        {kPointsChanged, "points"},    {kFrameChanged, "frame"},        {kEditedRegionChanged, "edited"},
        {kManyRecordsChanged, "many"}, {kSizesChanged, "sizes"},        {kSymbolsChanged, "symbols"},
        {kHashesChanged, "hashes"},    {kTableMapReplaced, "replaced"}, {kOnlyOrderChanged, "order"},
    };
    std::string names;
    for (const auto& [bit, name] : kNames) {
        if ((changes & bit) == 0) continue;
        if (!names.empty()) names += '+';
        names += name;
    }
    return names;
}

class FakeEditorHost : public EditorHost {
public:
    // One entry per call: "tables <ChangeNames>", "renamed <ChangeNames> <old>><new>..." with every name,
    // "capture <failure>".
    std::vector<std::string> calls;
    std::string captureFailure;

    void TablesChanged(unsigned changes) override { calls.push_back("tables " + ChangeNames(changes)); }
    void Renamed(TableChange table, const std::vector<RenamedName>& renamed) override {
        std::string call = "renamed " + ChangeNames(table);
        for (const RenamedName& name : renamed)
            call += " " + name.oldName + ">" + name.newName;
        calls.push_back(call);
    }
    void CaptureOutcome(const std::string& failure) override {
        captureFailure = failure;
        calls.push_back("capture " + failure);
    }
    // The table changes asked for so far, without the other calls.
    std::vector<std::string> Changes() const {
        std::vector<std::string> changes;
        for (const std::string& call : calls)
            if (call.rfind("tables ", 0) == 0) changes.push_back(call.substr(7));
        return changes;
    }
};
