/*
 * Each CommandMap holds one target's handlers and update rules. CommandRouter asks its slot maps
 * in order, skipping empty slots, and the first map holding an entry answers.
 */
#include "shell/command_router.h"

bool CommandMap::Run(CommandId id) const {
    auto found = handlers_.find(id);
    if (found == handlers_.end()) return false;
    // A copy: the handler may replace itself or others while it runs.
    Handler handler = found->second;
    if (handler) handler();
    return true;
}

bool CommandMap::Update(CommandId id, CommandUiState& state) const {
    auto found = rules_.find(id);
    if (found == rules_.end()) return false;
    // A rule stored empty still counts as found and ends the search, leaving the state untouched.
    if (found->second) found->second(state);
    return true;
}

bool CommandRouter::Execute(CommandId id) const {
    for (const CommandMap* target : targets_) {
        if (target != nullptr && target->Run(id)) return true;
    }
    return false;
}

bool CommandRouter::HasHandler(CommandId id) const {
    for (const CommandMap* target : targets_) {
        if (target != nullptr && target->HasHandler(id)) return true;
    }
    return false;
}

CommandState CommandRouter::Query(CommandId id) const {
    CommandUiState rule;
    for (const CommandMap* target : targets_) {
        // The search stops at the first rule even if it leaves enabled unset. Enabled then falls
        // back to whether any slot has a handler, and checked falls back to false.
        if (target != nullptr && target->Update(id, rule)) break;
    }
    CommandState state;
    state.enabled = rule.enabled.has_value() ? *rule.enabled : HasHandler(id);
    state.checked = rule.checked.value_or(false);
    return state;
}
