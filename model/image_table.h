// Reference images: small pixel blocks cut from captured frames, matched by exact identity.
#pragma once

#include <cstdint>

constexpr int kImageSlots = 256;      // slot 0 never holds data
constexpr int kImageMaxPixels = 8192; // at most 128 x 64 in the editors

struct ImageRecord {
    char name[32];                         // empty = free slot
    std::uint32_t pixels[kImageMaxPixels]; // rows of `width` words, row 0 on top; pixel (x, y) = width * y + x
    std::int32_t width;
    std::int32_t height;

    // Number of pixel words a walk over this image may visit: width * height when that lies in
    // 0..kImageMaxPixels, otherwise 0, so a corrupt record never leads outside `pixels`.
    std::int32_t PixelCount() const;
    // True when 0 <= width * height <= kImageMaxPixels.
    bool HasValidSize() const;
};

class ImageTable {
public:
    ImageTable();

    // namesOnly 0: zero every record. Otherwise only the first byte of every name is zeroed: every slot
    // becomes free while sizes and pixels stay. The sorted flag is left. Returns 0.
    int Clear(int namesOnly = 0);

    ImageRecord Get(int slot) const;                        // slot 0 for a bad index
    ImageRecord Set(int slot, const ImageRecord& record);   // sorted flag left; bad index stores nothing
    int Remove(int slot);                                   // slot, or 0 for a bad index; sorted flag left
    int IsUsed(int slot) const;
    int Find(const char* name) const;                       // always a scan; the empty name finds a free slot
    int Add(const ImageRecord& record);                     // 0 for an existing name or a full table
    int Rename(int slot, const char* newName);              // 1 when renamed; clears the sorted flag
    ImageRecord* RecordAt(int slot);                        // null outside 1..255
    const ImageRecord* RecordAt(int slot) const;
    ImageRecord& SlotAt(int slot);                          // 0..255, slot 0 for anything else
    const ImageRecord& SlotAt(int slot) const;

    // First slot 1..255, used or free, with the same width, height and pixel words; names are not compared.
    int FindIdentical(const ImageRecord& image) const;

    // Free slots after used ones; used names compared bytewise, times the direction (0 counts as +1).
    static int CompareNames(const ImageRecord& a, const ImageRecord& b, int direction);
    // Always sorts (the flag is not consulted): used images first, names ascending for +1 and 0,
    // descending for -1; free slots keep their relative order. Sets the sorted flag. Returns 0.
    int Sort(int direction);
    bool IsSorted() const { return sorted_ != 0; }

    // Every pixel word of every used image ANDed with the mask.
    void AndAllPixels(std::uint32_t mask);

private:
    ImageRecord slots_[kImageSlots];
    std::uint32_t sorted_;
};
