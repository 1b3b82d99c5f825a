// The wizard's hash groups: chips (group 1) and cards (group 2) told apart by the hash of their reference
// images over a group's sample points. Which images are chips and cards, how many of them a set of points
// confuses, the search for a column of points that confuses none, and refilling a group from the images.
#pragma once

#include <string>
#include <vector>

class HashValueTable;
class ImageTable;
class PointList;
class RegionTable;
struct TableMap;

using ImageNameTest = bool (*)(const char* name);

// A name beginning with '$'.
bool IsChipImageName(const char* name);
// A rank character, then a suit character; the rest of the name is not looked at, and the suit test takes
// the end of the name as a suit, so "A", "as" and "Kd2" are cards too. The empty name is none.
bool IsCardImageName(const char* name);

// How many of the 52 names "2c" .. "As" (exact letters) the table holds.
int CountCardImages(const ImageTable& images);

// The number of pairs of used images passing the test whose hashes over the points are equal: three
// images with one value are three pairs. A null kind is gas32.
int CountCollisions(const ImageTable& images, const PointList& points, const char* kind, ImageNameTest test);
int CountChipCollisions(const ImageTable& images, const PointList& points, const char* kind);
int CountCardCollisions(const ImageTable& images, const PointList& points, const char* kind);

// Refills the table with the hash of every used image passing the test, in slot order, under the image's
// name, then sorts it; returns the number of images hashed, those refused for a value already present
// included. With no such image the table is left as it was and 0 returned: a table map opened from an
// export holds hash values without the images they came from.
int RebuildHashTable(HashValueTable& table, const PointList& points, const ImageTable& images,
                     const char* kind, ImageNameTest test);

// A column of sample points: (post, 0), (post, step), (post, 2 * step), ... above a height limit.
struct HashPost {
    int post = 0;
    int step = 0;
    bool operator==(const HashPost&) const = default;
};

inline constexpr std::size_t kMaxHashPosts = 256;

// The columns below the height of image "As", within its width, under which no two card images hash
// alike: every post, in increasing order, of the largest step that has any; at most kMaxHashPosts of them.
// Empty when there is no "As" or no such column.
std::vector<HashPost> FindCardHashPosts(const ImageTable& images, const char* kind);

// Replaces point list `group` by the column (post, step) below the height of "As" and rebuilds the group's
// value table from the card images. 0 (nothing changed) without "As" or for a group outside 0 to 3, else
// RebuildHashTable's count.
int BuildCardHash(TableMap& map, int group, int post, int step, const char* kind);

// Gives every used region whose name contains the pattern (case-sensitive) the transform "H<group>" and
// returns the report: "<count> <pattern> regions set to transform H<group>".
std::string SetRegionsToHashTable(RegionTable& regions, const char* pattern, int group);
