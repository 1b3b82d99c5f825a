// Cards read from screen texts: a rank character, a suit character, and the CardByte they make.
#pragma once

#include "model/text_helpers.h"

// 2 to 14 for '2'..'9', 'T', 'J', 'Q', 'K', 'A' in either case; 0 for anything else, the terminator included.
int RankFromChar(int character);
// 1 to 4 for 'c', 'd', 'h', 's' in either case; 0 for anything else, the terminator included.
int SuitFromChar(int character);
// rank * 16 + suit for a rank of 2 to 14 and a suit of 1 to 4; otherwise 0 (no card).
CardByte MakeCard(int rank, int suit);
// The card of a two-character text such as "Ah": its first character the rank, its second the suit.
// Null, an empty or one-character text, or a bad character give 0; characters after the second are ignored.
CardByte CardFromText(const char* text);
