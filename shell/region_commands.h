// Tools > Regions and the two renames, wired into the view's command map; what they do is decided in
// editing/ (BulkRegionCommands, RenameCommands).
#pragma once

#include "shell/command_router.h"

class BulkRegionCommands;
class CDataRect;
class RegionSelection;
class RenameCommands;

// The eleven bulk commands; they reset the editors and repaint through the editor host themselves.
void RegisterBulkRegionCommands(CommandMap& commands, BulkRegionCommands& bulk);

// Region and image renames. After a region rename the region editor's list is reloaded and renamed regions
// stay selected under their new names.
void RegisterRenameCommands(CommandMap& commands, RenameCommands& renames, CDataRect& regionEditor,
                            RegionSelection& selection);
