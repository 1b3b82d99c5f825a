#include "shell/tool_commands.h"

#include "editing/hash_commands.h"
#include "editing/image_tools.h"

#include <utility>

void RegisterImageTools(CommandMap& commands, ImageTools& tools, std::function<void()> imagesAdded) {
    commands.On(ID_IMAGES_IMPORT, [&tools, imagesAdded = std::move(imagesAdded)] {
        if (tools.OnImagesImport() > 0 && imagesAdded) imagesAdded();
    });
    commands.On(ID_FRAME_SAVE, [&tools] { tools.OnFrameSave(); });
    commands.On(ID_COUNT_ALPHA, [&tools] { tools.OnCountAlpha(); });
}

void RegisterHashCommands(CommandMap& commands, HashCommands& hashes, std::function<void()> pointsChanged) {
    commands.On(ID_CALCULATE_DEFAULT_HASH, [&hashes, pointsChanged = std::move(pointsChanged)] {
        hashes.OnCalculateDefaultHash();
        if (pointsChanged) pointsChanged();
    });
    commands.On(ID_CALCULATE_HASH_N, [&hashes] { hashes.OnCalculateHashN(); });
}
