// Tools > Regions and the two renames, wired into the view's command map; what they do is decided in
// editing/ (BulkRegionCommands, RenameCommands), which tell the editor host what they changed.
#pragma once

#include "shell/command_router.h"

class BulkRegionCommands;
class RenameCommands;

// The eleven bulk commands.
void RegisterBulkRegionCommands(CommandMap& commands, BulkRegionCommands& bulk);

// Region and image renames.
void RegisterRenameCommands(CommandMap& commands, RenameCommands& renames);
