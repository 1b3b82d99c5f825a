#include "engine/glyph_recognition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Masks with the given columns from `at`; everything else empty.
ColumnMasks MasksOf(const std::vector<std::uint32_t>& columns, int at = 0) {
    ColumnMasks masks{};
    for (std::size_t i = 0; i < columns.size(); ++i)
        masks[at + i] = columns[i];
    return masks;
}

GlyphRecord GlyphOf(char character, const std::vector<std::uint32_t>& columns) {
    GlyphRecord glyph{};
    glyph.character = static_cast<std::uint8_t>(character);
    for (std::size_t i = 0; i < columns.size(); ++i)
        glyph.columns[i] = columns[i];
    return glyph;
}

// FontTable is 128 KB: on the heap. Glyphs go to slots 1, 2, ... in the order given.
std::unique_ptr<FontTable> FontOf(const std::vector<GlyphRecord>& glyphs, double tolerance = 0.0) {
    auto font = std::make_unique<FontTable>();
    int slot = 1;
    for (const GlyphRecord& glyph : glyphs)
        font->Set(slot++, glyph);
    font->SetTolerance(tolerance);
    return font;
}

// The slot both ways: by walking the font's slots and through the index.
int MatchBothWays(const FontTable& font, const ColumnMasks& masks, int position) {
    const int plain = MatchGlyphAt(font, masks, position);
    const GlyphIndex index(font);
    const GlyphIndex::Entry* entry = index.FindAt(masks, position, font.Tolerance());
    EXPECT_EQ(entry ? entry->slot : 0, plain) << "the index and the walk over the slots disagree";
    return plain;
}

std::string Read(const FontTable& font, const ColumnMasks& masks) {
    char text[kMaxTextLength + 1];
    std::memset(text, 'z', sizeof text);
    const int length = RecognizeText(font, masks, text);
    EXPECT_EQ(static_cast<int>(std::strlen(text)), length);
    return text;
}

// One match to try: the columns at position 0, the tolerance, and the slot expected (0 = none).
struct MatchCase {
    const char* what;
    double tolerance;
    std::vector<std::uint32_t> columns;
    int slot;
};

// A glyph whose first column has its lowest ink one row up (base row 1).
const GlyphRecord kHook = GlyphOf('x', {0b110, 0b011});

TEST(MatchGlyphExact, AlignsOnTheFirstColumnAndAcceptsTextStandingHigher) {
    const auto font = FontOf({kHook});
    ASSERT_EQ(font->Get(1).baseRow, 1);
    struct Case {
        const char* what;
        std::vector<std::uint32_t> columns;
        int slot;
    };
    const Case cases[] = {
        {"as collected", {0b110, 0b011}, 1},
        {"two rows higher", {0b11000, 0b01100}, 1},
        {"one row lower than the base row", {0b011, 0b001}, 0},
        {"ink below the shift", {0b11000, 0b01101}, 0},
        {"second column differs", {0b110, 0b111}, 0},
        {"first column differs", {0b111, 0b011}, 0},
        {"a longer run that starts with the glyph", {0b110, 0b011, 0b111}, 1},
        {"empty first column", {0, 0b110, 0b011}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchBothWays(*font, MasksOf(c.columns), 0), c.slot) << c.what;
}

// Columns of a '4' whose first two columns are those of a narrower '1'.
const GlyphRecord kOne = GlyphOf('1', {0b11111, 0b00001});
const GlyphRecord kFour = GlyphOf('4', {0b11111, 0b00001, 0b00111, 0b00001, 0b11111});

TEST(MatchGlyphExact, TheFirstFittingGlyphInSlotOrderWins) {
    // Sorted widest first: '4' where all five columns fit, '1' where only two do.
    auto sorted = FontOf({kOne, kFour});
    sorted->Sort();
    ASSERT_EQ(sorted->CharAt(1), '4');
    EXPECT_EQ(Read(*sorted, MasksOf({0b11111, 0b00001, 0b00111, 0b00001, 0b11111, 0, 0b11111, 0b00001})),
              "41");
    EXPECT_EQ(Read(*sorted, MasksOf({0b11111, 0b00001, 0b00111, 0b00001, 0b11110})), "1");

    // Unsorted, the narrow glyph in slot 1 takes the first two columns and the rest fits nothing.
    const auto unsorted = FontOf({kOne, kFour});
    EXPECT_EQ(Read(*unsorted, MasksOf({0b11111, 0b00001, 0b00111, 0b00001, 0b11111})), "1");
}

// Free slots are passed over wherever they lie; a glyph for a blank or a control character ends the font,
// and so does, for the exact match only, a glyph without ink.
TEST(MatchGlyphAt, SkipsFreeSlotsAndStopsAtABlankOrControlCharacter) {
    auto font = std::make_unique<FontTable>();
    font->Set(2, GlyphOf('a', {0b1, 0b1}));
    font->Set(4, GlyphOf(0, {0b11})); // a glyph whose character was taken away: free, its columns kept
    font->Set(6, GlyphOf('b', {0b11}));
    font->Set(8, GlyphOf('z', {})); // no ink
    font->Set(10, GlyphOf('c', {0b101}));
    font->Set(12, GlyphOf(' ', {0b111}));
    font->Set(14, GlyphOf('d', {0b1001}));
    const MatchCase cases[] = {
        {"exact, before every gap", 0.0, {0b1, 0b1}, 2},
        {"exact, past a free slot with the same columns", 0.0, {0b11}, 6},
        {"exact, past a glyph without ink", 0.0, {0b101}, 0},
        {"exact, past the blank", 0.0, {0b1001}, 0},
        {"fuzzy, a glyph without ink does not end it", 0.5, {0b101}, 10},
        {"fuzzy, the free slot and the blank itself take no part", 0.5, {0b111}, 6},
        {"fuzzy, past the blank", 0.5, {0b1001}, 0},
    };
    for (const MatchCase& c : cases) {
        font->SetTolerance(c.tolerance);
        EXPECT_EQ(MatchBothWays(*font, MasksOf(c.columns), 0), c.slot) << c.what;
    }
    font->SetTolerance(0.0);
    EXPECT_EQ(Read(*font, MasksOf({0b1, 0b1, 0, 0b11, 0, 0b101, 0, 0b111, 0, 0b1001, 0, 0b1, 0b1})), "aba");
}

// A glyph 'f' of 10 ink bits; an input that differs in 2 bits scores 0.2, in 3 bits 0.3.
const GlyphRecord kFull = GlyphOf('f', {0b11111, 0b11111});

TEST(MatchGlyphFuzzy, TakesTheBestScoreBelowTheTolerance) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const MatchCase cases[] = {
        {"2 of 10 bits off, tolerance 0.25", 0.25, {0b11111, 0b00111}, 1},
        {"3 of 10 bits off, tolerance 0.25", 0.25, {0b11111, 0b00011}, 0},
        {"equal, tolerance 0.25", 0.25, {0b11111, 0b11111}, 1},
        {"2 of 10 bits off, tolerance -1", -1.0, {0b11111, 0b00111}, 0},
        {"equal, tolerance -1", -1.0, {0b11111, 0b11111}, 1},
        {"2 of 10 bits off, tolerance NaN", nan, {0b11111, 0b00111}, 0},
        {"equal, tolerance NaN", nan, {0b11111, 0b11111}, 1},
        {"2 of 10 bits off, tolerance 0.2 (strictly below)", 0.2, {0b11111, 0b00111}, 0},
        {"raised by three rows: aligned to the bottom first", 0.25, {0b11111000, 0b00111000}, 1},
        {"tolerance 0 is the exact match", 0.0, {0b11111, 0b00111}, 0},
    };
    for (const MatchCase& c : cases) {
        const auto font = FontOf({kFull}, c.tolerance);
        EXPECT_EQ(MatchBothWays(*font, MasksOf(c.columns), 0), c.slot) << c.what;
    }
}

TEST(MatchGlyphFuzzy, TheLowerSlotWinsATie) {
    // Both score 0.2 against the input: one misses two bits, the other has two more.
    const GlyphRecord more = GlyphOf('m', {0b11111, 0b00111, 0b00011});
    const std::vector<std::uint32_t> input = {0b11111, 0b00111};
    EXPECT_EQ(MatchBothWays(*FontOf({kFull, more}, 0.25), MasksOf(input), 0), 1);
    EXPECT_EQ(MatchBothWays(*FontOf({more, kFull}, 0.25), MasksOf(input), 0), 1);
    // A perfect fit in a later slot beats a close one in an earlier slot.
    EXPECT_EQ(MatchBothWays(*FontOf({kFull, GlyphOf('p', input)}, 0.25), MasksOf(input), 0), 2);
}

TEST(RecognizeText, JoinsRunsAndStopsAt31Characters) {
    const auto font = FontOf({GlyphOf('a', {0b1}), GlyphOf('b', {0b11}), GlyphOf('c', {0b101, 0b010})});
    std::vector<std::uint32_t> forty;
    for (int i = 0; i < 40; ++i) {
        forty.push_back(i % 2 ? 0b11u : 0b1u);
        forty.push_back(0);
    }
    std::string first31;
    for (int i = 0; i < 31; ++i)
        first31 += i % 2 ? 'b' : 'a';
    EXPECT_EQ(Read(*font, MasksOf(forty)), first31);
    // Glyphs that touch read as one run; a gap never gives a space; runs that fit nothing give nothing.
    EXPECT_EQ(Read(*font, MasksOf({0b1, 0b11, 0b101, 0b010, 0, 0, 0, 0b1})), "abca");
    EXPECT_EQ(Read(*font, MasksOf({0b111, 0b111, 0, 0b1001})), "");
    EXPECT_EQ(Read(*font, MasksOf({})), "");
}

TEST(RecognizeText, TheLastColumnsCompareAgainstEmptyMasks) {
    const auto font = FontOf({GlyphOf('w', {0b1, 0b11, 0b111, 0b1111}), GlyphOf('n', {0b1, 0b11, 0b111})});
    // At 253 only three columns remain before the end of the row: the four-column glyph cannot fit.
    EXPECT_EQ(Read(*font, MasksOf({0b1, 0b11, 0b111}, 253)), "n");
    EXPECT_EQ(Read(*font, MasksOf({0b1, 0b11, 0b111, 0b1111}, 252)), "w");
    EXPECT_EQ(MatchBothWays(*font, MasksOf({0b1, 0b11, 0b111}, 253), 253), 2);
    // Positions outside the row match nothing.
    const ColumnMasks full = MasksOf(std::vector<std::uint32_t>(256, 0b1));
    EXPECT_EQ(MatchBothWays(*font, full, 256), 0);
    EXPECT_EQ(MatchBothWays(*font, full, -1), 0);
}

TEST(RecognizeText, FuzzyRunsSpanSeveralCharacters) {
    const auto font = FontOf({kFull, GlyphOf('i', {0b111})}, 0.25);
    // One run of three characters; the last 'f' misses two bits.
    EXPECT_EQ(Read(*font, MasksOf({0b11111, 0b11111, 0b111, 0b11111, 0b00111})), "fif");
}

// Random fonts (gaps, free slots with columns, glyphs that end the font, duplicate columns, sorted or not)
// and random text: the index returns what the walk over the slots returns at every position and for every
// kind of tolerance.
TEST(GlyphIndex, AgreesWithTheWalkOverTheSlots) {
    std::mt19937 random(20240611);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const double tolerances[] = {0.0, 0.25, 0.5, -1.0, std::numeric_limits<double>::quiet_NaN()};
    auto font = std::make_unique<FontTable>();
    for (int round = 0; round < 24; ++round) {
        font->Clear();
        std::vector<GlyphRecord> glyphs;
        const int count = pick(0, 40);
        for (int g = 0; g < count; ++g) {
            GlyphRecord glyph{};
            // Now and then a free slot that keeps its columns, or a glyph that ends the font: a blank or
            // control character, or no ink.
            const int kind = pick(0, 59);
            glyph.character = static_cast<std::uint8_t>(kind == 0   ? 0
                                                        : kind == 1 ? pick(1, 32)
                                                                    : pick(33, 126));
            const int width = kind == 2 ? 0 : pick(1, 4);
            for (int j = 0; j < width; ++j)
                glyph.columns[j] = static_cast<std::uint32_t>(pick(1, 15));
            glyphs.push_back(glyph);
            font->Set(pick(0, 3) == 0 ? pick(1, kFontSlots - 1) : g + 1, glyph);
        }
        if (round % 2) font->Sort();

        ColumnMasks masks{};
        for (int position = pick(0, 3); position < kMaskColumns && !glyphs.empty();) {
            const GlyphRecord& glyph = glyphs[pick(0, static_cast<int>(glyphs.size()) - 1)];
            const int lift = pick(0, 2);
            for (int j = 0; j < kGlyphColumns && glyph.columns[j] != 0 && position < kMaskColumns; ++j) {
                std::uint32_t column = glyph.columns[j] << lift;
                if (pick(0, 5) == 0) column ^= 1u << pick(0, 5);
                masks[position++] = column;
            }
            position += pick(0, 2);
        }

        GlyphIndex index(*font);
        for (const double tolerance : tolerances) {
            font->SetTolerance(tolerance);
            for (int position = 0; position < kMaskColumns; ++position) {
                const GlyphIndex::Entry* entry = index.FindAt(masks, position, tolerance);
                ASSERT_EQ(entry ? entry->slot : 0, MatchGlyphAt(*font, masks, position))
                    << "round " << round << " tolerance " << tolerance << " position " << position;
            }
        }
    }
}

} // namespace
