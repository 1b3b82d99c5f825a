// One table-state pass over a full-ring table on a 1024 x 768 frame: ten seats with names and balances in
// a 5 x 7 font, bets, cards, dealer and seat flags, the board, pots, a chip pile, four action buttons, a
// slider, and the window title with its limits patterns. The baseline is what every pass has to do anyway,
// the engine copy plus scrape-all; the ratio shows what the readers add to it (the aim is below 1.2).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/against_baseline.h"
#include "bench/bench_table_builder.h"
#include "engine/pelmariter.h"
#include "interpreter/bk_scraper.h"
#include "tests/support/record_builders.h"

namespace {

// The frame's size, the felt background, the text ink, and the colour of every lit flag, slider
// handle and button state.
constexpr std::int32_t kWidth = 1024;
constexpr std::int32_t kHeight = 768;
constexpr std::uint32_t kFelt = 0x00206020u;
constexpr std::uint32_t kInk = 0x00F0F0F0u;
constexpr std::uint32_t kLit = 0x0000C000u;

// Builds the frame and the table map that reads it in step: each helper paints into frame and adds
// the region that covers what it painted.
struct Table {
    // The engine holds the table map and the injected frame. The interpreter is assigned from it
    // before every pass.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    std::unique_ptr<bk_scraper> interpreter = std::make_unique<bk_scraper>();
    bench::Frame frame{kWidth, kHeight, kFelt};
    // Counts image regions, so that each stored image gets a base colour of its own.
    int nextImage = 0;

    void AddRegion(const char* name, std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom, const char* code, std::uint32_t color = 0, std::int32_t radius = 0) {
        engine->tableMap.regions.Add(MakeRegion(name, left, top, right, bottom, code, color, radius));
    }
    void AddSymbol(const char* name, const char* text) {
        engine->tableMap.symbols.Add(MakeSymbol(name, text));
    }
    // Text in the font at (x, y) (top-left), read by a T0 region.
    void TextRegion(const char* name, std::int32_t x, std::int32_t y, const std::string& text) {
        frame.DrawText(x, y, text, kInk);
        // The box starts 2 pixels above and to the left of the text, and is 92 wide and 11 high.
        // It is read in ink with radius 0.
        AddRegion(name, x - 2, y - 2, x + 90, y + 9, "T0", kInk, 0);
    }
    // A block of 8 x 12 pixels in a pattern of its own, stored as an image named by the text.
    void ImageRegion(const char* name, std::int32_t x, std::int32_t y, const char* text) {
        AddRegion(name, x, y, x + 8, y + 12, "I");
        auto image = std::make_unique<ImageRecord>();
        image->width = 8;
        image->height = 12;
        // The first image's base is 0x00310307. Pixel i sits at (x + i % 8, y + i / 8) with value
        // base + (i % 5) * 0x11, so i = 6 lands at (x + 6, y) with base + 0x11. The frame is
        // painted with the same value, so the frame and the stored image agree pixel for pixel.
        const std::uint32_t base = 0x00300000u + static_cast<std::uint32_t>(++nextImage) * 0x00010307u;
        for (int i = 0; i < 96; ++i) {
            image->pixels[i] = base + static_cast<std::uint32_t>(i % 5) * 0x11u;
            frame.Paint(x + i % 8, y + i / 8, image->pixels[i]);
        }
        SafeStrCopy(image->name, text, kNameWidth);
        engine->tableMap.images.Add(*image);
    }
    void ColorRegion(const char* name, std::int32_t x, std::int32_t y, bool lit) {
        // A 6 x 6 square of the lit colour or of the felt. The region looks for the lit colour
        // with radius 20.
        frame.Fill(x, y, x + 6, y + 6, lit ? kLit : kFelt);
        AddRegion(name, x, y, x + 6, y + 6, "C", kLit, 20);
    }

    Table() {
        // Only the characters the texts use: digits, the letters of the names, labels and limits,
        // and $, / and comma. Sort runs once they are all in.
        bench::AddGlyphs(engine->tableMap.fonts[0], "0123456789ABCDEFILNOPRSY$/,");
        engine->tableMap.fonts[0].Sort();

        // Two cards per seat: seat s shows cards[2 * s] and cards[2 * s + 1].
        const char* cards[] = {"Ah", "Kd", "Qs", "Jc", "Th", "9d", "8s", "7c", "6h", "5d",
                               "4s", "3c", "2h", "As", "Ks", "Qd", "Jh", "Tc", "9s", "8d"};
        for (int seat = 0; seat < 10; ++seat) {
            // Seats 0 to 4 sit on the top row and 5 to 9 on the bottom, 190 pixels apart; seat 7
            // is at (420, 520).
            const std::int32_t x = 40 + (seat % 5) * 190;
            const std::int32_t y = seat < 5 ? 60 : 520;
            char name[32];
            // Writes the seat's digit over the template's second character, so "p0name" becomes
            // "p3name" for seat 3. It hands back the same buffer every time, so each name must be
            // used before the next call.
            auto named = [&](const char* templ) {
                SafeStrCopy(name, templ, sizeof name);
                name[1] = static_cast<char>('0' + seat);
                return name;
            };
            TextRegion(named("p0name"), x, y, std::string("PLAYER") + static_cast<char>('0' + seat));
            // Seat 2 shows "$1,225", the 1225 that Check expects.
            TextRegion(named("p0balance"), x, y + 14, "$1,2" + std::to_string(seat) + "5");
            // Only seats 0, 3, 6 and 9 show a bet text ("$5", "$35", "$65", "$95"); the rest get
            // an empty one.
            TextRegion(named("p0bet"), x, y + 100, seat % 3 == 0 ? "$" + std::to_string(10 * seat + 5) : "");
            char card[] = "p0cardface0";
            card[1] = static_cast<char>('0' + seat);
            ImageRegion(card, x, y + 30, cards[2 * seat]);
            // Character 10 is the card's index, so the second card has the same name ending in 1
            // and sits 10 pixels to the right.
            card[10] = '1';
            ImageRegion(card, x + 10, y + 30, cards[2 * seat + 1]);
            // Seat 4 is the only dealer, every seat but 7 is seated, even seats are active, and no
            // card back is lit.
            ColorRegion(named("p0dealer"), x + 30, y + 30, seat == 4);
            ColorRegion(named("p0seated"), x + 40, y + 30, seat != 7);
            ColorRegion(named("p0active"), x + 50, y + 30, seat % 2 == 0);
            ColorRegion(named("p0cardback"), x + 60, y + 30, false);
        }
        const char* board[] = {"2c", "7d", "Jd", "Qh", "3s"};
        for (int k = 0; k < 5; ++k) {
            // Board cards c0cardface0 to c0cardface4, 12 pixels apart on row 300.
            char name[] = "c0cardface0";
            name[10] = static_cast<char>('0' + k);
            ImageRegion(name, 400 + 12 * k, 300, board[k]);
        }
        TextRegion("c0pot0", 400, 330, "$1,250");
        TextRegion("c0pot1", 400, 345, "$80");
        TextRegion("c0handnumber", 20, 10, "12345678");
        TextRegion("c0limits", 20, 25, "NL $5/$10");
        // The limits text gets a pattern symbol of the same name. windowtext holds the title, and
        // ttlimits is a second pattern.
        AddSymbol("c0limits", "^L ^s/^b");
        AddSymbol("windowtext", "Table 5 - NL Holdem - $5/$10 - Hand #12345678");
        AddSymbol("ttlimits", "^*$^v/^V");
        // A pile of two chips, one above the other, in front of seat 1.
        ImageRegion("p1chip00", 300, 200, "25");
        // Sits 12 pixels above the first chip, its own height, so the two blocks touch. Seat 1 has
        // no bet text, yet Check expects 75 for it, the sum of these two chips' names.
        ImageRegion("p1chip01", 300, 188, "50");
        const char* labels[] = {"FOLD", "CALL", "RAISE", "ALLIN"};
        // Each button n has a region, its label inside it and a lit state square; Check expects
        // all four button flags.
        for (int n = 0; n < 4; ++n) {
            char button[] = "i0button";
            char label[] = "i0label";
            char stateName[] = "i0state";
            button[1] = label[1] = stateName[1] = static_cast<char>('0' + n);
            AddRegion(button, 600 + 90 * n, 700, 680 + 90 * n, 730, "N");
            TextRegion(label, 610 + 90 * n, 710, labels[n]);
            ColorRegion(stateName, 670 + 90 * n, 702, true);
        }
        AddRegion("i3slider", 600, 670, 900, 690, "N");
        AddRegion("i3edit", 910, 670, 990, 690, "N");
        // The lit block sits at 750, while the handle region's own box starts at 600; Check
        // expects the handle at 750.
        frame.Fill(750, 670, 758, 690, kLit);
        AddRegion("i3handle", 600, 670, 608, 690, "C", kLit, 0);

        // Given to the grabber only after every region has painted into the frame.
        engine->grabber.InjectFrame(frame.width, frame.height, frame.pixels);
    }

    // A few values that must come out of a pass, so that the benchmark measures a working table.
    bool Check(std::string* problem) {
        *interpreter = *engine;
        // Assigned as in each timed pass, then one full scrape.
        interpreter->ScrapeAll(nullptr);
        const TableState& s = interpreter->State();
        // The first value that fails names itself in problem, and the later ones are not checked.
        if (std::strcmp(s.seats[3].name, "PLAYER3") != 0)
            *problem = std::string("seat 3 name '") + s.seats[3].name + "'";
        else if (s.seats[2].balance != 1225.0)
            *problem = "seat 2 balance " + std::to_string(s.seats[2].balance);
        else if (s.seats[3].bet != 35.0 || s.seats[1].bet != 75.0)
            *problem = "bets " + std::to_string(s.seats[3].bet) + " " + std::to_string(s.seats[1].bet);
        else if (s.board[4] != 0x34 || s.seats[0].cards[0] != 0xE3)
            *problem = "cards";
        else if (s.buttons != (ButtonFold | ButtonCall | ButtonRaise | ButtonAllIn))
            *problem = "buttons " + std::to_string(s.buttons);
        else if (s.sliderHandleRect.left != 750)
            *problem = "slider handle at " + std::to_string(s.sliderHandleRect.left);
        else if (s.limitKind != LimitNoLimit || s.smallBlind != 5.0 || s.bigBlind != 10.0 ||
                 s.handNumber != 12345678.0 || s.pots[0] != 1250.0)
            *problem = "table values";
        // problem must come in empty, since true only means that nothing was written into it.
        return problem->empty();
    }
};

Table& TheTable() {
    // Built once, on the first call, and shared.
    static Table table;
    return table;
}

void BM_InterpreterPass(benchmark::State& state) {
    Table& table = TheTable();
    std::string problem;
    // A table that does not read right is not timed.
    if (!table.Check(&problem)) {
        state.SkipWithError(problem.c_str());
        return;
    }
    bench::RunAgainstBaseline(
        state,
        [&] {
            *table.interpreter = *table.engine;
            // The qualified call skips virtual dispatch and runs pelmariter's own ScrapeAll. The
            // baseline is therefore the copy plus scrape-all, and the ratio shows what
            // bk_scraper's ScrapeAll costs on top of it.
            benchmark::DoNotOptimize(table.interpreter->pelmariter::ScrapeAll(nullptr));
        },
        [&] {
            *table.interpreter = *table.engine;
            benchmark::DoNotOptimize(table.interpreter->ScrapeAll(nullptr));
        });
}
// Manual time, so only the work's time is reported.
BENCHMARK(BM_InterpreterPass)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
