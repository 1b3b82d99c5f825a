// Reference images: small pixel blocks cut from captured frames, matched by exact identity.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/named_table.h"

inline constexpr int kImageSlots = kTableSlots; // slot 0 never holds data
inline constexpr int kImageMaxPixels = 8192;    // at most 128 x 64 in the editors

struct ImageRecord {
    char name[kNameWidth]; // empty = free slot
    std::uint32_t
        pixels[kImageMaxPixels]; // rows of `width` words, row 0 on top; pixel (x, y) = width * y + x
    std::int32_t width;
    std::int32_t height;

    // True when 0 <= width * height <= kImageMaxPixels.
    bool HasValidSize() const;
    // Number of pixel words a walk over this image may visit: width * height for a valid size, else 0, so
    // a corrupt record never leads outside `pixels`. Every walk over the pixels is bounded by this.
    std::int32_t PixelCount() const;
};

// The slot rule of the named tables, with the image table's own flag: it never makes a lookup bisect, only
// Sort sets it and only Rename clears it. The core's flag is never set here, so its Find always scans and
// its stores leave the image flag alone.
//
// Beside each slot the table keeps how many of its leading pixel words may be other than zero (the words
// after them are zero), so that a clear and a load touch only the pixels that images use.
class ImageTable : private NamedTable<ImageRecord> {
    using Core = NamedTable<ImageRecord>;

public:
    using Core::Count;
    using Core::Find; // always a scan; the empty name finds the first free slot
    using Core::Get;  // slot 0 for a bad index
    using Core::IsSlot;
    using Core::IsUsed;
    using Core::Slot;

    // 0 for an existing name or a full table.
    int Add(const ImageRecord& record);
    // A bad index stores nothing and returns the empty slot 0.
    ImageRecord Set(int slot, const ImageRecord& record);
    // Slot, or 0 for a bad index.
    int Remove(int slot);

    // namesOnly 0: zero every record. Otherwise only the first byte of every name is zeroed: every slot
    // becomes free while sizes and pixels stay. The sorted flag is left either way. Returns 0.
    int Clear(int namesOnly = 0);

    // As Add of an image with that name and size whose pixels are all 0, for a reader that fills the pixels
    // itself (PixelsAt) without building a whole record first. The name is cut to 31 characters.
    int AddBlank(const char* name, std::int32_t width, std::int32_t height);
    // The pixel words of slot 1..255 for filling them in place: only the first width * height may be
    // written. Null for a bad slot.
    std::uint32_t* PixelsAt(int slot);

    // As the region table's: 0 when the slot is free or the name, cut to 31 characters, is empty or present.
    int Rename(int slot, const char* newName);

    ImageRecord* RecordAt(int slot); // null outside 1..255
    const ImageRecord* RecordAt(int slot) const { return IsSlot(slot) ? &slots_[slot] : nullptr; }
    // Slot 0..255 for a slot number that is trusted; anything else gives slot 0, which must not be written.
    ImageRecord& SlotAt(int slot);
    const ImageRecord& SlotAt(int slot) const { return Slot(slot); }

    // First slot 1..255, used or free, with the same width, height and pixel words; names are not compared.
    // 0 when there is none, and for an image whose size is not valid.
    int FindIdentical(const ImageRecord& image) const;
    // The same for pixels that lie in rows elsewhere, such as a region of a frame: the image of that width
    // and height whose row y holds the `width` words at rows + y * rowStep (rowStep may be negative).
    // 0 for a negative width or height and for more than kImageMaxPixels pixels.
    int FindIdenticalRows(std::int32_t width, std::int32_t height, const std::uint32_t* rows,
                          std::ptrdiff_t rowStep) const;

    // Free slots after used ones; used names compared bytewise, times the direction (0 counts as +1).
    static int CompareNames(const ImageRecord& a, const ImageRecord& b, int direction);
    // Always sorts (the flag is not consulted): used images first, names ascending for +1 and 0,
    // descending for -1; equal names and free slots keep their slot order. Sets the sorted flag. Returns 0.
    int Sort(int direction);
    bool IsSorted() const { return imageSorted_ != 0; }

    // Every pixel word of every used image ANDed with the mask. Returns the number of images it changed.
    int AndAllPixels(std::uint32_t mask);

private:
    // Zeroes what slot i may hold: its name, size and leading pixel words.
    void ZeroImage(int slot);
    // From now on anything may be written into slot i.
    void HandOut(int slot);

    std::uint32_t imageSorted_ = 0;
    // Leading pixel words of each slot that may be other than zero; the words after them are zero.
    std::uint16_t pixelExtent_[kTableSlots]{};
};
static_assert(std::is_trivially_copyable_v<ImageTable>);
