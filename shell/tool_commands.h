// Tools > Images, Frame Save and Count Alpha, wired into the view's command map; what they do is decided in
// editing/ (ImageTools, HashCommands).
#pragma once

#include "shell/command_router.h"

#include <functional>

class HashCommands;
class ImageTools;

// `imagesAdded` runs after an import that added images (the image editor refills its list).
void RegisterImageTools(CommandMap& commands, ImageTools& tools, std::function<void()> imagesAdded);

// `pointsChanged` runs after the default hash cleared group 0's points (the point editor reloads them).
void RegisterHashCommands(CommandMap& commands, HashCommands& hashes, std::function<void()> pointsChanged);
