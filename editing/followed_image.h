// The image and point editors keep a copy of the image they show; after the image table changed, the copy
// is brought up to date by its name, so that neither shows an image the table no longer holds, and a rename
// carries the name along.
#pragma once

#include "editing/editor_host.h"

#include <string>
#include <vector>

class ImageTable;
struct ImageRecord;

// The copy becomes the table's image of the same name, or the empty record once no image has that name. A
// copy without a name stays as it is. True when the copy changed.
bool FollowImageByName(const ImageTable& images, ImageRecord& copy);

// The name (table-map bytes) after the renames, which were done in this order; a name none of them gave up
// stays.
std::string RenamedTo(const std::vector<RenamedName>& renamed, const std::string& name);
