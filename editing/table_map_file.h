// Table-map files for the editor. Reading: the whole file first, the table map only after, and the truth
// about what the file held that the tables' fixed capacities could not. Writing: the whole text, then the
// file replaced whole or not at all.
#pragma once

#include "model/table_map.h"

#include <cstdint>
#include <string>
#include <vector>

// What ReadTableMapFile found.
struct TableMapFileRead {
    std::string error;         // why the file could not be read; empty when it was
    bool notATableMap = false; // read, but a non-empty file in which no line is a table map's
    LoadLosses losses;         // what the file held and the tables could not
};

// Reads the whole file (a regular file of at most kTableMapFileLimit bytes) into `buffer`, whose storage
// serves again for the next file. Only when it is a table map, or empty, is `map` cleared and loaded (its
// images' pixels only when asked); true then. Otherwise `map` is as it was and `read` says why.
bool ReadTableMapFile(const std::string& path, TableMap& map, TableMapFileRead& read, std::string& buffer,
                      ImagePixels pixels = ImagePixels::kRead);

// Whether a written table map holds its images: an export leaves them out.
enum class ImagesInFile { kWrite, kOmit };

// Writes the table map as text into `buffer` (its storage serves again) and replaces the file with it whole
// (through a symbolic link, the file it names), at `bitsPerPixel` in the header. The images are left out
// when asked, for this write only. The writer sorts the region table. False, with the reason in `error`
// and the previous file as it was, when the file could not be written.
bool WriteTableMapFile(const std::string& path, TableMap& map, int bitsPerPixel, ImagesInFile images,
                       std::string& buffer, std::string& error);

// One line per table that could not take all its records, per kind of field or line cut short or dropped,
// and one for text after a zero byte, e.g. "regions: 99745 past the 255 the table holds", "names: 2 cut to
// the 31 bytes a name holds". None when nothing was lost.
std::vector<std::string> LossLines(const LoadLosses& losses);

// "images: 2 as stored (the pixel mask ffffff cleared bits of their pixels)"
std::string PixelMaskLine(int images, std::uint32_t mask);

// What Open tells of a file: the lines of LossLines and, when the pixel mask changed stored images, the
// mask's line; and the message that shows them under a heading that says what the file held. Both empty
// when the table map keeps the file as it is.
struct OpenReport {
    std::vector<std::string> lines;
    std::string message;
};
OpenReport OpenLossReport(const std::string& path, const LoadLosses& losses, int maskedImages,
                          std::uint32_t mask);
