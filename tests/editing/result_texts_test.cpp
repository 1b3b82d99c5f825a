// The table-state dialog's text, column by column, over table states set by hand.
#include "editing/result_texts.h"

#include "interpreter/table_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

// Cards are used only through these names; the expected texts show them printed as As, Ks and Kh.
constexpr CardByte kAceOfSpades = 0xE4;
constexpr CardByte kKingOfSpades = 0xD4;
constexpr CardByte kKingOfHearts = 0xD3;

// Lines of a text whose every line ends in "\r\n"; a missing line end shows as a line of its own.
std::vector<std::string> Lines(const std::string& text) {
    // Splits on "\r\n" and drops it. Text that ends in "\r\n" gives no empty last line, and text
    // after the last line end gets a marker, so "a\r\nb" gives {"a", "<no line end> b"}.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back("<no line end> " + text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TableState EmptyState() {
    // Reset sets the starting values each case builds on, so a case changes only the fields it
    // names.
    TableState state;
    state.Reset();
    return state;
}

constexpr int kFirstSeatLine = 6;

TEST(TableStateText, AnEmptyTableMapShowsOnlyBlankColumns) {
    const std::string blankSeat =
        "  " + std::string(11, ' ') + " " + "    " + " " + std::string(11, ' ') + "  ";
    std::vector<std::string> expected = {
        "----------  ",       "", std::string(24, ' '),
        std::string(12, ' '), "", "#      balance hand  currentbet name",
    };
    for (int seat = 0; seat < kSeatCount; ++seat)
        expected.push_back(std::to_string(seat) + blankSeat);
    EXPECT_EQ(Lines(TableStateText(EmptyState())), expected);
}

struct LineCase {
    const char* what;
    std::function<void(TableState&)> set;
    int line;
    std::string expected;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.what;
}

class TableStateLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(TableStateLines, ShowTheValuesInTheirColumns) {
    TableState state = EmptyState();
    // Every case must still give all the lines, so a value that adds or drops a line fails here
    // before its own line is compared.
    GetParam().set(state);
    const std::vector<std::string> lines = Lines(TableStateText(state));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kFirstSeatLine + kSeatCount));
    EXPECT_EQ(lines[static_cast<std::size_t>(GetParam().line)], GetParam().expected);
}

void SetSeat(TableState& s, int seat, std::uint32_t flags, double balance, CardByte first, CardByte second,
             double bet, const char* name) {
    SeatRecord& record = s.seats[seat];
    record.flags = flags;
    record.balance = balance;
    record.cards[0] = first;
    record.cards[1] = second;
    record.bet = bet;
    std::strcpy(record.name, name);
}

// In the button lines, each button that is set prints as a space and four letters, and each one
// not set prints as four spaces. So fold and call leave a four-space gap for chec, and the three
// unset buttons after call add twelve spaces.
INSTANTIATE_TEST_SUITE_P(
    TableStateText, TableStateLines,
    ::testing::Values(
        LineCase{"board cards, the missing ones as minus signs",
                 [](TableState& s) {
                     s.board[0] = kAceOfSpades;
                     s.board[1] = kKingOfHearts;
                 },
                 0, "AsKh------  "},
        LineCase{"a known hand number",
                 [](TableState& s) {
                     s.handNumber = 123;
                     // With KnownHandNumber the number shows with six decimals after the board;
                     // with KnownSmallBlind alone, as in the next case, it does not.
                     s.known = KnownHandNumber;
                 },
                 0, "---------- 123.000000"},
        LineCase{"a hand number not known is not shown",
                 [](TableState& s) {
                     s.handNumber = 123;
                     s.known = KnownSmallBlind;
                 },
                 0, "----------  "},
        LineCase{"pot 3 alone, pot 0 of 0 left out", [](TableState& s) { s.pots[3] = 150; }, 1,
                 "      150.00:3"},
        LineCase{"pots in order of their number",
                 [](TableState& s) {
                     // Each pot that is not zero prints as a space, its amount in 11 columns with
                     // two decimals, a colon and its number; pot 9 is set first but printed last.
                     s.pots[9] = 0.5;
                     s.pots[0] = -2.25;
                 },
                 1, "       -2.25:0        0.50:9"},
        LineCase{"fold and call", [](TableState& s) { s.buttons = ButtonFold | ButtonCall; }, 2,
                 " fold     call" + std::string(12, ' ')},
        LineCase{"every button of the first line", [](TableState& s) { s.buttons = ButtonMask; }, 2,
                 " fold chec call rais swag alli"},
        LineCase{"sit-in, auto-post and leave in the second line",
                 [](TableState& s) { s.buttons = ButtonSitIn | ButtonAutoPost | ButtonLeave; }, 3,
                 " acti auto leav"},
        LineCase{"leave alone", [](TableState& s) { s.buttons = ButtonLeave; }, 3, "         leav"},
        LineCase{"dealer, balance, cards, bet and name",
                 [](TableState& s) {
                     // A seat line holds the seat digit, B for the dealer, a space and the balance
                     // in 11 columns, a space and the two cards, a space and the bet in 11
                     // columns, then a space and the name.
                     SetSeat(s, 3, SeatDealer | SeatBalanceKnown | SeatNameKnown, 1234.5, kAceOfSpades,
                             kKingOfHearts, 25, "Zed");
                 },
                 kFirstSeatLine + 3, "3B     1234.50 AsKh       25.00 Zed"},
        LineCase{"a balance and a name not known are blanks",
                 [](TableState& s) { SetSeat(s, 4, 0, 1234.5, 0, 0, 0, "Zed"); }, kFirstSeatLine + 4,
                 "4  " + std::string(11, ' ') + "      " + std::string(11, ' ') + "  "},
        LineCase{
            "a known balance of 0 and a name in Latin-1",
            [](TableState& s) { SetSeat(s, 9, SeatBalanceKnown | SeatNameKnown, 0, 0, 0, 0, "Jos\xE9"); },
            kFirstSeatLine + 9, "9         0.00      " + std::string(11, ' ') + " Jos\xE9"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return "Case" + std::to_string(info.index); });

struct CardCase {
    std::uint32_t flags;
    CardByte first;
    CardByte second;
    const char* shown;
};

TEST(TableStateText, CardBacksStandForCardsNotRead) {
    // Traced from the cases: with the first card 0, a card back shows ****, whatever the second
    // card is. Without a back, a lone second card shows --As. Once the first card is set, both
    // cards print, and a missing one shows as --.
    const CardCase cases[] = {
        {0, 0, 0, "    "},
        {SeatCardBack, 0, 0, "****"},
        {SeatCardBack, 0, kAceOfSpades, "****"},
        {0, 0, kAceOfSpades, "--As"},
        {SeatCardBack, kKingOfSpades, 0, "Ks--"},
        {0, kKingOfSpades, 0, "Ks--"},
        {SeatCardBack, kKingOfSpades, kAceOfSpades, "KsAs"},
    };
    for (const CardCase& c : cases) {
        TableState state = EmptyState();
        SetSeat(state, 2, c.flags, 0, c.first, c.second, 0, "");
        // The cards begin at column 15: the seat digit, two flag columns, a space and 11 balance
        // columns come first.
        const std::string line = Lines(TableStateText(state))[kFirstSeatLine + 2];
        EXPECT_EQ(line.substr(15, 4), c.shown) << c.flags << " " << int{c.first} << " " << int{c.second};
    }
}

TEST(TableStateText, AmountsOfAnySizeArePrintedWhole) {
    TableState state = EmptyState();
    // DBL_MAX as a known balance and -1e22 as a bet, together with 1e22 and 2^80 below, are far
    // wider than their columns. The texts below show every digit, with no exponent and no cut, and
    // the column grows to fit.
    SetSeat(state, 0, SeatBalanceKnown, DBL_MAX, 0, 0, -1e22, "");
    state.pots[5] = 1e22;                           // exactly representable, so its digits are known
    state.handNumber = 1208925819614629174706176.0; // 2^80
    state.known = KnownHandNumber;
    const std::string text = TableStateText(state);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kFirstSeatLine + kSeatCount));

    EXPECT_EQ(lines[0], "---------- 1208925819614629174706176.000000");
    EXPECT_EQ(lines[1], " 10000000000000000000000.00:5");
    const std::string dblMax =
        "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
        "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820"
        "76245490090389328944075868508455133942304583236903222948165808559332123348274797826204"
        "144723168738177180919299881250404026184124858368.00";
    // The balance, the blank cards and the bet keep their single spaces between them even when the
    // numbers overrun their columns.
    EXPECT_EQ(lines[kFirstSeatLine], "0  " + dblMax + " " + "    " + " -10000000000000000000000.00  ");
}

} // namespace
