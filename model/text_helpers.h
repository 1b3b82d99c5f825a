// Bounded text, column lists, card texts, wildcard names and small digit helpers.
// None of these allocates, keeps state or reports errors; all work on caller-owned buffers.
#pragma once

#include "model/rect.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// One card in one byte: rank 2..14 in the high four bits, suit 1..4 (c, d, h, s) in the low four; 0 = none.
using CardByte = std::uint8_t;

// The text of a fixed-width field: up to its first zero byte, and never past `width` bytes, so a record
// that lacks its terminator still reads within its field.
std::string_view FieldText(const char* field, std::size_t width);

// Writes exactly `width` bytes: at most width - 1 bytes of source, zero padding, and always a zero last.
char* SafeStrCopy(char* destination, const char* source, int width);

// Column lists end at their first zero word.
void CopyColumns(std::uint32_t* destination, const std::uint32_t* source, int room);
int CountColumns(const std::uint32_t* list);

char RankToChar(int rank);
char SuitToChar(int suit);
char* CardToText(char* output, CardByte card); // output holds 3 bytes
char* CardsToText(char* output, const CardByte* cards, int count);

// The character tests count the terminating zero of the searched text as an occurrence.
bool IsRankChar(int character);
bool IsSuitChar(int character);
int IndexOfChar(const char* text, int character);
int SuitIndex(int character);

int WildcardMatch(const char* name, const char* pattern);

char* FormatTimeStamp(char* output, int width);

int HexDigitValue(int character);
char HexDigit(std::uint32_t value);
int BitCount(std::uint32_t word);

// What a table-map text line can hold: a control byte ends the line, and a blank also ends a name.
bool HasControl(const char* text);
bool HasBlankOrControl(const char* name);
