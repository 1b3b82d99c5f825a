/*
 * Sorts reference images into chips and cards by their names, hashes them with HashImage over a
 * group's sample points, and counts or stores the results. ImagesPassing collects pointers to the
 * passing images in slot order, and the collision counters, the rebuild and the post search all
 * work from such a list. CountEqualPairs finds collisions by sorting the hashes and measuring runs
 * of equal values, instead of comparing every pair.
 */
#include "editing/wizard_hash.h"

#include "engine/pixel_hash.h"
#include "model/table_map.h"
#include "model/text_helpers.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

std::vector<const ImageRecord*> ImagesPassing(const ImageTable& images, ImageNameTest test) {
    std::vector<const ImageRecord*> passing;
    // Slot 0 is never visited, in keeping with Find's use of 0 for a name the table does not hold.
    for (int slot = 1; slot < kImageSlots; ++slot)
        if (images.IsUsed(slot) && test(images.Slot(slot).name)) passing.push_back(&images.Slot(slot));
    return passing;
}

int CountEqualPairs(const std::vector<const ImageRecord*>& images, const PointList& points,
                    const char* kind) {
    std::vector<std::uint32_t> values;
    values.reserve(images.size());
    for (const ImageRecord* image : images)
        values.push_back(HashImage(*image, points, kind));
    std::sort(values.begin(), values.end());
    int pairs = 0;
    for (std::size_t first = 0; first < values.size();) {
        std::size_t end = first + 1;
        while (end < values.size() && values[end] == values[first])
            ++end;
        const int run = static_cast<int>(end - first);
        // A run of n equal hashes makes n(n-1)/2 pairs: hashes 5, 5, 5, 9 give 3 pairs from the
        // run of three and none from the 9.
        pairs += run * (run - 1) / 2;
        first = end;
    }
    return pairs;
}

} // namespace

bool IsChipImageName(const char* name) {
    return name != nullptr && name[0] == '$';
}

bool IsCardImageName(const char* name) {
    // name[1] can be read because a non-zero first byte means the terminator is at index 1 at the
    // earliest.
    return name != nullptr && name[0] != 0 && IsRankChar(name[0]) && IsSuitChar(name[1]);
}

int CountCardImages(const ImageTable& images) {
    int count = 0;
    // 13 ranks by 4 suits make 52 exact names, and each counts once when Find returns a slot other
    // than 0.
    for (const char rank : std::string_view("23456789TJQKA"))
        for (const char suit : std::string_view("cdhs")) {
            const char name[3] = {rank, suit, 0};
            count += images.Find(name) != 0;
        }
    return count;
}

int CountCollisions(const ImageTable& images, const PointList& points, const char* kind, ImageNameTest test) {
    return CountEqualPairs(ImagesPassing(images, test), points, kind);
}

int CountChipCollisions(const ImageTable& images, const PointList& points, const char* kind) {
    return CountCollisions(images, points, kind, IsChipImageName);
}

int CountCardCollisions(const ImageTable& images, const PointList& points, const char* kind) {
    return CountCollisions(images, points, kind, IsCardImageName);
}

int RebuildHashTable(HashValueTable& table, const PointList& points, const ImageTable& images,
                     const char* kind, ImageNameTest test) {
    const std::vector<const ImageRecord*> passing = ImagesPassing(images, test);
    // This is checked before Clear, so a table whose images are absent keeps its values.
    if (passing.empty()) return 0;
    table.Clear();
    for (const ImageRecord* image : passing) {
        HashValueRecord record{};
        SafeStrCopy(record.name, image->name, kNameWidth);
        record.value = HashImage(*image, points, kind);
        table.Add(record);
    }
    table.Sort();
    return static_cast<int>(passing.size());
}

std::vector<HashPost> FindCardHashPosts(const ImageTable& images, const char* kind) {
    std::vector<HashPost> hits;
    const int pattern = images.Find("As");
    if (pattern == 0) return hits;
    const std::int32_t width = images.Slot(pattern).width;
    const std::int32_t height = images.Slot(pattern).height;
    // The card list is gathered once, and each trial column hashes all of it again.
    const std::vector<const ImageRecord*> cards = ImagesPassing(images, IsCardImageName);
    PointList column;
    // The largest step that works has the fewest points.
    for (std::int32_t step = height - 1; step >= 1; --step) {
        bool found = false;
        for (std::int32_t post = 0; post < width; ++post) {
            column.FillColumn(post, 0, step, height);
            if (CountEqualPairs(cards, column, kind) != 0) continue;
            found = true;
            // Every collision-free post sets found, even past the cap, so the step is settled even
            // though later posts are not kept.
            if (hits.size() < kMaxHashPosts) hits.push_back({post, step});
        }
        if (found) break;
    }
    return hits;
}

int BuildCardHash(TableMap& map, int group, int post, int step, const char* kind) {
    const int pattern = map.images.Find("As");
    if (pattern == 0 || group < 0 || group >= kGroups) return 0;
    // The point list is replaced before the rebuild, so when there are no card images the points
    // still change, the value table stays as it was, and 0 is returned.
    map.points[group].FillColumn(post, 0, step, map.images.Slot(pattern).height);
    return RebuildHashTable(map.hashes[group], map.points[group], map.images, kind, IsCardImageName);
}

std::string SetRegionsToHashTable(RegionTable& regions, const char* pattern, int group) {
    // Group 2 gives the code "H2" and a report such as "7 Pot regions set to transform H2".
    const std::string code = "H" + std::to_string(group);
    const int count = regions.SetRegionsTransform(pattern, code.c_str());
    return std::to_string(count) + " " + pattern + " regions set to transform " + code;
}
