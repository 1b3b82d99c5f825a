// Cards, card backs, balances, names, the dealer and the seated, active and living flags.
#include <string>
#include <vector>

#include "interpreter/formed_name.h"
#include "interpreter_fixture.h"

namespace {

using CardsAndSeats = InterpreterTest;

// Each round writes the same text to p2cardface0 and c0cardface4, so one read checks a seat card
// and board slot 4 together. "Kd7" shows that characters after the rank and suit are ignored, and
// "\xC1h" has no valid rank.
TEST_F(CardsAndSeats, WholeCardTexts) {
    const struct {
        const char* text;
        CardByte card;
    } cases[] = {
        {"Ah", 0xE3}, {"ah", 0xE3}, {"AH", 0xE3},  {"Th", 0xA3}, {"2c", 0x21},
        {"10h", 0},   {"A", 0},     {"Kd7", 0xD2}, {"", 0},      {"\xC1h", 0},
    };
    for (const auto& c : cases) {
        Result("p2cardface0", c.text);
        Result("c0cardface4", c.text);
        scraper->ResetState();
        scraper->ReadCardFaces();
        EXPECT_EQ(state.seats[2].cards[0], c.card) << c.text;
        EXPECT_EQ(state.board[4], c.card) << c.text;
    }
}

// ReadCardFaces runs first and leaves board slot 3 at 0, because "Q" alone is no card.
// ReadCardRankSuit then fills only the cards still at 0, taking their rank and suit from the
// separate regions.
TEST_F(CardsAndSeats, RankAndSuitRegionsFillOnlyCardsStillEmpty) {
    // The rank region accepts "10" as a ten, which with the h suit gives 0xA3.
    Result("p2cardface0rank", "10"); // no p2cardface0: a ten from the rank region
    Result("p2cardface0suit", "h");
    Result("c0cardface3", "Q");     // one character: no card ...
    Result("c0cardface3rank", "Q"); // ... until the rank and suit regions give one
    Result("c0cardface3suit", "s");
    // ReadCardFaces has already set this card to 9d, 0x92, so its K and s regions never overwrite
    // it.
    Result("p5cardface1", "9d"); // a whole card: its rank and suit regions are not read
    Result("p5cardface1rank", "K");
    Result("p5cardface1suit", "s");
    // The u fallback applies to each region on its own. Seat 6 takes its rank from u6cardface0rank
    // and its suit from p6cardface0suit, giving 0xB1.
    Result("u6cardface0rank", "J"); // the fallback of each region on its own
    Result("p6cardface0suit", "c");
    Result("p7cardface0rank", "1"); // "1" alone is no rank
    Result("p7cardface0suit", "c");
    Result("p8cardface1rank", "A");   // the suit is missing
    // "10x" still counts as a ten from its first two characters, and "Diamonds" still yields suit
    // 2, giving 0xA2.
    Result("c0cardface0rank", "10x"); // only its first two characters count as a ten
    Result("c0cardface0suit", "Diamonds");
    scraper->ResetState();
    scraper->ReadCardFaces();
    EXPECT_EQ(state.board[3], 0);
    scraper->ReadCardRankSuit();
    EXPECT_EQ(state.seats[2].cards[0], 0xA3);
    EXPECT_EQ(state.board[3], 0xC4);
    EXPECT_EQ(state.seats[5].cards[1], 0x92);
    EXPECT_EQ(state.seats[6].cards[0], 0xB1);
    EXPECT_EQ(state.seats[7].cards[0], 0);
    EXPECT_EQ(state.seats[8].cards[1], 0);
    EXPECT_EQ(state.board[0], 0xA2);
}

// Each case uses its own seat, so one pass of the five readers checks every case at once. The
// expectations show case-sensitive matching. "on" works for seated but not for dealer, and the un-
// and in- forms leave the flag clear even when they follow a positive word.
TEST_F(CardsAndSeats, FlagsFromTextsAreCaseSensitive) {
    // One seat per case; each reader's template with the seat digit.
    const struct {
        const char* templ;
        const char* text;
        std::uint32_t bit;
        bool set;
    } cases[] = {
        {"p0dealer", "1", SeatDealer, true},
        {"p1dealer", "the dealer", SeatDealer, true},
        {"p2dealer", "Dealer", SeatDealer, false},
        {"p3dealer", "on", SeatDealer, false},
        {"p0cardback", "1", SeatCardBack, true},
        {"p1cardback", "cardback2", SeatCardBack, true},
        {"p2cardback", "Cardback", SeatCardBack, false},
        {"u3cardback", "1", SeatCardBack, true},
        {"p0seated", "on", SeatSeated, true},
        {"p1seated", "unseated", SeatSeated, false},
        {"p2seated", "x", SeatSeated, false},
        {"u3seated", "1", SeatSeated, true},
        {"p4seated", "seated", SeatSeated, true},
        {"p5seated", "seated unseated", SeatSeated, false},
        {"p6seated", "ON", SeatSeated, false},
        {"p7seated", "checked", SeatSeated, true},
        {"p0active", "active", SeatActive, true},
        {"p1active", "inactive", SeatActive, false},
        {"p2active", "1", SeatActive, true},
        {"p3active", "0", SeatActive, false},
        {"p0living", "living", SeatLiving, true},
        {"p1living", "unliving", SeatLiving, false},
    };
    for (const auto& c : cases)
        Result(c.templ, c.text);
    scraper->ResetState();
    scraper->ReadDealer();
    scraper->ReadCardBacks();
    scraper->ReadSeated();
    scraper->ReadActive();
    scraper->ReadLiving();
    for (const auto& c : cases) {
        // The seat digit is the second character of the template, so "p3dealer" gives seat 3. No
        // case uses seat 9, so its flags must stay 0.
        const int seat = c.templ[1] - '0';
        EXPECT_EQ((state.seats[seat].flags & c.bit) != 0, c.set) << c.templ << " '" << c.text << "'";
    }
    EXPECT_EQ(state.seats[9].flags, 0u);
}

// "All-in" gives a known balance of 0, but "ALL IN" leaves the balance unknown. "12.50c" fails
// because normalising leaves two points. The unnumbered ubalance fills the user record.
TEST_F(CardsAndSeats, BalancesAcceptAllInWords) {
    Result("p1balance", "All-in");
    Result("p2balance", "ALL IN");
    Result("u3balance", "$1,500");
    Result("p4balance", "12.50c"); // two points after normalising: not a number
    Result("ubalance", "250");
    scraper->ResetState();
    scraper->ReadBalances();
    EXPECT_DOUBLE_EQ(state.seats[1].balance, 0.0);
    EXPECT_NE(state.seats[1].flags & SeatBalanceKnown, 0u);
    EXPECT_EQ(state.seats[2].flags & SeatBalanceKnown, 0u);
    EXPECT_DOUBLE_EQ(state.seats[3].balance, 1500.0);
    EXPECT_NE(state.seats[3].flags & SeatBalanceKnown, 0u);
    EXPECT_EQ(state.seats[4].flags & SeatBalanceKnown, 0u);
    EXPECT_DOUBLE_EQ(state.user.balance, 250.0);
    EXPECT_NE(state.user.flags & SeatBalanceKnown, 0u);
}

// Neither a numbered seat balance nor "pbalance" reaches the user record, whose balance and flags
// stay 0.
TEST_F(CardsAndSeats, TheUserBalanceComesOnlyFromUbalance) {
    Result("p0balance", "100");
    Result("pbalance", "100");
    scraper->ResetState();
    scraper->ReadBalances();
    EXPECT_DOUBLE_EQ(state.user.balance, 0.0);
    EXPECT_EQ(state.user.flags, 0u);
}

// "..." is refused and leaves seat 0 unnamed with no known bit. "A." in p2name is refused too, so
// seat 2 takes u2name instead. The user takes "Hero" from uname.
TEST_F(CardsAndSeats, NamesMustLookLikeNames) {
    Result("p0name", "...");
    Result("p1name", "Ace7");
    Result("p2name", "A.");
    Result("u2name", "AceHigh");
    Result("p3name", "0123456789012345678901234567890"); // 31 characters, the most a result holds
    Result("pname", "X.");
    Result("uname", "Hero");
    scraper->ResetState();
    scraper->ReadNames();
    EXPECT_STREQ(state.seats[0].name, "");
    EXPECT_EQ(state.seats[0].flags & SeatNameKnown, 0u);
    EXPECT_STREQ(state.seats[1].name, "Ace7");
    EXPECT_NE(state.seats[1].flags & SeatNameKnown, 0u);
    EXPECT_STREQ(state.seats[2].name, "AceHigh");
    EXPECT_STREQ(state.seats[3].name, "0123456789012345678901234567890");
    EXPECT_STREQ(state.user.name, "Hero");
    EXPECT_NE(state.user.flags & SeatNameKnown, 0u);
}

// Every seat starts full of old values. Running all eight readers with no regions must clear each
// seat's flag bits, cards, name and balance, and also board slot 2.
TEST_F(CardsAndSeats, EveryReaderClearsWhatItDoesNotFind) {
    scraper->ResetState();
    TableState& writable = scraper->State();
    for (SeatRecord& seat : writable.seats) {
        seat.flags = 0xFFFFFFFFu;
        seat.cards[0] = seat.cards[1] = 0x21;
        SafeStrCopy(seat.name, "old", sizeof seat.name);
        seat.balance = 5;
    }
    writable.board[2] = 0x21;
    scraper->ReadCardBacks();
    scraper->ReadCardFaces();
    scraper->ReadBalances();
    scraper->ReadDealer();
    scraper->ReadNames();
    scraper->ReadSeated();
    scraper->ReadActive();
    scraper->ReadLiving();
    for (const SeatRecord& seat : state.seats) {
        EXPECT_EQ(seat.flags, 0xFFFFFFFFu & ~0x7Fu); // bits above the seat flags are left alone
        EXPECT_EQ(seat.cards[0], 0);
        EXPECT_EQ(seat.cards[1], 0);
        EXPECT_STREQ(seat.name, "");
        EXPECT_DOUBLE_EQ(seat.balance, 0.0);
    }
    EXPECT_EQ(state.board[2], 0);
}

} // namespace
