#include "editing/result_texts.h"

#include "engine/pelmariter.h"
#include "interpreter/table_state.h"
#include "model/text_helpers.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Blanks in front up to the width, as "%*s" does; a longer text stays whole.
void AppendRight(std::string& text, std::string_view value, std::size_t width) {
    if (value.size() < width) text.append(width - value.size(), ' ');
    text += value;
}

// "%.<precision>f" without the process's locale: the decimal point is always '.'.
std::string Fixed(double value, int precision) {
    // The largest double has 309 integer digits.
    char digits[400];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
    return std::string(digits, result.ptr);
}

// A "%11.2f" column when the amount is shown, else a single blank padded to the column.
void AppendAmount(std::string& text, double amount, bool shown) {
    AppendRight(text, shown ? Fixed(amount, 2) : std::string(" "), 11);
}

struct ButtonLabel {
    std::uint32_t bit;
    const char* label;
};

// An absent button leaves four blanks, one fewer than its label, so the later labels move left a little.
void AppendButtons(std::string& text, std::uint32_t buttons, std::initializer_list<ButtonLabel> labels) {
    for (const ButtonLabel& button : labels)
        text += (buttons & button.bit) != 0 ? button.label : "    ";
    text += kLineEnd;
}

std::string SeatCards(const SeatRecord& seat) {
    char cards[5];
    CardsToText(cards, seat.cards, 2);
    // Card backs stand for the cards not read; a first card that was read is shown as read.
    if (cards[0] == '-' && (seat.flags & SeatCardBack) != 0) return "****";
    if (std::string_view(cards) == "----") return "    ";
    return cards;
}

} // namespace

std::string RawResultsText(const pelmariter& engine) {
    const RegionTable& regions = engine.tableMap.regions;
    std::string text;
    for (int slot = 1; slot < kTableSlots; ++slot) {
        if (!regions.IsUsed(slot)) continue;
        const std::string_view name = FieldText(regions.Slot(slot).name, kNameWidth);
        text += name;
        if (name.size() < 15) text.append(15 - name.size(), ' ');
        text += ' ';
        text += FieldText(engine.ResultOf(slot), kResultWidth);
        text += kLineEnd;
    }
    return text;
}

std::string TableStateText(const TableState& state) {
    std::string text;

    char board[2 * kBoardCardCount + 1];
    CardsToText(board, state.board, kBoardCardCount);
    AppendRight(text, board, 10);
    text += ' ';
    text += (state.known & KnownHandNumber) != 0 ? Fixed(state.handNumber, 6) : std::string(" ");
    text += kLineEnd;

    for (int i = 0; i < kPotCount; ++i) {
        if (state.pots[i] == 0) continue;
        text += ' ';
        AppendAmount(text, state.pots[i], true);
        text += ':';
        text += std::to_string(i);
    }
    text += kLineEnd;

    AppendButtons(text, state.buttons,
                  {{ButtonFold, " fold"},
                   {ButtonCheck, " chec"},
                   {ButtonCall, " call"},
                   {ButtonRaise, " rais"},
                   {ButtonSwag, " swag"},
                   {ButtonAllIn, " alli"}});
    AppendButtons(text, state.buttons,
                  {{ButtonSitIn, " acti"}, {ButtonAutoPost, " auto"}, {ButtonLeave, " leav"}});
    text += kLineEnd;

    text += "#  ";
    AppendRight(text, "balance", 11);
    text += " hand ";
    AppendRight(text, "currentbet", 11);
    text += " name";
    text += kLineEnd;

    // The user's own entry is not listed.
    for (int i = 0; i < kSeatCount; ++i) {
        const SeatRecord& seat = state.seats[i];
        text += std::to_string(i);
        text += (seat.flags & SeatDealer) != 0 ? 'B' : ' ';
        text += ' ';
        AppendAmount(text, seat.balance, (seat.flags & SeatBalanceKnown) != 0);
        text += ' ';
        text += SeatCards(seat);
        text += ' ';
        AppendAmount(text, seat.bet, seat.bet != 0);
        text += ' ';
        if ((seat.flags & SeatNameKnown) != 0)
            text += FieldText(seat.name, sizeof seat.name);
        else
            text += ' ';
        text += kLineEnd;
    }
    return text;
}
