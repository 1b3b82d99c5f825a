// The limits pattern language: a small template, kept as a symbol text, that walks over a window title or
// a region text and picks out the limit kind and the stakes.
//
//   ^L  a limit word ("no limit", "pl", "fixed-limit", ...)     ^s ^b ^B ^a ^h  small blind, big blind,
//   ^*X skip the text up to the next X                                         big bet, ante, hand number
//   ^R  skip a roman numeral (x, v, i, l in either case)        ^v ^V  a pair: blinds, or for fixed limit
//   ^d  skip an integer    ^f  skip a decimal                          the big blind and the big bet
//   a byte 33..127 must match the text; any other byte skips blanks.
// Numbers may start with '$' or the cent sign and end in 'c' or the cent sign (cents), 'k' or 'm'.
#pragma once

#include <cstdint>

struct TableState;

struct LimitWordRow {
    std::int32_t kind; // a LimitKind
    std::int32_t length;
    const char* word; // null ends the table
};

// The limit words in the order they are tried; the first row whose word begins the text wins.
extern const LimitWordRow LimitWordTable[16];

// The kind of the first LimitWordTable row whose word begins the text (compared lower-cased, over at most
// 15 characters), with *end just after the word; -1 with *end = text when none matches.
int MatchLimitWord(const char* text, const char** end);

// Leading blanks, an optional sign and digits; 0 without digits; saturates at the 32-bit limits. *end is
// after the blanks, the sign and the digits. A null text gives 0 and leaves *end alone.
std::int32_t ReadIntegerAt(const char* text, const char** end);

// Leading blanks, an optional sign, then runs of digits with ',' skipped and '.' kept; at most 63
// characters are kept, and a longer run of digits is still consumed. end may be null.
double ReadDecimalAt(const char* text, const char** end);

// What one walk of a pattern found; amounts not read stay 0.0, the kind -1.
struct LimitsPatternValues {
    std::int32_t kind = -1;
    double s = 0.0; // small blind
    double b = 0.0; // big blind
    double B = 0.0; // big bet
    double a = 0.0; // ante
    double h = 0.0; // hand number
    double v = 0.0; // pair, first
    double V = 0.0; // pair, second
};

// Walks the pattern over the text. Null texts count as empty.
LimitsPatternValues WalkLimitsPattern(const char* pattern, const char* text);

// Walks the pattern over the text and stores what it found: the kind only while the state has none, the
// v/V pair once a kind is known, every amount only when above 0. Sets no KnownFlags. An empty text does
// nothing at all.
void ApplyLimitsPatternTo(TableState& state, const char* pattern, const char* text);
