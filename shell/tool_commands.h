// Tools > Images, Frame Save and Count Alpha, wired into the view's command map; what they do is decided in
// editing/ (ImageTools, HashCommands), which tell the editor host what they changed.
#pragma once

#include "shell/command_router.h"

class HashCommands;
class ImageTools;

void RegisterImageTools(CommandMap& commands, ImageTools& tools);

void RegisterHashCommands(CommandMap& commands, HashCommands& hashes);
