// Bets and pots from printed numbers, from piles counted chip by chip and from chip stacks, on frames built
// in memory where every amount is a pixel that an image region reads.
#include <limits>
#include <string>

#include "interpreter_fixture.h"

namespace {

class BetsAndPots : public InterpreterTest {
protected:
    void SetUp() override { MakeFrame(400, 300); }
};

TEST_F(BetsAndPots, NumbersComeFirstAndTheUFormStandsIn) {
    Text("p3bet", "1,200");
    TextAt("p3chip00", 50, 50, "5"); // not counted: the printed number is above 0
    Text("u4bet", "25");
    Text("p5bet", "0"); // found as 0.0, so the chips still count
    TextAt("p5chip00", 60, 50, "5");
    Text("c0pot2", "$75");
    Text("c0pot5", "");
    const TableState& s = Pass();
    EXPECT_DOUBLE_EQ(s.seats[3].bet, 1200.0);
    EXPECT_DOUBLE_EQ(s.seats[4].bet, 25.0);
    EXPECT_DOUBLE_EQ(s.seats[5].bet, 5.0);
    EXPECT_DOUBLE_EQ(s.pots[2], 75.0);
    EXPECT_DOUBLE_EQ(s.pots[5], 0.0);
    EXPECT_DOUBLE_EQ(s.user.bet, 0.0);
}

TEST_F(BetsAndPots, OneChipWithoutStepsIsOneStackOfOneChip) {
    TextAt("p0chip00", 10, 10, "5");
    PaintText(10, 11, "7");          // never read: no chip step
    TextAt("u1chip00", 20, 10, "3"); // the u form when the p form counts nothing
    TextAt("c0pot1chip00", 30, 10, "10");
    const TableState& s = Pass();
    EXPECT_DOUBLE_EQ(s.seats[0].bet, 5.0);
    EXPECT_DOUBLE_EQ(s.seats[1].bet, 3.0);
    EXPECT_DOUBLE_EQ(s.pots[1], 10.0);
}

TEST_F(BetsAndPots, ChipsRiseByTheirStepUntilOneReadsNothingOrZero) {
    TextAt("p0chip00", 100, 200, "5");
    TextAt("p0chip01", 100, 197, "5");
    PaintText(100, 194, "10");
    PaintText(100, 191, "0");  // ends the stack
    PaintText(100, 188, "50"); // never reached
    TextAt("p2chip00", 150, 200, "1");
    TextAt("p2chip01", 150, 197, "2");
    PaintText(150, 194, "4"); // then nothing at 191
    PaintText(150, 188, "50");
    const TableState& s = Pass();
    EXPECT_DOUBLE_EQ(s.seats[0].bet, 20.0);
    EXPECT_DOUBLE_EQ(s.seats[2].bet, 7.0);
}

TEST_F(BetsAndPots, StacksGoBothWaysAndAStackRegionOfItsOwnWins) {
    TextAt("p0chip00", 100, 100, "1");
    TextAt("p0chip01", 100, 97, "1");  // chip step (0, -3)
    TextAt("p0chip10", 110, 100, "2"); // stack step (10, 0)
    TextAt("p0chip20", 200, 50, "4");  // stack 2 lies elsewhere; its chips follow the chip step from there
    PaintText(200, 47, "4");
    PaintText(120, 100, "100"); // where stack 2 would be by the step: not read
    PaintText(90, 100, "3");    // stack -1, counted in the negative direction
    PaintText(90, 97, "3");
    PaintText(60, 100, "1000"); // stack -4: the negative direction ended at stack -2
    const TableState& s = Pass();
    EXPECT_DOUBLE_EQ(s.seats[0].bet, 1 + 1 + 2 + 4 + 4 + 3 + 3);
}

TEST_F(BetsAndPots, StacksMayRiseToo) {
    TextAt("p9chip00", 300, 250, "2");
    TextAt("p9chip10", 300, 240, "3"); // stack step (0, -10): each stack one row of chips higher
    PaintText(300, 230, "4");
    PaintText(300, 260, "1"); // stack -1 lies below
    const TableState& s = Pass();
    EXPECT_DOUBLE_EQ(s.seats[9].bet, 2 + 3 + 4 + 1);
}

TEST_F(BetsAndPots, ChipStacksExtrapolateFromTheFirstTwoUnlessAStackHasItsRegion) {
    TextAt("c0pot0chipstack0", 300, 10, "10");
    TextAt("c0pot0chipstack1", 305, 10, "20"); // step (5, 0)
    PaintText(310, 10, "30");                  // stack 2, extrapolated
    TextAt("c0pot0chipstack3", 350, 20, "40"); // stack 3 has its own region
    PaintText(315, 10, "999");                 // where stack 3 would be by the step
    PaintText(325, 10, "77");                  // stack 5: stack 4 read nothing and ended the count
    TextAt("p7chipstack0", 10, 50, "6");       // a lone stack: stack 1 is missing, which ends the count
    const TableState& s = Pass();
    EXPECT_DOUBLE_EQ(s.pots[0], 100.0);
    EXPECT_DOUBLE_EQ(s.seats[7].bet, 6.0);
}

TEST_F(BetsAndPots, ChipStacksFillOnlyWhatThePilesLeftAndHaveTheUFormToo) {
    TextAt("p1chip00", 10, 10, "5");
    TextAt("p1chipstack0", 20, 10, "50"); // not read: the pile counted above 0
    TextAt("u2chipstack0", 30, 10, "7");  // the u form when the p form has no stack
    TextAt("c0pot3chip00", 40, 10, "0");
    TextAt("c0pot3chipstack0", 50, 10, "9"); // the pile counted 0, so the stack counts
    TextAt("u0pot4chipstack0", 60, 10, "8"); // pots have no u form
    const TableState& s = Pass();
    EXPECT_DOUBLE_EQ(s.seats[1].bet, 5.0);
    EXPECT_DOUBLE_EQ(s.seats[2].bet, 7.0);
    EXPECT_DOUBLE_EQ(s.pots[3], 9.0);
    EXPECT_DOUBLE_EQ(s.pots[4], 0.0);
}

TEST_F(BetsAndPots, CountChipStackResults) {
    TextAt("a0stack0", 10, 10, "");  // stack 0 reads nothing
    TextAt("b0stack0", 20, 10, "0"); // stack 0 reads 0
    TextAt("c9stack0", 30, 10, "8");
    TextAt("c9stack1", 30, 20, ""); // stack 1 reads nothing: the sum so far
    Show();
    EXPECT_DOUBLE_EQ(scraper->CountChipStack("a0stack0"), -1.0);
    EXPECT_DOUBLE_EQ(scraper->CountChipStack("b0stack0"), 0.0);
    EXPECT_DOUBLE_EQ(scraper->CountChipStack("z0stack0"), -1.0); // no region
    EXPECT_DOUBLE_EQ(scraper->CountChipStack("c9stack0"), 8.0);
    EXPECT_DOUBLE_EQ(scraper->CountChips("nochip00"), 0.0);
}

TEST_F(BetsAndPots, PilesThatRunOffTheFrameStopCleanly) {
    TextAt("p5chip00", 0, 4, "1");
    TextAt("p5chip01", 0, 2, "1");
    PaintText(0, 0, "1");                                 // the next chip lies above the frame
    AddRegion(MakeRegion("p5chip10", -3, 4, -2, 5, "I")); // stacks step off the left edge
    // Coordinates at the ends of the 32-bit range: every move saturates instead of overflowing.
    const std::int32_t high = std::numeric_limits<std::int32_t>::max() - 1;
    const std::int32_t low = std::numeric_limits<std::int32_t>::min() + 1;
    AddRegion(MakeRegion("p6chip00", high, high, high + 1, high + 1, "I"));
    AddRegion(MakeRegion("p6chip01", low, low, low + 1, low + 1, "I"));
    AddRegion(MakeRegion("p6chip10", low, high, low + 1, high + 1, "I"));
    AddRegion(MakeRegion("p8chipstack0", low, low, low + 1, low + 1, "I"));
    AddRegion(MakeRegion("p8chipstack1", high, high, high + 1, high + 1, "I"));
    const TableState& s = Pass();
    EXPECT_DOUBLE_EQ(s.seats[5].bet, 3.0);
    EXPECT_DOUBLE_EQ(s.seats[6].bet, 0.0);
    EXPECT_DOUBLE_EQ(s.seats[8].bet, 0.0);
}

TEST_F(BetsAndPots, TotalPotTakesTheFirstSourceAboveZero) {
    const struct {
        const char* number; // c0potA, or null for no region
        const char* chip;   // c0potAchip00
        const char* stack;  // c0potAchipstack0
        double total;
    } cases[] = {
        {"30", "5", "40", 30.0},          {"0", "5", "40", 5.0},
        {"x", nullptr, "40", 40.0},       {nullptr, "0", "40", 40.0},
        {nullptr, nullptr, nullptr, 0.0}, // the stack count gives -1, which is not above 0
        {nullptr, nullptr, "0", 0.0},
    };
    for (const auto& c : cases) {
        Restart();
        if (c.number != nullptr) Text("c0potA", c.number);
        if (c.chip != nullptr) Text("c0potAchip00", c.chip);
        if (c.stack != nullptr) Text("c0potAchipstack0", c.stack);
        EXPECT_DOUBLE_EQ(Pass().totalPot, c.total)
            << (c.number ? c.number : "-") << " " << (c.chip ? c.chip : "-") << " "
            << (c.stack ? c.stack : "-");
    }
}

} // namespace
