#include "model/image_table.h"

#include <cstring>

bool ImageRecord::HasValidSize() const {
    const std::int64_t count = static_cast<std::int64_t>(width) * height;
    return count >= 0 && count <= kImageMaxPixels;
}

std::int32_t ImageRecord::PixelCount() const {
    return HasValidSize() ? width * height : 0;
}

int ImageTable::Clear(int namesOnly) {
    if (namesOnly == 0) {
        Core::Clear();
    } else {
        for (ImageRecord& record : slots_)
            record.name[0] = 0;
    }
    return 0;
}

int ImageTable::Rename(int slot, const char* newName) {
    if (Core::Rename(slot, newName) == 0) return 0;
    imageSorted_ = 0;
    return 1;
}

int ImageTable::FindIdentical(const ImageRecord& image) const {
    if (!image.HasValidSize()) return 0;
    const std::int32_t count = image.PixelCount();
    const std::size_t bytes = static_cast<std::size_t>(count) * sizeof image.pixels[0];
    const std::uint32_t first = count > 0 ? image.pixels[0] : 0;
    for (int i = 1; i < kTableSlots; ++i) {
        const ImageRecord& slot = slots_[i];
        if (slot.width != image.width || slot.height != image.height) continue;
        // Images of one size rarely share their first word, so most candidates end here without a call.
        if (count > 0 && slot.pixels[0] != first) continue;
        if (std::memcmp(slot.pixels, image.pixels, bytes) == 0) return i;
    }
    return 0;
}

int ImageTable::CompareNames(const ImageRecord& a, const ImageRecord& b, int direction) {
    if (a.name[0] == 0) return b.name[0] != 0 ? 1 : 0;
    if (b.name[0] == 0) return -1;
    const int order = CompareNameBytes(a.name, b.name);
    const int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
    return direction < 0 ? -sign : sign;
}

int ImageTable::Sort(int direction) {
    SortSlots(slots_, [direction](const ImageRecord& a, const ImageRecord& b) {
        return CompareNames(a, b, direction) < 0;
    });
    imageSorted_ = 1;
    return 0;
}

void ImageTable::AndAllPixels(std::uint32_t mask) {
    for (int i = 1; i < kTableSlots; ++i) {
        ImageRecord& record = slots_[i];
        if (record.name[0] == 0) continue;
        const std::int32_t count = record.PixelCount();
        for (std::int32_t k = 0; k < count; ++k)
            record.pixels[k] &= mask;
    }
}
