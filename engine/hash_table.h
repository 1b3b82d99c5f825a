// Filling a hash group's value table from reference images: each image's hash becomes an entry under the
// image's name. A value already present is refused, so each value belongs to the first image that gave it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/hash_value_table.h"
#include "model/image_table.h"
#include "model/point_list.h"

struct TableMap;

// Clears the table, adds the hash of every used image in slot order (over the points, all pixels when the
// list is empty, with the kind HashKindFromName gives for kindName), then sorts the table by value.
// Returns the number of images hashed, refused ones included, so that the count less the table's Count is
// the number of images dropped for a value another image already gave.
int BuildHashTable(HashValueTable& table, const PointList& points, const ImageTable& images,
                   const char* kindName);

// The default hash of an image: gas32 over all its pixels, what an H0 region reads without an h0type.
std::uint32_t DefaultHash(const ImageRecord& image);

// An image whose default hash another image had already given; both names are table-map bytes.
struct HashCollision {
    std::string name;    // the image that was refused
    std::string earlier; // the entry that holds the value
    bool operator==(const HashCollision&) const = default;
};

// Replaces group 0 with the default hash of every used image, in slot order: group 0's points are cleared
// (so every pixel counts) and its table is rebuilt and sorted. Returns the refused images in slot order.
std::vector<HashCollision> BuildDefaultHash(TableMap& map);
