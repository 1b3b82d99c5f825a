/*
 * Registers lambdas that forward five command ids to ImageTools and HashCommands. The lambdas keep
 * both objects by reference, so they must live as long as the map may run them.
 */
#include "shell/tool_commands.h"

#include "editing/hash_commands.h"
#include "editing/image_tools.h"

void RegisterImageTools(CommandMap& commands, ImageTools& tools) {
    commands.On(ID_IMAGES_IMPORT, [&tools] { tools.OnImagesImport(); });
    commands.On(ID_FRAME_SAVE, [&tools] { tools.OnFrameSave(); });
    commands.On(ID_COUNT_ALPHA, [&tools] { tools.OnCountAlpha(); });
}

void RegisterHashCommands(CommandMap& commands, HashCommands& hashes) {
    commands.On(ID_CALCULATE_DEFAULT_HASH, [&hashes] { hashes.OnCalculateDefaultHash(); });
    commands.On(ID_CALCULATE_HASH_N, [&hashes] { hashes.OnCalculateHashN(); });
}
