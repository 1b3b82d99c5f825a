// Tools, Regions, Rename and Tools, Images, Rename: every used region or image whose name matches a wild
// from-pattern (model/wild_text.h) is renamed after a to-pattern that carries over what the from-pattern's
// '?' and '*' matched. A rename keeps the slot and every other field.
#pragma once

#include "editing/editor_host.h"

#include <string>
#include <vector>

struct TableMap;
class UiServices;

struct RenameOutcome {
    int done = 0;
    int refused = 0; // matched, but the new name was empty or in use (the entry's own name included)
    std::vector<RenamedName> renamed; // in slot order
};

class RenameCommands {
public:
    // The host hears of every rename that was done, before the box: renamed regions stay selected and
    // renamed images stay shown under their new names, and the editors list the new names.
    RenameCommands(TableMap& map, UiServices& ui, EditorHost& host);
    RenameCommands(const RenameCommands&) = delete;
    RenameCommands& operator=(const RenameCommands&) = delete;

    // The handlers: from-pattern, to-pattern, rename, report. Each returns the entries renamed; empty when
    // a prompt was cancelled, a pattern was refused, or nothing was renamed.
    std::vector<RenamedName> OnRegionsRename();
    std::vector<RenamedName> OnImagesRename();

    // Rename every matching entry in slot order, tell the host, then show the counts; patterns are
    // table-map bytes.
    RenameOutcome RenameRegions(const char* fromPattern, const char* toPattern);
    RenameOutcome RenameImages(const char* fromPattern, const char* toPattern);

private:
    // Both prompts; false when one was cancelled or its pattern refused (the refusal is shown).
    bool PromptPatterns(std::string& fromPattern, std::string& toPattern);

    TableMap& map_;
    UiServices& ui_;
    EditorHost& host_;
};
