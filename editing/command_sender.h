// Where editors and command groups send the editor's commands: sending runs a command at once, posting runs
// it after the current event has been handled.
#pragma once

#include "editing/command_ids.h"

class CommandSender {
public:
    virtual ~CommandSender() = default;
    virtual void SendCommand(CommandId id) = 0;
    virtual void PostCommand(CommandId id) = 0;
};
