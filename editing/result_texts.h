// The texts of the two result dialogs, built from what a pass left behind. They are pure so that their
// columns can be checked without a window. Lines end in "\r\n"; the bytes are table-map bytes (Latin-1).
#pragma once

#include <string>

class pelmariter;
struct TableState;

// One line per used region slot, in slot order: the name padded with blanks to 15 characters (never cut),
// a blank and the slot's result text.
std::string RawResultsText(const pelmariter& engine);

// The board and hand number, the pots, two lines of action buttons, an empty line, a column header and one
// line per seat (dealer mark, balance, cards, bet, name). Amounts are printed whole however large they are.
std::string TableStateText(const TableState& state);
