// Glyph import from "ocrdb" files: each glyph drawn as a picture of characters, 15 columns by 16 rows, in
// blocks of 18 lines (the character and its code, the 16 rows, a separator), blocks back to back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/font_table.h"

inline constexpr int kOcrdbBlockLines = 18;
inline constexpr int kOcrdbLineWidth = 32; // each line of a block is kept in 32 bytes: at most 31 and a zero
inline constexpr int kOcrdbBlockBytes = 1024;
// The most bytes of an ocrdb file that are read: a full font group takes well under 1 MB of blocks.
inline constexpr std::size_t kOcrdbFileLimit = std::size_t{16} << 20;

// Turns one block (kOcrdbBlockBytes bytes, line i at offset 32 * i, zero after each line) into a glyph:
// the character is the first byte of line 1 and its code the decimal number after it, which must equal the
// byte value or be 0, 63 or missing. In the 16 row lines, positions 0 to 14 are the columns; every byte but
// '.' and '-' is ink, also the line end and the zeros after a short line. The first row line is bit 15.
// Returns 0, or -1 with the glyph all zero when the code does not fit or the character is a control byte or
// a blank, which a written table map cannot carry as a glyph's character.
int ParseOcrdbGlyph(GlyphRecord& glyph, const char* block);

// A glyph that was not added: its columns are those of a glyph of another character in the font table.
struct OcrdbSameColumns {
    std::uint8_t character; // of the glyph not added
    std::uint8_t holder;    // of the glyph that has those columns
    bool cut;               // the glyph's columns after its first empty one were dropped before comparing
};

// A block refused for its first line: the number of the file's line it starts in (from 1) and that first
// line as the block holds it (at most 31 bytes, without its line end).
struct OcrdbRefusedBlock {
    int line;
    std::string firstLine;
};

// What an import came to, block by block.
struct OcrdbImport {
    bool ocrdb = false; // some whole block starts as a glyph's: a character, alone or with a number after it
    int added = 0;      // glyphs stored
    int present = 0;    // glyphs the font table held already under the same character
    int full = 0;       // glyphs that found no free slot
    int blank = 0;      // blocks without ink
    // Blocks refused: the code is not the character's, or the character is a control byte; and apart, the
    // character is a blank.
    std::vector<OcrdbRefusedBlock> refused;
    std::vector<OcrdbRefusedBlock> blankCharacter;
    int linesLeft = 0;                         // lines after the last whole block, dropped
    std::vector<std::uint8_t> cut;             // characters of glyphs added without their columns after a gap
    std::vector<OcrdbSameColumns> sameColumns; // in the order of their blocks
};

// True when the first line of a block has the shape of a glyph's: a character (a byte of 0x20 or above),
// then nothing, or blanks and a decimal number, then nothing more than blanks.
bool IsGlyphBlockStart(const char* block);

// Adds the glyph of every complete block, cut by ColumnsBeforeGap (font_table.h), to the font table through
// FontTable::Add, which refuses columns it holds already; an incomplete last block is dropped and refused
// blocks are passed over. CR LF line ends read exactly like LF. A text of which no whole block starts as a
// glyph's is no ocrdb text: nothing of it is added. ImportOcrdb: -1 when it is no regular file or cannot be
// opened or read (nothing is added then), else 0.
int ImportOcrdb(FontTable& font, const char* path);
OcrdbImport ImportOcrdbText(FontTable& font, const char* data, std::size_t size);
