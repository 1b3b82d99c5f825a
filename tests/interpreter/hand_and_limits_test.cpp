// Hand number, blinds, tournament flag and limit kind from regions, the window title and limits patterns.
#include <string>

#include "interpreter_fixture.h"
#include "tests/support/fake_window_system.h"

namespace {

using HandAndLimits = InterpreterTest;

// ReadHandAndBlinds writes each amount and its known bit whether or not the text was read. "#123"
// and "$0.50" parse past their symbols. "x" zeroes bigBet and clears KnownBigBet. KnownLimitKind,
// which this reader does not write, keeps its preset value.
TEST_F(HandAndLimits, RegionsGiveEveryAmountAndItsKnownBit) {
    Result("c0handnumber0", "#123");
    Result("c0smallblind", "$0.50");
    Result("c0bigblind", "1");
    Result("c0bigbet", "x");
    // A read of 0 still counts as found, so KnownAnte stays set while ante is 0.
    Result("c0ante", "0");
    scraper->ResetState();
    // Every bit except the tournament one starts set, so the checks below show which bits the
    // reader clears and which it leaves.
    scraper->State().known = 0xFFFFFFFFu & ~static_cast<std::uint32_t>(KnownTournament);
    scraper->State().bigBet = 9;
    scraper->ReadHandAndBlinds();
    EXPECT_DOUBLE_EQ(state.handNumber, 123.0);
    EXPECT_DOUBLE_EQ(state.smallBlind, 0.5);
    EXPECT_DOUBLE_EQ(state.bigBlind, 1.0);
    EXPECT_DOUBLE_EQ(state.bigBet, 0.0); // written even when not read
    EXPECT_DOUBLE_EQ(state.ante, 0.0);
    const std::uint32_t fromRegions =
        KnownHandNumber | KnownSmallBlind | KnownBigBlind | KnownBigBet | KnownAnte;
    EXPECT_EQ(state.known & fromRegions, fromRegions & ~static_cast<std::uint32_t>(KnownBigBet));
    EXPECT_EQ(state.known & KnownLimitKind, static_cast<std::uint32_t>(KnownLimitKind)); // not its bit
    EXPECT_EQ(state.isTournament, 0u);
}

// c0handnumber is tried before c0handnumber0. Once it reads 5, the numbered region is ignored and
// only KnownHandNumber is set.
TEST_F(HandAndLimits, TheFirstHandNumberRegionWinsWhenFound) {
    Result("c0handnumber", "5");
    Result("c0handnumber0", "7");
    scraper->ResetState();
    scraper->ReadHandAndBlinds();
    EXPECT_DOUBLE_EQ(state.handNumber, 5.0);
    EXPECT_EQ(state.known, static_cast<std::uint32_t>(KnownHandNumber));
}

// "1" and the lower-case marks "sng", "trny" or "tour" count, even inside a word such as "detour".
// "SNG", "Tourney", "11", "Ring" and an empty text do not, and in those cases the known bit stays
// clear too.
TEST_F(HandAndLimits, TournamentRegion) {
    const struct {
        const char* text;
        bool tournament;
    } cases[] = {
        {"1", true},     {"sng", true}, {"trny 5", true}, {"detour", true},   {"0", false},
        {"Ring", false}, {"", false},   {"SNG", false},   {"Tourney", false}, {"11", false},
    };
    for (const auto& c : cases) {
        Result("c0istournament", c.text);
        scraper->ResetState();
        scraper->ReadHandAndBlinds();
        EXPECT_EQ(state.isTournament, c.tournament ? 1u : 0u) << c.text;
        EXPECT_EQ((state.known & KnownTournament) != 0, c.tournament) << c.text;
    }
}

// In the expected kinds, 0 comes from no-limit marks, 1 from pot-limit marks, 2 from fixed-limit
// marks, and -1 means none was found. A hand number needs "#" and may hold commas, as "#1,234,567"
// gives 1234567.
TEST_F(HandAndLimits, WindowTextWords) {
    const struct {
        const char* title;
        int kind;
        double hand;
        unsigned tournament;
    } cases[] = {
        {"Table 7 - NL - 0.50/1", 0, 0, 0},
        {"ONLINE 2/4", 0, 0, 0}, // holds the letters NL
        {"Limit 2/4", 2, 0, 0},
        {"Hand #1,234,567 - pot limit", 1, 1234567, 0},
        {"nl 2/4", -1, 0, 0}, // the two-letter marks are upper case only
        {"Pot Limit Omaha", 1, 0, 0},
        {"PL Omaha", 1, 0, 0},
        {"Omaha FL", 2, 0, 0},
        {"Fixed-Limit", 2, 0, 0},
        {"No-Limit PL FL", 0, 0, 0}, // the no-limit test comes first
        {"potlimit NL", 0, 0, 0},
        {"NoLimit", 0, 0, 0},
        {"Sit & Go 5", -1, 0, 1},
        {"Satellite", -1, 0, 1},
        {"TOURNAMENT", -1, 0, 1},
        {"sng", -1, 0, 1},
        {"Hand #0", -1, 0, 0},
        {"HAND #42 Table", -1, 42, 0},
        {"hand #abc", -1, 0, 0}, // the 'c' marks cents of nothing
        {"hand 42", -1, 0, 0},
    };
    for (const auto& c : cases) {
        Restart();
        AddSymbol("windowtext", c.title);
        scraper->ResetState();
        scraper->ReadWindowText();
        EXPECT_EQ(state.limitKind, c.kind) << c.title;
        EXPECT_EQ((state.known & KnownLimitKind) != 0, c.kind >= 0) << c.title;
        EXPECT_DOUBLE_EQ(state.handNumber, c.hand) << c.title;
        EXPECT_EQ((state.known & KnownHandNumber) != 0, c.hand > 0) << c.title;
        EXPECT_EQ(state.isTournament, c.tournament) << c.title;
        // A title may set isTournament, but unlike the tournament region it never sets
        // KnownTournament.
        EXPECT_EQ(state.known & KnownTournament, 0u) << c.title;
    }
}

// limitKind is already fixed limit, so the "NL" title changes neither the kind nor its known bit.
TEST_F(HandAndLimits, TheWindowTextNeverChangesAKnownLimitKind) {
    AddSymbol("windowtext", "NL Holdem");
    scraper->ResetState();
    scraper->State().limitKind = LimitFixedLimit;
    scraper->ReadWindowText();
    EXPECT_EQ(state.limitKind, LimitFixedLimit);
    EXPECT_EQ(state.known & KnownLimitKind, 0u);
}

// ttlimits0 and ttlimits1 are applied, and the empty ttlimits2 ends the run, so ttlimits3 never
// sets bigBet. The blinds 5 and 10 come from the "$5/$10" part of the title.
TEST_F(HandAndLimits, TitlePatternsRunOverTheTitleAsStored) {
    AddSymbol("windowtext", "Table - $5/$10 NL");
    AddSymbol("ttlimits0", "^*$^s/^b");
    AddSymbol("ttlimits1", "^*N^L");
    AddSymbol("ttlimits3", "^*/^B"); // after the empty ttlimits2: never applied
    scraper->ResetState();
    scraper->ReadWindowText();
    // "ttlimits" itself is absent: the numbered patterns are still applied.
    EXPECT_DOUBLE_EQ(state.smallBlind, 5.0);
    EXPECT_DOUBLE_EQ(state.bigBlind, 10.0);
    EXPECT_DOUBLE_EQ(state.bigBet, 0.0);
    EXPECT_EQ(state.limitKind, LimitNoLimit);
}

// An empty title ends the read before any pattern runs, so even the unnumbered ttlimits pattern
// sets nothing.
TEST_F(HandAndLimits, AnEmptyWindowTextDoesNothing) {
    AddSymbol("windowtext", "");
    AddSymbol("ttlimits", "^s");
    scraper->ResetState();
    scraper->ReadWindowText();
    EXPECT_DOUBLE_EQ(state.smallBlind, 0.0);
}

// ReadLimitsRegions runs the c0limits patterns over the region results of the same names, but only
// when the unnumbered c0limits symbol exists. Here only c0limits0 is defined, so nothing is
// applied.
TEST_F(HandAndLimits, LimitsRegionsNeedTheUnnumberedSymbol) {
    Result("c0limits", "5/10");
    Result("c0limits0", "2/4");
    AddSymbol("c0limits0", "^s/^b");
    scraper->ResetState();
    scraper->ReadLimitsRegions();
    EXPECT_DOUBLE_EQ(state.smallBlind, 0.0); // an empty c0limits symbol: nothing is applied

    AddSymbol("c0limits", "^s/^b");
    AddSymbol("c0limits1", "^L");
    AddSymbol("c0limits2", "^a");
    Result("c0limits1", "Fixed Limit");
    Result("c0limits2", "1");
    scraper->ResetState();
    scraper->ReadLimitsRegions();
    // The pattern on c0limits reads "5/10" first, and the one on c0limits0 then overwrites it with
    // "2/4". These patterns set no known bits.
    EXPECT_DOUBLE_EQ(state.smallBlind, 2.0); // c0limits0 came after c0limits
    EXPECT_DOUBLE_EQ(state.bigBlind, 4.0);
    EXPECT_EQ(state.limitKind, LimitFixedLimit);
    EXPECT_DOUBLE_EQ(state.ante, 1.0);
    EXPECT_EQ(state.known, 0u);
}

// StoreWindowText keeps at most 255 characters of a title and stores an empty title for window 0.
// Every call rewrites the same windowtext symbol, so the table holds one entry after three calls.
TEST_F(HandAndLimits, StoreWindowTextKeepsTheTitleAsASymbol) {
    FakeWindowSystem windows;
    scraper->grabber.SetWindowSystem(windows);
    const platform::WindowId table = windows.AddWindow("NL Holdem $1/$2", 0, 0, 10, 10);
    const platform::WindowId longTitle = windows.AddWindow(std::string(300, 'w'), 0, 0, 10, 10);
    scraper->StoreWindowText(table);
    EXPECT_STREQ(scraper->SymbolText("windowtext"), "NL Holdem $1/$2");
    scraper->StoreWindowText(longTitle);
    EXPECT_EQ(std::string(scraper->SymbolText("windowtext")), std::string(255, 'w'));
    scraper->StoreWindowText(0); // no window: an empty title
    EXPECT_STREQ(scraper->SymbolText("windowtext"), "");
    EXPECT_EQ(map.symbols.Count(), 1);
}

} // namespace
