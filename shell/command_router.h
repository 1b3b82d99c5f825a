// Routing of commands to their handlers: the view first, then the document, the main frame and the
// application; the first of them that has a handler runs it. Enabled and checked states come from the same
// route: the first update rule found decides, and a command that no rule enables is enabled exactly while
// some target has a handler for it.
#pragma once

#include "shell/command_ids.h"

#include <array>
#include <functional>
#include <map>
#include <optional>

// What an update rule decides; a half it leaves unset takes its default.
struct CommandUiState {
    std::optional<bool> enabled;
    std::optional<bool> checked;

    void Enable(bool on) { enabled = on; }
    void SetCheck(bool on) { checked = on; }
};

// The resolved state of one command, as the menus and the toolbar show it.
struct CommandState {
    bool enabled = false;
    bool checked = false;
};

// One target's handlers and update rules.
class CommandMap {
public:
    using Handler = std::function<void()>;
    using UpdateRule = std::function<void(CommandUiState&)>;

    void On(CommandId id, Handler handler) { handlers_[id] = std::move(handler); }
    void OnUpdate(CommandId id, UpdateRule rule) { rules_[id] = std::move(rule); }

    bool HasHandler(CommandId id) const { return handlers_.count(id) != 0; }
    bool HasUpdateRule(CommandId id) const { return rules_.count(id) != 0; }
    // Runs the handler; false when there is none.
    bool Run(CommandId id) const;
    // Applies the rule; false when there is none.
    bool Update(CommandId id, CommandUiState& state) const;

private:
    std::map<CommandId, Handler> handlers_;
    std::map<CommandId, UpdateRule> rules_;
};

class CommandRouter {
public:
    enum Slot { kView, kDocument, kFrame, kApplication, kSlotCount };

    // Null removes the target of that slot.
    void SetTarget(Slot slot, const CommandMap* map) { targets_[slot] = map; }

    // Runs the first handler on the route; false when no target handles the command.
    bool Execute(CommandId id) const;
    bool HasHandler(CommandId id) const;
    CommandState Query(CommandId id) const;

private:
    std::array<const CommandMap*, kSlotCount> targets_{};
};
