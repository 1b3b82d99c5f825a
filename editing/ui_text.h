// Table-map texts (names, symbol texts, glyph characters, results) are single bytes, read as Latin-1; what
// the user sees and types is UTF-8. These two are the only crossings between them.
#pragma once

#include <string>
#include <string_view>

// Every byte becomes the character of that Latin-1 code, so 0xE9 shows as "é".
std::string Latin1ToUtf8(std::string_view text);

// The inverse, for an answer that becomes a table-map text: a character outside Latin-1, and any byte that
// is not part of a well-formed UTF-8 character, becomes '?'.
std::string Utf8ToLatin1(std::string_view text);

// A name of a fixed-width table-map field (at most 31 bytes before its terminating zero), as shown.
std::string ShownName(const char* name);

// A number as "%6.2f" prints it, whatever the process locale.
std::string Fixed2(double value);

// An editor's title with how full its table is: "caption (count/capacity unit)".
std::string CountedTitle(std::string_view caption, int count, int capacity, std::string_view unit);

// A count with the words that agree with it: Counted(1, "file was", "files were") is "1 file was", and
// Counted(2, ...) "2 files were".
std::string Counted(int count, std::string_view one, std::string_view many);
