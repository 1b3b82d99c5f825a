/*
 * Binds command ids to the bulk region and rename handlers by registering one lambda per id in the
 * command map. The lambdas hold the handler objects by reference, so those objects must live as
 * long as the map may run them.
 */
#include "shell/region_commands.h"

#include "editing/bulk_region_commands.h"
#include "editing/rename_commands.h"

void RegisterBulkRegionCommands(CommandMap& commands, BulkRegionCommands& bulk) {
    // Each id is paired with a member-function pointer. The bool each handler returns is discarded
    // by the lambda.
    const std::pair<CommandId, bool (BulkRegionCommands::*)()> handlers[] = {
        {ID_REGIONS_CLEAR_FLAGS, &BulkRegionCommands::OnRegionsClearFlags},
        {ID_REGIONS_MOVE, &BulkRegionCommands::OnRegionsMove},
        {ID_REGIONS_RESIZE, &BulkRegionCommands::OnRegionsResize},
        {ID_REGIONS_SET_TRANSFORM, &BulkRegionCommands::OnRegionsSetTransform},
        {ID_REGIONS_LOCK_SIZES, &BulkRegionCommands::OnRegionsLockSizes},
        {ID_REGIONS_UNLOCK_SIZES, &BulkRegionCommands::OnRegionsUnLockSizes},
        {ID_REGIONS_CAUTION, &BulkRegionCommands::OnRegionsCaution},
        {ID_REGIONS_UNCAUTION, &BulkRegionCommands::OnRegionsUnCaution},
        {ID_REGIONS_SET_COLOR, &BulkRegionCommands::OnRegionsSetColor},
        {ID_REGIONS_SET_RADIUS, &BulkRegionCommands::OnRegionsSetRadius},
        {ID_REGIONS_DUPLICATE, &BulkRegionCommands::OnRegionsDuplicate},
    };
    // Each lambda copies its member pointer and keeps bulk by reference.
    for (const auto& [id, handler] : handlers)
        commands.On(id, [&bulk, handler] { (bulk.*handler)(); });
}

void RegisterRenameCommands(CommandMap& commands, RenameCommands& renames) {
    commands.On(ID_REGIONS_RENAME, [&renames] { renames.OnRegionsRename(); });
    commands.On(ID_IMAGES_RENAME, [&renames] { renames.OnImagesRename(); });
}
