/*
 * Decides the check and enable states of six view commands from a ViewUiState. AddRules registers
 * one update handler per id. Each handler asks the state function afresh, then applies
 * ApplyViewUpdateRule.
 */
#include "shell/update_rules.h"

#include <array>
#include <memory>
#include <utility>

namespace {

constexpr std::array<CommandId, 6> kStateCommands = {
    ID_STOP, ID_START, ID_SCRAPE_WINDOW, ID_ZOOM_IN, ID_ZOOM_OUT, ID_SHOW_REGIONS,
};

template <class Commands>
void AddRules(CommandMap& map, const Commands& ids, std::function<ViewUiState()> state) {
    // One shared copy of the state function serves every handler instead of one copy per id.
    auto shared = std::make_shared<std::function<ViewUiState()>>(std::move(state));
    for (CommandId id : ids)
        map.OnUpdate(id, [id, shared](CommandUiState& ui) { ApplyViewUpdateRule(id, (*shared)(), ui); });
}

} // namespace

bool ApplyViewUpdateRule(CommandId id, const ViewUiState& view, CommandUiState& state) {
    switch (id) {
    case ID_STOP:
        // Stop and Start take opposite checks, so exactly one of them is checked.
        state.SetCheck(!view.attached);
        return true;
    case ID_START:
        state.SetCheck(view.attached);
        return true;
    case ID_SCRAPE_WINDOW:
        state.Enable(view.targetIsWindow);
        return true;
    case ID_ZOOM_IN:
        // At zoom 16 zoom-in is disabled; at 8 it is enabled.
        state.Enable(view.zoom < kMaxZoom);
        return true;
    case ID_ZOOM_OUT:
        state.Enable(view.zoom > kMinZoom);
        return true;
    case ID_SHOW_REGIONS:
        state.SetCheck(view.showRegions);
        return true;
    default:
        // Other ids are left untouched for other rules to handle.
        return false;
    }
}

void AddViewUpdateRules(CommandMap& map, std::function<ViewUiState()> state) {
    AddRules(map, kStateCommands, std::move(state));
}

void AddViewUpdateRules(CommandMap& map, std::initializer_list<CommandId> ids,
                        std::function<ViewUiState()> state) {
    AddRules(map, ids, std::move(state));
}
