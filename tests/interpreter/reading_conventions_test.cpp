// Lookups by name convention: the seat's 'p' region and its 'u' fallback, names, numbers, rectangles and
// symbols.
#include <cstring>
#include <string>

#include "interpreter_fixture.h"

namespace {

using ReadingConventions = InterpreterTest;

// A p-form text is kept unless it is empty or begins with a byte above 127. Only then is the u
// form read, and the caller's buffer is left holding the u name. A usable p text wins even when a
// u form exists, as p5 shows.
TEST_F(ReadingConventions, SeatTextFallsBackToTheUFormForEmptyOrForeignText) {
    Result("p3dealer", "");
    Result("u3dealer", "1");
    Result("p4dealer", "\2421"); // first byte above 127
    Result("p5dealer", "yes");
    Result("u5dealer", "no");

    // SeatText writes the name it last tried into this buffer, so the buffer must be writable and
    // room for the u name is needed.
    char name[32] = "p3dealer";
    const char* text = scraper->SeatText(name);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "1");
    EXPECT_STREQ(name, "u3dealer"); // the last form tried

    std::strcpy(name, "p4dealer");
    // The p4 text is refused for its first byte, and there is no u4dealer region, so null comes
    // back rather than the foreign text.
    EXPECT_EQ(scraper->SeatText(name), nullptr);
    std::strcpy(name, "p5dealer");
    EXPECT_STREQ(scraper->SeatText(name), "yes");
    std::strcpy(name, "p6dealer");
    EXPECT_EQ(scraper->SeatText(name), nullptr); // no region at all
}

// SeatNameText counts letters and digits in both forms and keeps the larger count. "X.Y." has 2
// against 7 for "Player7", so the u form wins. A missing form counts 0.
TEST_F(ReadingConventions, SeatNameTextTakesTheFormWithMoreLettersAndDigits) {
    Result("p2name", "X.Y.");
    Result("u2name", "Player7");
    Result("p3name", "Ann1");
    Result("u3name", "Bob2"); // equal counts: the p form wins
    Result("u4name", "Cy");   // no p form: its empty result has fewer

    char name[32] = "p2name";
    EXPECT_STREQ(scraper->SeatNameText(name), "Player7");
    std::strcpy(name, "p3name");
    EXPECT_STREQ(scraper->SeatNameText(name), "Ann1");
    std::strcpy(name, "p4name");
    EXPECT_STREQ(scraper->SeatNameText(name), "Cy");
    std::strcpy(name, "p5name");
    EXPECT_STREQ(scraper->SeatNameText(name), ""); // never null
}

// All-in words are looked for only when the flag is set and within the first 15 characters. They
// match in any case and with "ln" for "ll", but not when split by a blank. Other text is read as
// an amount: a trailing c means cents (50c is 0.5), and a dollar sign and commas are passed over.
TEST_F(ReadingConventions, NumberFromRegion) {
    const struct {
        const char* text;
        int allIn;
        int found;
        double value;
    } cases[] = {
        {"All-In", 1, 1, 0.0}, {"All-In", 0, 0, 0.0},
        {"ALLIN", 1, 1, 0.0},  {"is all-ln", 1, 1, 0.0},
        {"Allln!", 1, 1, 0.0}, {"ALL IN", 1, 0, 0.0},
        {"0", 0, 1, 0.0},      {"50c", 0, 1, 0.5},
        {"12.50c", 0, 0, 0.0}, {"$1,234.56", 0, 1, 1234.56},
        {"1.5", 0, 1, 15.0},   {"", 1, 0, 0.0},
        {"abc", 1, 0, 0.0},    {".......... all-in", 1, 0, 0.0}, // the word lies past the first 15 characters
    };
    for (const auto& c : cases) {
        Result("c0test", c.text);
        // found starts at -1, so each case proves that the call writes it whether or not a number
        // is read.
        int found = -1;
        const double value = scraper->NumberFromRegion("c0test", found, c.allIn);
        EXPECT_EQ(found, c.found) << "'" << c.text << "' all-in " << c.allIn;
        EXPECT_DOUBLE_EQ(value, c.value) << "'" << c.text << "' all-in " << c.allIn;
    }
    int found = -1;
    EXPECT_DOUBLE_EQ(scraper->NumberFromRegion("c0missing", found, 1), 0.0);
    EXPECT_EQ(found, 0);
}

// SeatNumber turns to the u form when the p form gives no number, not only when it has no text:
// p4bet's "x" gives way to u4bet's 7.
TEST_F(ReadingConventions, SeatNumberAndReadNumber) {
    Result("u3bet", "25");
    Result("p4bet", "x");
    Result("u4bet", "7");
    char name[32] = "p3bet";
    int found = 0;
    EXPECT_DOUBLE_EQ(scraper->SeatNumber(name, found, 0), 25.0);
    EXPECT_EQ(found, 1);
    std::strcpy(name, "p4bet");
    EXPECT_DOUBLE_EQ(scraper->SeatNumber(name, found, 0), 7.0);
    std::strcpy(name, "p5bet");
    EXPECT_DOUBLE_EQ(scraper->SeatNumber(name, found, 0), 0.0);
    EXPECT_EQ(found, 0);

    double value = 9.0;
    scraper->ReadNumber("c0nothing", value, found);
    EXPECT_DOUBLE_EQ(value, 0.0); // written even when nothing was read
    EXPECT_EQ(found, 0);
}

TEST_F(ReadingConventions, CopyResultRegionRectAndSymbols) {
    Result("i0label", "Fold", Rect{10, 20, 30, 40});
    AddSymbol("present", "text");
    AddSymbol("blank", "");

    // The buffer is filled with x so that the check on output[3] shows a limit of 3 writes two
    // characters and a terminator, and nothing further.
    char output[8];
    std::memset(output, 'x', sizeof output);
    scraper->CopyResult("i0label", output, 3);
    EXPECT_STREQ(output, "Fo");
    EXPECT_EQ(output[3], 'x');

    Rect rect{1, 2, 3, 4};
    EXPECT_EQ(RectText(*scraper->RegionRect(&rect, "i0label")), "(10, 20, 30, 40)");
    // A missing region gives the empty rectangle, not the caller's {1, 2, 3, 4}.
    EXPECT_EQ(RectText(*scraper->RegionRect(&rect, "i9label")), kEmptyRect);

    EXPECT_STREQ(scraper->SymbolText("present"), "text");
    EXPECT_STREQ(scraper->SymbolText("absent"), "");
    EXPECT_EQ(scraper->HasSymbol("blank"), 1); // present with an empty text
    EXPECT_EQ(scraper->HasSymbol("absent"), 0);
}

// Only names spelled exactly as p, the seat digit, then balance are read. A capital P or B hides
// the value, and that seat stays at 0.
TEST_F(ReadingConventions, NamesAreMatchedExactlyAndCaseSensitively) {
    Result("p0balance", "100");
    Result("P1balance", "200"); // not a seat name: the first character is upper case
    Result("p2Balance", "300");
    scraper->ResetState();
    scraper->ReadBalances();
    EXPECT_DOUBLE_EQ(state.seats[0].balance, 100.0);
    EXPECT_DOUBLE_EQ(state.seats[1].balance, 0.0);
    EXPECT_DOUBLE_EQ(state.seats[2].balance, 0.0);
}

} // namespace
