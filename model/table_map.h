// One whole table map: every record table side by side in one plain aggregate, plus the flag that makes the
// writer leave the images out. It holds no pointers and allocates nothing, so it is copied by copying its
// bytes. It is about 9 MB: instances live in static storage or on the heap, never on the stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "model/font_table.h"
#include "model/hash_value_table.h"
#include "model/image_table.h"
#include "model/point_list.h"
#include "model/region_table.h"
#include "model/size_table.h"
#include "model/symbol_table.h"

inline constexpr int kGroups = 4; // font, hash and point groups, used by transforms T0-T3 and H0-H3

// What the writer puts in the lines that change from one writing to the next. A null field means the real
// value (the local time now, the build date of the program); tests inject fixed texts to compare whole texts.
struct TextStamp {
    const char* timeStamp = nullptr; // as FormatTimeStamp gives it, e.g. "2010-05-16 22:12:14"
    const char* buildDate = nullptr; // as BuildDateText gives it, e.g. "2010 May 16 22:12:14"
};

// What a text held that the tables could not: the records that found no free slot, per table; the fields
// cut to their widths; the lines not taken whole; the images short of pixels or too large; the text after a
// zero byte, where the reader stops; rows after an image's last row; record lines after blanks; and every
// other line that begins with a letter (a record, as the written files say) that the reader drops or alters.
// A record repeated identically is no loss, nor is a point present already; a record whose name (hash values:
// value, glyphs: columns) is present already with other content is one, as the first one is kept.
struct LoadLosses {
    std::int64_t regions = 0;
    std::int64_t glyphs[kGroups] = {};
    std::int64_t hashes[kGroups] = {};
    std::int64_t points[kGroups] = {};
    std::int64_t symbols = 0;
    std::int64_t sizes = 0;
    std::int64_t images = 0;
    std::int64_t longNames = 0;      // names longer than a name's field, cut to it
    std::int64_t longCodes = 0;      // transform codes longer than their field, cut to it
    std::int64_t longTexts = 0;      // symbol texts longer than their field, cut to it
    std::int64_t cutLines = 0;       // record lines cut at a control byte that ends no line, text after it
    std::int64_t longLines = 0;      // record lines and image rows with text after what the record takes
    std::int64_t shortImages = 0;    // images given fewer pixels than their size (the rest are 0)
    std::int64_t oversizeImages = 0; // images of a size no image can have, left out with their rows
    std::int64_t zeroByteAt = -1;    // offset of the zero byte that cut off further text; -1 none

    std::int64_t foreignGroups = 0;   // glyph, point and hash records of a group past the last
    std::int64_t foreignKinds = 0;    // records of a kind letter no table takes
    std::int64_t noRecordLines = 0;   // other lines that begin with a letter
    std::int64_t indentedRecords = 0; // record lines after blanks or tabs: a record begins at a line's start
    std::int64_t strayRows = 0;       // rows after the last row an image takes (lines led by a hex digit)
    std::int64_t namelessRecords = 0; // records without a name (glyphs: see refusedGlyphs)
    std::int64_t repeatedRegions = 0; // of a name read before, with other content
    std::int64_t repeatedSymbols = 0;
    std::int64_t repeatedSizes = 0;
    std::int64_t repeatedImages = 0;
    std::int64_t repeatedHashes[kGroups] = {}; // of a value read before under another name
    std::int64_t repeatedGlyphs[kGroups] = {}; // with the columns of another character's glyph
    std::int64_t refusedGlyphs = 0;     // glyph lines that give no glyph: no character and blank, or no ink
    std::int64_t notANumberColumns = 0; // glyph lines with a column that is no hexadecimal number
    std::int64_t gappedGlyphs = 0;      // glyphs with an empty column between columns of ink
    std::int64_t bigNumbers = 0;        // record lines with a number beyond its field, saturated

    // Some table found no free slot for a record: the text holds more than a table map can hold.
    bool AnyTableFull() const;
    // Any other loss: a line dropped, cut or altered, or text after a zero byte.
    bool AnyLineNotTaken() const;
    bool Any() const { return AnyTableFull() || AnyLineNotTaken(); }
};

// What a load reads of the images: all of them, or their names and sizes without their pixels, for a table
// map that is only written without its images (the pixels then stay 0).
enum class ImagePixels { kRead, kSkip };

// The reader's state across the lines of one load.
struct ParseState {
    std::int32_t version = 0;    // from the version line; 0 until one is seen
    std::int32_t openImage = 0;  // slot of the image whose rows are being read; 0 = none
    std::int32_t nextRow = 0;    // index of the next row of the open image
    bool openImageShort = false; // the open image has been counted as short of pixels
    bool begun = false;          // a line has been read: a byte-order mark is passed over before the first
    // The rows of an image line that stored no image, passed over; where the image repeats one of its name
    // and size, they are compared with that one's rows.
    std::int32_t passedRows = 0; // rows left to pass over
    std::int32_t repeatOf = 0;   // slot of the image they are compared with; 0 = none
    std::int32_t repeatRow = 0;  // index of the next row compared
    bool repeatDiffers = false;  // a row compared so far differs
    // The rows of an image are over: a line led by a hexadecimal digit is one more row, that none takes.
    bool afterRows = false;
    // The count the last line went to when it was told as a line that is no record; null otherwise.
    std::int64_t LoadLosses::*lineToldAs = nullptr;
    LoadLosses losses; // what the lines so far held that the tables did not take as it was
    ImagePixels pixels = ImagePixels::kRead;
};

// The most bytes of a table-map file that are read: three times the largest table map the tables can hold
// (every table full, every field at its widest, the images one pixel wide and 8192 rows high: 22.2 MB).
inline constexpr std::size_t kTableMapFileLimit = std::size_t{64} << 20;

// WriteText into a fixed buffer gives this instead of a length when the text did not fit whole.
inline constexpr std::int32_t kTextIncomplete = -1;

struct TableMap {
    RegionTable regions;
    FontTable fonts[kGroups];
    HashValueTable hashes[kGroups];
    PointList points[kGroups];
    SymbolTable symbols;
    SizeTable sizes;
    ImageTable images;
    std::uint32_t omitImages = 0; // not 0: the writer leaves the images section out

    // An empty table map, wherever it lives. In static storage it costs nothing at run time: every table
    // starts as zero bytes, which the compiler can lay out without running any code.
    constexpr TableMap() = default;

    // Empties every table. namesOnly is passed to the image table (every caller passes 0). The omit-images
    // flag, the font groups' sorted flags and tolerances and the image table's sorted flag are kept.
    // Returns 0.
    int Clear(int namesOnly = 0);

    int SortFonts();  // every font group by width; returns 0
    int SortHashes(); // every hash group by value; returns 0
    // Symbols and regions by name, glyphs by width, hash values by value. Sizes, images and points keep
    // their order. Returns 0.
    int SortAll();

    void SetOmitImages(std::uint32_t flag) { omitImages = flag; }
    std::uint32_t OmitImages() const { return omitImages; }

    // The whole text into a caller's buffer of `capacity` bytes; no terminating zero is written and the
    // last byte of the capacity never is. Returns the length of the text, or kTextIncomplete when a piece
    // did not fit: the writing stops there and the buffer holds no usable text. Sorts the region table.
    // bitsPerPixel 0 leaves its comment line out.
    [[nodiscard]] std::int32_t WriteText(char* buffer, std::int32_t capacity, int bitsPerPixel,
                                         const TextStamp& stamp = {});
    // The whole text, of any size, appended to `text`. Sorts the region table.
    void WriteText(std::string& text, int bitsPerPixel, const TextStamp& stamp = {});

    // Read a text into this table map, which is not cleared first: a record whose name (hash values: whose
    // value) is present already is dropped. A line that starts as a record line ends the rows of an image,
    // and a UTF-8 byte-order mark before the first line is passed over. Both end with SortAll.
    // LoadFile: -1 for a null path, -2 when it is no regular file or cannot be opened, else 0.
    int LoadFile(const char* path);
    // LoadText: -1 for a null text or a length below 1, else 0. The text is changed in place: its byte
    // length - 1 becomes 0 and every line end becomes 0. What the tables could not hold goes to `losses`
    // when given.
    int LoadText(char* text, std::int32_t length, LoadLosses* losses = nullptr,
                 ImagePixels pixels = ImagePixels::kRead);

    // One line of a text (no line end needed; a trailing line end is white space). Returns 1 when the line
    // was taken as an image row or as a record line of any kind letter, else 0 (a comment).
    int ParseLine(const char* line, ParseState& state);
};
static_assert(std::is_trivially_copyable_v<TableMap>);
static_assert(std::is_trivially_destructible_v<TableMap>);

struct FreeTableMap {
    void operator()(TableMap* map) const;
};
using TableMapPtr = std::unique_ptr<TableMap, FreeTableMap>;

// An empty table map on the heap that costs nothing to build: the memory comes zeroed from the system and
// is touched only where the table map is used, and a table map of zero bytes is an empty one. Throws
// std::bad_alloc when there is no memory.
TableMapPtr NewTableMap();
