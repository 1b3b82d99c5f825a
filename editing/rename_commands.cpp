#include "editing/rename_commands.h"

#include "editing/ui_services.h"
#include "model/table_map.h"
#include "model/text_helpers.h"
#include "model/wild_text.h"

namespace {

constexpr const char* kInvalidCaption = "INVALID WILD TEXT";

// The region table and the image table rename alike: slot by slot, each rename seen by the later ones.
template <class Table>
RenameOutcome RenameMatching(Table& table, const char* fromPattern, const char* toPattern) {
    RenameOutcome outcome;
    WildCaptures captures;
    for (int i = 1; i < kTableSlots; ++i) {
        if (!table.IsUsed(i)) continue;
        const std::string oldName(FieldText(table.Slot(i).name, kNameWidth));
        if (!WildMatch(oldName.c_str(), fromPattern, captures)) continue;
        // Names hold 31 characters; Rename cuts the rest and refuses an empty name or one in use.
        const std::string built = WildBuild(toPattern, captures);
        if (table.Rename(i, built.c_str()) != 0) {
            ++outcome.done;
            outcome.renamed.push_back({oldName, std::string(FieldText(table.Slot(i).name, kNameWidth))});
        } else {
            ++outcome.refused;
        }
    }
    return outcome;
}

std::string Counts(const RenameOutcome& outcome, const char* what) {
    return std::to_string(outcome.done) + " " + what + " renamed. " + std::to_string(outcome.refused) + " " +
           what + " refused\n";
}

} // namespace

RenameCommands::RenameCommands(TableMap& map, UiServices& ui, EditorHost& host)
    : map_(map), ui_(ui), host_(host) {}

bool RenameCommands::PromptPatterns(std::string& fromPattern, std::string& toPattern) {
    // A valid pattern is plain ASCII, the same bytes in UTF-8 and in Latin-1, so the typed text is tested
    // as it is: a character outside Latin-1 must be refused, not turned into a '?' wildcard.
    fromPattern.clear();
    if (!ui_.PromptValue("SELECT FROM NAME", "Enter from", fromPattern)) return false;
    if (!IsValidWildText(fromPattern.c_str()) || fromPattern.find('\0') != std::string::npos) {
        ui_.MessageBox(fromPattern, kInvalidCaption);
        return false;
    }
    toPattern.clear();
    if (!ui_.PromptValue("SELECT TO NAME", "Enter to", toPattern)) return false;
    if (!IsValidWildText(toPattern.c_str()) || toPattern.find('\0') != std::string::npos) {
        ui_.MessageBox(toPattern, kInvalidCaption);
        return false;
    }
    return true;
}

std::vector<RenamedName> RenameCommands::OnRegionsRename() {
    std::string fromPattern, toPattern;
    if (!PromptPatterns(fromPattern, toPattern)) return {};
    return RenameRegions(fromPattern.c_str(), toPattern.c_str()).renamed;
}

std::vector<RenamedName> RenameCommands::OnImagesRename() {
    std::string fromPattern, toPattern;
    if (!PromptPatterns(fromPattern, toPattern)) return {};
    return RenameImages(fromPattern.c_str(), toPattern.c_str()).renamed;
}

RenameOutcome RenameCommands::RenameRegions(const char* fromPattern, const char* toPattern) {
    RenameOutcome outcome = RenameMatching(map_.regions, fromPattern, toPattern);
    if (outcome.done > 0) {
        host_.Renamed(kRegionsChanged, outcome.renamed);
        host_.TablesChanged(kRegionsChanged);
    }
    ui_.MessageBox(Counts(outcome, "regions"));
    return outcome;
}

RenameOutcome RenameCommands::RenameImages(const char* fromPattern, const char* toPattern) {
    RenameOutcome outcome = RenameMatching(map_.images, fromPattern, toPattern);
    if (outcome.done > 0) {
        host_.Renamed(kImagesChanged, outcome.renamed);
        host_.TablesChanged(kImagesChanged);
    }
    ui_.MessageBox(Counts(outcome, "images"));
    return outcome;
}
