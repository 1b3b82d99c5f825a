// The texts the region editor shows for a region's fields, and the way back: the type text of a transform
// code and the code of a type text, the colour as hexadecimal text, and the text picture of ink column
// masks, which Collect Text reads back as glyph columns.
#pragma once

#include "engine/column_masks.h"

#include <cstdint>
#include <string>

// The transform code of a type text ("Text2" gives "T2", no type "C", an unknown type the empty code), and
// the type text of a transform code ("H" gives "Hash", a text code without a group "Text0").
std::string TransformOfType(const std::string& type);
std::string TypeOfTransform(const char* code);

// A colour text as a "%x" scan reads it: blanks, a sign, "0x", hex digits, the value kept to 32 bits; 0 when
// it reads nothing.
std::uint32_t ParseHex(const std::string& text);
// "%08x".
std::string Hex8(std::uint32_t value);

// The text picture of column masks: rows from the highest lit one down to the bottom row, columns from the
// first to the last lit one, "X" for ink, "\r\n" after each row; "\r\n" alone for none.
std::string BitsToPicture(const ColumnMasks& masks, int count);
// Column masks of a text picture (the first line is bit 31); returns the widest line. Characters past the
// 256th of a line are ignored.
int ParseTextPicture(const std::string& text, ColumnMasks& masks);
