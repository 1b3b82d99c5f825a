// The view's update rules: which of its commands are checked or enabled, decided from the view's state. The
// editors' show commands take their check marks from the registry of modeless editors.
#pragma once

#include "shell/command_ids.h"
#include "shell/command_router.h"

#include <functional>
#include <initializer_list>

constexpr int kMinZoom = 2;
constexpr int kMaxZoom = 16;

struct ViewUiState {
    bool attached = false;       // a window handle is stored
    bool targetIsWindow = false; // the stored handle is still a window
    int zoom = 8;
    bool showRegions = true;
};

// Applies the view's rule for `id`; false when the view has no rule for that command.
bool ApplyViewUpdateRule(CommandId id, const ViewUiState& view, CommandUiState& state);

// Registers the view's rules in its command map; `state` is asked each time a rule runs.
void AddViewUpdateRules(CommandMap& map, std::function<ViewUiState()> state);
// The same for some of those commands: the view's own and the capture session's each register theirs.
void AddViewUpdateRules(CommandMap& map, std::initializer_list<CommandId> ids,
                        std::function<ViewUiState()> state);
