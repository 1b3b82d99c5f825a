/*
 * Turns rank and suit characters into CardByte values: a character's position in a fixed order
 * string gives its number, and MakeCard packs the two with the rank in the high four bits.
 */
#include "interpreter/card_text.h"

#include "interpreter/ascii_text.h"

namespace {

// Position of a non-zero byte in a text, -1 when absent; unlike a plain strchr the terminator never counts.
int PositionIn(const char* text, unsigned char c) {
    if (c == 0) return -1;
    for (int i = 0; text[i] != '\0'; ++i) {
        if (static_cast<unsigned char>(text[i]) == c) return i;
    }
    return -1;
}

} // namespace

int RankFromChar(int character) {
    const int position = PositionIn("23456789TJQKA", AsciiUpper(static_cast<unsigned char>(character)));
    // 'q' upper-cases to 'Q' at position 10, giving rank 12; positions start at rank 2.
    return position < 0 ? 0 : 2 + position;
}

int SuitFromChar(int character) {
    const int position = PositionIn("cdhs", AsciiLower(static_cast<unsigned char>(character)));
    return position < 0 ? 0 : 1 + position;
}

CardByte MakeCard(int rank, int suit) {
    if (rank < 2 || rank > 14 || suit < 1 || suit > 4) return 0;
    // E.g. "Ah": rank 14, suit 3, giving 14 * 16 + 3 = 227.
    return static_cast<CardByte>(rank * 16 + suit);
}

CardByte CardFromText(const char* text) {
    if (text == nullptr || text[0] == '\0') return 0;
    return MakeCard(RankFromChar(static_cast<unsigned char>(text[0])),
                    SuitFromChar(static_cast<unsigned char>(text[1])));
}
