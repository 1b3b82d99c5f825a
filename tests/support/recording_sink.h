// Records what a component sends ('s') and posts ('p') to the main window, in order.
#pragma once

#include "editing/command_sender.h"

#include <utility>
#include <vector>

struct RecordingSink : CommandSender {
    std::vector<std::pair<char, CommandId>> calls;
    void SendCommand(CommandId id) override { calls.push_back({'s', id}); }
    void PostCommand(CommandId id) override { calls.push_back({'p', id}); }
};
