// The whole pass: the reset, the order of the readers, the engine copy and one table read end to end.
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "interpreter_fixture.h"

namespace {

// Compares whole objects byte by byte, padding included, so it agrees only when every byte
// matches, not just each field.
bool SameBytes(const TableState& a, const TableState& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TableState ResetTableState() {
    TableState reset;
    reset.Reset();
    return reset;
}

class Pass : public InterpreterTest {
protected:
    // Text places its cells only once a frame exists; 320 x 200 gives 160 two-pixel cells per row,
    // the first at (0, 199) and the second at (2, 199).
    void SetUp() override { MakeFrame(320, 200); }
};

TEST_F(Pass, AnEmptyTableMapLeavesTheResetState) {
    const TableState& s = InterpreterTest::Pass();
    EXPECT_TRUE(SameBytes(s, ResetTableState()));
    EXPECT_EQ(s.limitKind, LimitUnknown);
    EXPECT_TRUE(IsEmptyRect(s.sliderHandleRect));
}

TEST_F(Pass, TheStateStartsValueInitialisedOnTheHeapAndInStaticStorage) {
    // Static storage is zero-filled before any constructor runs; the case below fills the memory
    // with 0xA5 first, so there only what construction writes can make it match.
    static bk_scraper staticScraper;
    const auto heapScraper = std::make_unique<bk_scraper>();
    EXPECT_TRUE(SameBytes(staticScraper.State(), ResetTableState()));
    EXPECT_TRUE(SameBytes(heapScraper->State(), ResetTableState()));
    EXPECT_EQ(heapScraper->State().limitKind, LimitUnknown);

    // Memory the allocator hands back after earlier use holds old bytes, padding included.
    void* memory = ::operator new (sizeof(bk_scraper), std::align_val_t{alignof(bk_scraper)});
    // Every byte, padding included, starts as 0xA5, as memory reused from earlier allocations
    // might.
    std::memset(memory, 0xA5, sizeof(bk_scraper));
    // Placement new without parentheses default-initialises, so nothing zeroes the state here; the
    // expectation holds only if construction writes every byte the reset writes.
    bk_scraper* reused = new (memory) bk_scraper;
    EXPECT_TRUE(SameBytes(reused->State(), ResetTableState()));
    // The object was built with placement new, so it is destroyed by hand and its memory freed
    // with the alignment it was allocated with.
    reused->~bk_scraper();
    ::operator delete (memory, std::align_val_t{alignof(bk_scraper)});
}

TEST_F(Pass, TwoPassesGiveTheSameStateAndNothingSurvivesADeletedRegion) {
    Text("p1balance", "300");
    Text("p1name", "Zed");
    Text("c0smallblind", "5");
    const TableState first = InterpreterTest::Pass();
    // A second pass over the same frame must carry nothing from the first into the bytes of the
    // state.
    const TableState second = InterpreterTest::Pass();
    EXPECT_TRUE(SameBytes(first, second));
    TableState copied;
    EXPECT_TRUE(SameBytes(scraper->GetState(copied), second));
    EXPECT_DOUBLE_EQ(first.seats[1].balance, 300.0);

    // Once a region is gone, its field must fall back to the reset value with its known bit clear,
    // while p1name, still present, is read again.
    map.regions.RemoveByName("p1balance");
    map.regions.RemoveByName("c0smallblind");
    const TableState& third = InterpreterTest::Pass();
    EXPECT_DOUBLE_EQ(third.seats[1].balance, 0.0);
    EXPECT_EQ(third.seats[1].flags & SeatBalanceKnown, 0u);
    EXPECT_STREQ(third.seats[1].name, "Zed");
    EXPECT_DOUBLE_EQ(third.smallBlind, 0.0);
    EXPECT_EQ(third.known & KnownSmallBlind, 0u);
}

// The regions give 1 and 4; the title pattern then gives 2 and 0. The 2 replaces the 1, the 0 is
// not stored, and the known bits set from the regions stay.
TEST_F(Pass, APatternValueReplacesTheRegionsValueAndItsKnownBitStays) {
    Text("c0smallblind", "1");
    Text("c0bigblind", "4");
    AddSymbol("windowtext", "Blinds 2/0");
    AddSymbol("ttlimits", "Blinds ^s/^b");
    const TableState& s = InterpreterTest::Pass();
    EXPECT_DOUBLE_EQ(s.smallBlind, 2.0);
    EXPECT_DOUBLE_EQ(s.bigBlind, 4.0); // the pattern's 0 does not replace it
    EXPECT_EQ(s.known & (KnownSmallBlind | KnownBigBlind),
              static_cast<std::uint32_t>(KnownSmallBlind | KnownBigBlind));
}

TEST_F(Pass, LaterPatternsReplaceEarlierValues) {
    // The title pattern gives 5 and 10. The c0limits pattern on its region's text then gives 7,
    // and the c0limits0 pattern reads 0, which is not stored, so 10 stays; patterns set no known
    // bits.
    AddSymbol("windowtext", "5/10");
    AddSymbol("ttlimits", "^s/^b");
    AddSymbol("c0limits", "^s");
    AddSymbol("c0limits0", "^b");
    Text("c0limits", "7");
    Text("c0limits0", "0");
    const TableState& s = InterpreterTest::Pass();
    EXPECT_DOUBLE_EQ(s.smallBlind, 7.0);
    EXPECT_DOUBLE_EQ(s.bigBlind, 10.0);
    EXPECT_EQ(s.known, 0u);
}

// The kind bit is expected only where the title decided; where only the c0limits region gives the
// kind, the kind is set but the bit is not.
TEST_F(Pass, TheFirstSourceOfTheLimitKindWins) {
    const struct {
        const char* title;
        const char* titlePattern; // ttlimits
        const char* regionText;   // c0limits, read with the pattern ^L
        int kind;
        bool knownFromTitle;
    } cases[] = {
        {"pot limit 1/2", "", "fl", LimitPotLimit, true},
        {"Table 9", "^*9^L", "NL", LimitNoLimit, false}, // the title pattern ends with the text
        {"Table 9 FIXEDLIMIT", "^*F^L", "NL", LimitFixedLimit, true},
        {"Table 9", "", "NL", LimitNoLimit, false},
        {"", "^L", "pl", LimitPotLimit, false},
        {"Table PotLimit", "^*P^L", "NL", LimitPotLimit, true},
    };
    for (const auto& c : cases) {
        // Restart empties the map and repaints a blank frame of the same size, so each case starts
        // with no regions, symbols or colours from the one before.
        Restart();
        AddSymbol("windowtext", c.title);
        AddSymbol("ttlimits", c.titlePattern);
        AddSymbol("c0limits", "^L");
        Text("c0limits", c.regionText);
        const TableState& s = InterpreterTest::Pass();
        EXPECT_EQ(s.limitKind, c.kind) << c.title;
        EXPECT_EQ((s.known & KnownLimitKind) != 0, c.knownFromTitle) << c.title;
    }
}

// The title holds no limit word, and the pattern under ttlimits0 has no ^L, so the title gives the
// blinds but no kind.
TEST_F(Pass, ATitlePatternSetsTheKindWhenTheTitleWordsGiveNone) {
    AddSymbol("windowtext", "Omaha Hi 5/10");
    AddSymbol("ttlimits0", "Omaha Hi ^s/^b");
    AddSymbol("c0limits", "^L");
    Text("c0limits", "NL");
    const TableState& s = InterpreterTest::Pass();
    EXPECT_EQ(s.limitKind, LimitNoLimit); // from the c0limits pattern; no kind bit
    EXPECT_EQ(s.known & KnownLimitKind, 0u);
    EXPECT_DOUBLE_EQ(s.smallBlind, 5.0);
    EXPECT_DOUBLE_EQ(s.bigBlind, 10.0);
}

// The user's bet and cards and the living flags all get readable texts, yet the pass must leave
// those fields at their reset values.
TEST_F(Pass, TheUsersBetAndCardsAndTheLivingFlagAreNeverWritten) {
    Text("ubet", "50");
    Text("ucardface0", "Ah");
    Text("p0living", "1");
    Text("u0living", "living");
    const TableState& s = InterpreterTest::Pass();
    EXPECT_DOUBLE_EQ(s.user.bet, 0.0);
    EXPECT_EQ(s.user.cards[0], 0);
    for (const SeatRecord& seat : s.seats)
        EXPECT_EQ(seat.flags & SeatLiving, 0u);
}

TEST_F(Pass, TheFilterEmptiesTheRegionsItNames) {
    Text("p1balance", "300");
    Text("p2balance", "400");
    Show();
    // With the filter p1 the pass empties the p1 regions, so seat 1 reads 0 while seat 2 is still
    // read.
    EXPECT_EQ(scraper->ScrapeAll("p1"), 0);
    EXPECT_DOUBLE_EQ(state.seats[1].balance, 0.0);
    EXPECT_DOUBLE_EQ(state.seats[2].balance, 400.0);
}

TEST_F(Pass, TheInterpreterWorksOnACopyOfTheEngineThatSharesItsFrame) {
    // The engine of type pelmariter holds the table map and the frame, and the bk_scraper copy is
    // made from it by assignment.
    const auto engine = std::make_unique<pelmariter>();
    Text("p4balance", "75");
    Show();
    engine->tableMap = map;
    ASSERT_TRUE(engine->grabber.InjectFrame(frameWidth, frameHeight, frame));

    auto copy = std::make_unique<bk_scraper>();
    copy->ScrapeAll(nullptr); // a pass on the empty copy ...
    *copy = *engine;          // ... then the global state by assignment, as the table-state dialog does
    EXPECT_EQ(copy->ScrapeAll(nullptr), 0);
    EXPECT_DOUBLE_EQ(copy->State().seats[4].balance, 75.0);
    // The copy reads through the engine's pixel buffer, so both grabbers must point at the same
    // bits.
    EXPECT_EQ(copy->grabber.Bits(), engine->grabber.Bits()); // one frame, not a copy

    // Destroying the copy must leave the engine's shared frame intact: its width and bottom-left
    // pixel still read as injected.
    copy.reset();
    ASSERT_EQ(engine->grabber.Width(), frameWidth);
    EXPECT_EQ(engine->grabber.PixelAt(0, frameHeight - 1),
              frame[static_cast<std::size_t>(frameHeight - 1) * frameWidth]);
}

// One small table, drawn into a frame and read through a table map made for it.
class EndToEnd : public Pass {
protected:
    static constexpr std::uint32_t kInk = 0x00F0F0F0u;
    // Sixteen characters, so k + 1 runs from 1 to 16 and the first-column mask 1 | (k + 1) << 1
    // fits in six bits; 'o' at k = 15 gives 33.
    static constexpr const char* kCharset = "0123456789,ABbno";

    void SetUp() override {
        Pass::SetUp();
        // Each character is two columns: a distinct first column with its bottom bit set, then a full one.
        for (int k = 0; kCharset[k] != '\0'; ++k) {
            GlyphRecord glyph{};
            glyph.character = static_cast<std::uint8_t>(kCharset[k]);
            // The bottom bit is always set and the bits above it hold k + 1, so each first column
            // differs; '0' gives 3, '1' gives 5.
            glyph.columns[0] = 1u | static_cast<std::uint32_t>(k + 1) << 1;
            glyph.columns[1] = 0x3Fu;
            ASSERT_NE(map.fonts[0].Add(glyph), 0);
        }
    }
    // Draws the text with its bottom row at y, one blank column between characters; a T0 region over it.
    void TextRegion(const char* name, std::int32_t x, std::int32_t y, const char* text) {
        std::int32_t column = x;
        for (const char* c = text; *c != '\0'; ++c) {
            // The index of the character in kCharset is the same k SetUp used for its glyph, so
            // the painted columns match the stored ones.
            const auto k = static_cast<std::uint32_t>(std::strchr(kCharset, *c) - kCharset);
            const std::uint32_t columns[2] = {1u | (k + 1) << 1, 0x3Fu};
            for (std::uint32_t mask : columns) {
                // Bit 0 is the bottom row y and bit 5 is y - 5; '0', with mask 3, paints rows y
                // and y - 1 in its first column.
                for (int bit = 0; bit < 6; ++bit)
                    if (mask >> bit & 1u) Paint(column, y - bit, kInk);
                ++column;
            }
            ++column;
        }
        // The region runs from one column left of the text to one past the trailing blank column,
        // and from y - 7 down to y, leaving background around the six painted rows.
        AddRegion(MakeRegion(name, x - 1, y - 7, column + 1, y + 1, "T0", kInk, 0));
    }
    // A card face of 6 x 6 pixels in a pattern of its own, stored as an image named by the card.
    void CardImage(const char* name, std::int32_t x, std::int32_t y, std::uint32_t seed) {
        AddRegion(MakeRegion(name, x, y, x + 6, y + 6, "I"));
        auto image = std::make_unique<ImageRecord>();
        image->width = 6;
        image->height = 6;
        for (int i = 0; i < 36; ++i) {
            // i % 7 across rows of 6 starts each row at a different step (0, 6, 5, 4, 3, 2), so no
            // two rows repeat, and the seed sets each image's colours apart.
            const std::uint32_t pixel =
                0x00200000u + seed * 0x1111u + static_cast<std::uint32_t>(i % 7) * 0x30u;
            image->pixels[i] = pixel;
            Paint(x + i % 6, y + i / 6, pixel);
        }
        // Seeds 1, 2 and 3 name the image Ah, Kd and 7c; any other seed gives Ts, so p3cardface0
        // with seed 4 reads Ts.
        SafeStrCopy(image->name, seed == 1 ? "Ah" : seed == 2 ? "Kd" : seed == 3 ? "7c" : "Ts", kNameWidth);
        ASSERT_NE(map.images.Add(*image), 0);
    }
    // A colour region over a block: "1" when the block has the colour, "0" otherwise.
    void ColorRegion(const char* name, std::int32_t x, std::int32_t y, bool lit) {
        const std::uint32_t green = 0x0000C000u;
        Fill(Rect{x, y, x + 4, y + 4}, lit ? green : kBackground);
        AddRegion(MakeRegion(name, x, y, x + 4, y + 4, "C", green, 10));
    }
};

TEST_F(EndToEnd, ASmallTableReadsFieldByField) {
    CardImage("c0cardface0", 100, 10, 1);
    CardImage("c0cardface1", 110, 10, 2);
    CardImage("c0cardface2", 120, 10, 3);
    CardImage("p3cardface0", 200, 60, 4);
    AddRegion(MakeRegion("c0cardface3", 130, 10, 136, 16, "I")); // no card there
    TextRegion("p0balance", 10, 60, "150");
    TextRegion("p0name", 10, 80, "Bob");
    TextRegion("p3balance", 200, 80, "2,500");
    TextRegion("p3name", 200, 100, "Ann7");
    Text("p0bet", "20");
    Text("p3bet", "$40");
    Text("c0pot0", "45");
    ColorRegion("p3dealer", 250, 60, true);
    ColorRegion("p0dealer", 250, 70, false);
    ColorRegion("p0seated", 260, 60, true);
    ColorRegion("p3seated", 260, 70, true);
    // p5seated is unlit, so seat 5 must show no flags at all.
    ColorRegion("p5seated", 260, 80, false);
    for (int n = 0; n < 3; ++n) {
        const char digit = static_cast<char>('0' + n);
        char button[] = "i0button";
        char label[] = "i0label";
        char stateName[] = "i0state";
        button[1] = label[1] = stateName[1] = digit;
        AddRegion(MakeRegion(button, 10 + 40 * n, 150, 40 + 40 * n, 170, "N"));
        Text(label, n == 0 ? "Fold" : n == 1 ? "Call" : "Raise");
        ColorRegion(stateName, 12 + 40 * n, 152, n != 2);
    }
    AddSymbol("windowtext", "Table 5 - NL - $1/$2 Hand #777");
    // ^* skips to the dollar sign, and with the kind NL already known from the title words, ^v/^V
    // fills the blinds 1 and 2.
    AddSymbol("ttlimits", "^*$^v/^V");

    const TableState& s = InterpreterTest::Pass();

    EXPECT_EQ(s.board[0], 0xE3);
    EXPECT_EQ(s.board[1], 0xD2);
    EXPECT_EQ(s.board[2], 0x71);
    EXPECT_EQ(s.board[3], 0);
    EXPECT_EQ(s.board[4], 0);
    EXPECT_EQ(s.seats[3].cards[0], 0xA4);
    EXPECT_EQ(s.seats[3].cards[1], 0);

    EXPECT_STREQ(s.seats[0].name, "Bob");
    EXPECT_DOUBLE_EQ(s.seats[0].balance, 150.0);
    EXPECT_DOUBLE_EQ(s.seats[0].bet, 20.0);
    EXPECT_EQ(s.seats[0].flags, static_cast<std::uint32_t>(SeatSeated | SeatNameKnown | SeatBalanceKnown));
    EXPECT_STREQ(s.seats[3].name, "Ann7");
    EXPECT_DOUBLE_EQ(s.seats[3].balance, 2500.0);
    EXPECT_DOUBLE_EQ(s.seats[3].bet, 40.0);
    EXPECT_EQ(s.seats[3].flags,
              static_cast<std::uint32_t>(SeatSeated | SeatDealer | SeatNameKnown | SeatBalanceKnown));
    for (int i : {1, 2, 4, 5, 6, 7, 8, 9}) {
        EXPECT_STREQ(s.seats[i].name, "") << i;
        EXPECT_EQ(s.seats[i].flags, 0u) << i;
        EXPECT_DOUBLE_EQ(s.seats[i].bet, 0.0) << i;
    }

    EXPECT_DOUBLE_EQ(s.pots[0], 45.0);
    EXPECT_DOUBLE_EQ(s.totalPot, 0.0);
    EXPECT_DOUBLE_EQ(s.handNumber, 777.0);
    EXPECT_DOUBLE_EQ(s.smallBlind, 1.0);
    EXPECT_DOUBLE_EQ(s.bigBlind, 2.0);
    EXPECT_DOUBLE_EQ(s.bigBet, 0.0);
    EXPECT_DOUBLE_EQ(s.ante, 0.0);
    EXPECT_EQ(s.limitKind, LimitNoLimit);
    EXPECT_EQ(s.isTournament, 0u);
    // The blinds from the title pattern set no known bit; only the hand number and the kind from
    // the title words do.
    EXPECT_EQ(s.known, static_cast<std::uint32_t>(KnownHandNumber | KnownLimitKind));

    // Captions alone decide fold, call and raise; the states do not matter for them.
    EXPECT_EQ(s.buttons, static_cast<std::uint32_t>(ButtonFold | ButtonCall | ButtonRaise));
    EXPECT_EQ(RectText(s.foldRect), "(10, 150, 40, 170)");
    EXPECT_EQ(RectText(s.callRect), "(50, 150, 80, 170)");
    EXPECT_EQ(RectText(s.raiseRect), "(90, 150, 120, 170)");
    EXPECT_EQ(RectText(s.swagRect), kEmptyRect); // no i4button
    EXPECT_EQ(RectText(s.sliderRect), kEmptyRect);
    EXPECT_EQ(RectText(s.checkRect), kEmptyRect);
}

} // namespace
