// Tools, Regions, Rename and Tools, Images, Rename: every used region or image whose name matches a wild
// from-pattern (model/wild_text.h) is renamed after a to-pattern that carries over what the from-pattern's
// '?' and '*' matched. A rename keeps the slot and every other field.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct TableMap;
class UiServices;

// One entry renamed; both names are table-map bytes.
struct RenamedName {
    std::string oldName;
    std::string newName;
    bool operator==(const RenamedName&) const = default;
};

struct RenameOutcome {
    int done = 0;
    int refused = 0; // matched, but the new name was empty or in use (the entry's own name included)
    std::vector<RenamedName> renamed; // in slot order
};

class RenameCommands {
public:
    RenameCommands(TableMap& map, UiServices& ui);
    RenameCommands(const RenameCommands&) = delete;
    RenameCommands& operator=(const RenameCommands&) = delete;

    // Refills the image editor's list after an image rename.
    void SetImageRefill(std::function<void()> refill) { imageRefill_ = std::move(refill); }

    // The handlers: from-pattern, to-pattern, rename, report. Each returns the entries renamed; empty when
    // a prompt was cancelled, a pattern was refused, or nothing was renamed.
    std::vector<RenamedName> OnRegionsRename();
    std::vector<RenamedName> OnImagesRename();

    // Rename every matching entry in slot order, then show the counts; patterns are table-map bytes.
    // RenameImages refills the image editor's list before the box.
    RenameOutcome RenameRegions(const char* fromPattern, const char* toPattern);
    RenameOutcome RenameImages(const char* fromPattern, const char* toPattern);

private:
    // Both prompts; false when one was cancelled or its pattern refused (the refusal is shown).
    bool PromptPatterns(std::string& fromPattern, std::string& toPattern);

    TableMap& map_;
    UiServices& ui_;
    std::function<void()> imageRefill_;
};
