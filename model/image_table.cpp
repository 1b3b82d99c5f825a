/*
 * Keeps up to 255 named images with their pixel words on top of the named core. pixelExtent_
 * tracks, per slot, how many leading pixel words may be non-zero, so clearing touches only those
 * words. Add, Set, RecordAt and SlotAt may let any pixel be written, so they set the extent to the
 * maximum. PixelsAt raises it to the image's pixel count, while ZeroImage and Remove reset it to
 * 0. Identical-pixel lookups scan only slots below TouchedEnd, and Sort moves the extents along
 * with their records.
 */
#include "model/image_table.h"

#include <cstring>

bool ImageRecord::HasValidSize() const {
    // The product is taken in 64 bits so it cannot overflow: 65536 x 65536 gives 2^32 and is
    // refused.
    const std::int64_t count = static_cast<std::int64_t>(width) * height;
    return count >= 0 && count <= kImageMaxPixels;
}

std::int32_t ImageRecord::PixelCount() const {
    // A valid size is at most 8192, so the 32-bit product is exact here.
    return HasValidSize() ? width * height : 0;
}

int ImageTable::Add(const ImageRecord& record) {
    const int slot = Core::Add(record);
    // The stored record may carry pixels anywhere in its array, so the whole array counts as
    // possibly non-zero.
    if (slot != 0) pixelExtent_[slot] = kImageMaxPixels;
    return slot;
}

ImageRecord ImageTable::Set(int slot, const ImageRecord& record) {
    // IsSlot guards the extent array; a bad index changes no extent.
    if (IsSlot(slot)) pixelExtent_[slot] = kImageMaxPixels;
    return Core::Set(slot, record);
}

int ImageTable::Remove(int slot) {
    const int removed = Core::Remove(slot);
    if (removed != 0) pixelExtent_[slot] = 0;
    return removed;
}

void ImageTable::ZeroImage(int slot) {
    ImageRecord& record = slots_[slot];
    std::memset(record.name, 0, sizeof record.name);
    record.width = 0;
    record.height = 0;
    // Only the leading pixelExtent_ words can be non-zero. A 4 x 3 image with extent 12 clears 48
    // bytes rather than the whole 32 KiB array.
    std::memset(record.pixels, 0, sizeof(record.pixels[0]) * pixelExtent_[slot]);
    pixelExtent_[slot] = 0;
}

void ImageTable::HandOut(int slot) {
    Writable(slot);
    pixelExtent_[slot] = kImageMaxPixels;
}

int ImageTable::Clear(int namesOnly) {
    if (namesOnly == 0) {
        // Slots from TouchedEnd on are all zero already.
        for (int i = 1; i < TouchedEnd(); ++i)
            ZeroImage(i);
        Forget();
    } else {
        // Slots past the touched end have empty names already.
        for (int i = 1; i < TouchedEnd(); ++i)
            slots_[i].name[0] = 0;
        ForgetNames();
    }
    return 0;
}

int ImageTable::AddBlank(const char* name, std::int32_t width, std::int32_t height) {
    if (name == nullptr) return 0;
    char stored[kNameWidth] = {};
    SafeStrCopy(stored, name, kNameWidth);
    KeepIndexExact();
    // The hash of the cut name, which is the name that is stored and indexed.
    const std::uint32_t hash = HashText(stored, kNameWidth);
    // An empty name, or one already present, adds nothing.
    if (stored[0] == 0 || FindHashed(stored, hash) != 0) return 0;
    const int slot = FirstFree();
    if (slot == 0) return 0;
    // What Set of a record holding only the name and the size would leave.
    sorted_ = 0;
    // A free slot may still hold a size and pixels after Clear(1), so it is zeroed before it is
    // reused; the extent is left at 0 for PixelsAt to raise.
    ZeroImage(slot);
    ImageRecord& record = slots_[slot];
    std::memcpy(record.name, stored, kNameWidth);
    record.width = width;
    record.height = height;
    Touch(slot);
    Index(slot, &hash);
    return slot;
}

std::uint32_t* ImageTable::PixelsAt(int slot) {
    if (!IsSlot(slot)) return nullptr;
    ImageRecord& record = slots_[slot];
    const std::int32_t count = record.PixelCount();
    // The extent only grows and never shrinks. For a 10 x 5 image with extent 20 it becomes 50; a
    // count of at most 8192 fits 16 bits.
    if (count > pixelExtent_[slot]) pixelExtent_[slot] = static_cast<std::uint16_t>(count);
    Touch(slot);
    return record.pixels;
}

ImageRecord* ImageTable::RecordAt(int slot) {
    if (!IsSlot(slot)) return nullptr;
    HandOut(slot);
    return &slots_[slot];
}

ImageRecord& ImageTable::SlotAt(int slot) {
    // A bad index returns slot 0 and changes no extent.
    if (!IsSlot(slot)) return slots_[0];
    HandOut(slot);
    return slots_[slot];
}

int ImageTable::Rename(int slot, const char* newName) {
    if (Core::Rename(slot, newName) == 0) return 0;
    // A new name can break the name order, so the image flag is cleared.
    imageSorted_ = 0;
    return 1;
}

namespace {

// Whether `count` words are equal. Words are compared in blocks without a branch per word, and the
// comparison ends at the first block that differs.
bool SameWords(const std::uint32_t* a, const std::uint32_t* b, std::int64_t count) {
    constexpr std::int64_t kBlock = 64;
    for (std::int64_t start = 0; start < count; start += kBlock) {
        // The last block may be short: a count of 100 is checked as words 0 to 63, then 64 to 99.
        const std::int64_t end = count - start < kBlock ? count : start + kBlock;
        std::uint32_t differ = 0;
        for (std::int64_t i = start; i < end; ++i)
            differ |= a[i] ^ b[i];
        if (differ != 0) return false;
    }
    return true;
}

// The first slot 1..255 of that width and height whose pixels `same` accepts. Images of one size rarely
// share their first word, so that is compared first (when there are pixels at all). Slots from `touchedEnd`
// on are all zero: the first of them is a 0 x 0 image with no pixels.
template <class Same>
int FirstIdentical(const ImageRecord* slots, int touchedEnd, std::int32_t width, std::int32_t height,
                   std::int64_t count, std::uint32_t first, Same same) {
    for (int i = 1; i < touchedEnd; ++i) {
        const ImageRecord& slot = slots[i];
        if (slot.width != width || slot.height != height) continue;
        // The first-word test is skipped when there are no pixels, because then first is not read
        // from the image.
        if (count > 0 && slot.pixels[0] != first) continue;
        if (same(slot)) return i;
    }
    // All slots from touchedEnd on are zero, so the first of them matches a 0 x 0 image. When
    // touchedEnd is 256 there is no such slot.
    return width == 0 && height == 0 && touchedEnd < kTableSlots ? touchedEnd : 0;
}

} // namespace

int ImageTable::FindIdentical(const ImageRecord& image) const {
    if (!image.HasValidSize()) return 0;
    const std::int64_t count = image.PixelCount();
    // A pixel is read only when there is at least one.
    const std::uint32_t first = count > 0 ? image.pixels[0] : 0;
    return FirstIdentical(
        slots_, TouchedEnd(), image.width, image.height, count, first,
        [&](const ImageRecord& slot) { return SameWords(slot.pixels, image.pixels, count); });
}

int ImageTable::FindIdenticalRows(std::int32_t width, std::int32_t height, const std::uint32_t* rows,
                                  std::ptrdiff_t rowStep) const {
    if (width < 0 || height < 0) return 0;
    const std::int64_t count = static_cast<std::int64_t>(width) * height;
    // Both sizes are non-negative here, so the product lies between 0 and kImageMaxPixels.
    if (count > kImageMaxPixels) return 0;
    const std::uint32_t first = count > 0 ? rows[0] : 0;
    return FirstIdentical(slots_, TouchedEnd(), width, height, count, first, [&](const ImageRecord& slot) {
        for (std::int32_t y = 0; y < height; ++y)
            if (!SameWords(slot.pixels + static_cast<std::ptrdiff_t>(y) * width, rows + y * rowStep, width))
                return false;
        return true;
    });
}

int ImageTable::CompareNames(const ImageRecord& a, const ImageRecord& b, int direction) {
    if (a.name[0] == 0) return b.name[0] != 0 ? 1 : 0;
    if (b.name[0] == 0) return -1;
    const int order = CompareNameBytes(a.name, b.name);
    const int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
    // The direction flips only the order of used names. Free slots return before it is applied, so
    // they stay last.
    return direction < 0 ? -sign : sign;
}

int ImageTable::Sort(int direction) {
    SortSlots(
        [direction](const ImageRecord& a, const ImageRecord& b) { return CompareNames(a, b, direction) < 0; },
        [this](const SlotOrder<kTableSlots>& order) {
            std::uint16_t extents[kTableSlots];
            // Each new slot s takes the extent of slot order[s - 1]. The copy keeps the old
            // extents readable while pixelExtent_ is overwritten.
            std::memcpy(extents, pixelExtent_, sizeof extents);
            for (int s = 1; s < kTableSlots; ++s)
                pixelExtent_[s] = extents[order[s - 1]];
        });
    imageSorted_ = 1;
    return 0;
}

int ImageTable::AndAllPixels(std::uint32_t mask) {
    // An all-ones mask clears no bit, so the walk is skipped.
    if (mask == 0xFFFFFFFFu) return 0; // changes nothing
    int changed = 0;
    for (int i = 1; i < TouchedEnd(); ++i) {
        ImageRecord& record = slots_[i];
        if (record.name[0] == 0) continue;
        const std::int32_t count = record.PixelCount();
        std::uint32_t cleared = 0; // the bits the mask took from any pixel
        for (std::int32_t k = 0; k < count; ++k) {
            // With mask 0x00FFFFFF and pixel 0xFF102030, cleared gains 0xFF000000.
            cleared |= record.pixels[k] & ~mask;
            record.pixels[k] &= mask;
        }
        // Images are counted, not pixels: an image counts once however many of its words changed.
        changed += cleared != 0;
    }
    return changed;
}
