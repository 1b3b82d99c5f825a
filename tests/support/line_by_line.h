// The reference reading of a table-map text: line by line through ParseLine, as a file is read, then the
// sorts; what the in-memory loader must leave, byte for byte.
#pragma once

#include <cstdint>

#include "model/table_map.h"
#include "model/text_reader.h"

// Reads `length` bytes of `text` into `map`, splitting the text in place; nothing for a length below 1.
inline void LoadLineByLine(TableMap& map, char* text, std::int32_t length) {
    if (length < 1) return;
    TextCursor cursor;
    cursor.text = text;
    cursor.length = length;
    ParseState state;
    while (const char* line = NextTextLine(cursor))
        map.ParseLine(line, state);
    map.SortAll();
}
