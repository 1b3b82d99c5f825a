// Pieces of the table-map text that the writer (TableMap::WriteText) puts together.
#pragma once

#include "model/font_table.h"
#include "model/image_table.h"

// The six comment lines at the top of the text, each ending CR LF, bounded by the SafeStrCopy rule.
// buildDate null means the program's own build date (BuildDateText). Returns the output.
char* HeaderText(char* output, int width, const char* buildDate = nullptr);

// The program's build date as year, month, day and time, e.g. "2010 May 16 22:12:14", bounded by the
// SafeStrCopy rule. Returns the output.
char* BuildDateText(char* output, int width);

// The body of a glyph line: the character as one raw byte, then " %x" for each column up to the first zero
// column. Writes at most width bytes, the last of them always 0. Returns the output.
char* FormatGlyph(const GlyphRecord& glyph, char* output, int width);

// The row line of `row` (0 <= row < height): every pixel word of the row as its four bytes in memory order
// (blue, green, red, alpha), two lower-case hexadecimal digits each, then a zero. Null, with nothing written,
// for a null output, a row outside the image, a width below 8 * image width + 1, or an image whose size
// breaks the record's bounds.
char* FormatImageRow(const ImageRecord& image, char* output, int width, int row);

// Longest row line: 8 hexadecimal digits for each of 8192 pixels, and the terminating zero.
inline constexpr int kImageRowTextWidth = 8 * kImageMaxPixels + 1;
