#include "editing/followed_image.h"

#include "model/image_table.h"

#include <cstring>

bool FollowImageByName(const ImageTable& images, ImageRecord& copy) {
    if (copy.name[0] == 0) return false;
    // The name is terminated within its field (every stored name is).
    const ImageRecord& now = images.Slot(images.Find(copy.name));
    if (std::memcmp(&now, &copy, sizeof copy) == 0) return false;
    copy = now;
    return true;
}

std::string RenamedTo(const std::vector<RenamedName>& renamed, const std::string& name) {
    // Names are unique, so one rename at most gave up this name.
    for (const RenamedName& rename : renamed)
        if (rename.oldName == name) return rename.newName;
    return name;
}
