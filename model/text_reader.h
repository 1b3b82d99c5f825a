// The line splitter and the record parsers of the table-map reader (TableMap::LoadText, LoadFile).
// Every parser takes the text after the "$" of a record line; its record should start all zero, and a field
// that cannot be read leaves that field and every later one as it was. Words longer than their field are
// cut, and the fields after them are still read in their places.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/font_table.h"
#include "model/hash_value_table.h"
#include "model/image_table.h"
#include "model/point_list.h"
#include "model/region_table.h"
#include "model/size_table.h"
#include "model/symbol_table.h"

// A text being split into lines in place. The text ends at its first zero byte; its byte length - 1 is
// always taken as an end (a line that reaches it ends there, and that byte becomes 0), so the text never
// runs beyond its length and no byte after its end is ever read.
struct TextCursor {
    char* text = nullptr;
    std::int32_t length = 0;
    std::int32_t position = -1; // the byte that ended the last line; -1 before the first line
    bool ended = false;         // the end of the text has been reached
    unsigned char lineEnd = 0;  // the value that byte had before it became 0
};

// The next line: bytes below 0x20 other than tab are skipped, then the line runs over tabs and bytes of
// 0x20 and above; the byte that ends it becomes 0. Null when the text has no further line.
char* NextTextLine(TextCursor& cursor);

// The start of a record line: a kind letter, an optional group digit, then "$".
struct RecordPrefix {
    char kind = 0;
    int group = 0;
    std::size_t fieldsAt = 0; // where the text after the "$" starts
};
// False when the line does not start as a record line.
bool ReadRecordPrefix(std::string_view line, RecordPrefix& prefix);

// True when some byte of the text is above the blank: it holds more than white space and control bytes.
bool HasTextIn(std::string_view text);

// True when the line is one the reader takes as a table map's own: the version line ".zvdb" and a digit, or
// a record line. Image rows follow an image record line, so a text without such a line has none.
bool IsTableMapLine(std::string_view line);
// True when some line of the text, split as NextTextLine splits it, is a table-map line.
bool HasTableMapLine(std::string_view text);

// What a record line held that its record could not take, as its parser found it.
struct LineFit {
    bool refused = false;    // the line is no record of its kind (glyph lines only)
    bool nameCut = false;    // a name longer than its field
    bool codeCut = false;    // a transform code longer than its field
    bool textCut = false;    // a symbol text longer than its field
    bool controlCut = false; // a symbol text ended by a control byte with more text after it on the line
    bool textLeft = false;   // more than white space after the last field the record takes
    bool numberCut = false;  // a number beyond its field, saturated
    bool notANumber = false; // a glyph column that is no hexadecimal number (glyph lines only)
};

LineFit ParseSizeRecord(SizeRecord& record, const char* text);           // name, width, height
LineFit ParseSymbolRecord(SymbolRecord& record, const char* text);       // name, then the rest of the line
LineFit ParseRegionRecord(RegionRecord& record, const char* text);       // flags optional; no code: N
LineFit ParseGlyphRecord(GlyphRecord& glyph, const char* text);          // at most 30 columns
LineFit ParsePointRecord(PointRecord& point, const char* text);          // x, y
LineFit ParseHashValueRecord(HashValueRecord& record, const char* text); // name, value

// The fields of an image line: the name (cut to 31 characters), width and height, and for format version 0
// where its pixel text starts.
struct ImageLine {
    char name[kNameWidth] = {};
    std::int32_t width = 0;
    std::int32_t height = 0;
    const char* pixels = nullptr; // version 0 only: the text after the height
};
// The image line of format version 1 and later: name, width, height; the rows follow on lines of their own.
LineFit ParseImageHeader(ImageLine& image, const char* text);
// The image line of format version 0: name, width and height, then every pixel byte as hexadecimal pairs
// (which the caller reads, so the fit says nothing of text left after them).
LineFit ParseImageOneLine(ImageLine& image, const char* text);
// Row `row` of an image of that size from a row line: hexadecimal pairs from the start of the text, while
// both characters are digits, at most 4 * width of them, into the row's bytes in memory order. Bytes for
// which no pair came keep their value. Nothing for a null text, a row outside the image or an unsound size.
// Returns the number of pairs read.
std::int64_t ParseImageRow(std::uint32_t* pixels, std::int32_t width, std::int32_t height, const char* text,
                           int row);

// An image that fits its record: width and height not negative, each at most 8192, and width * height at
// most 8192. The writer leaves out any other image and the reader refuses it.
bool ImageSizeAccepted(std::int64_t width, std::int64_t height);
