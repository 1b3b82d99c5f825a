// The table state interpreter: the engine object extended by a TableState. Its ScrapeAll evaluates every
// region and then reads the regions and symbols named by convention into seats, cards, bets, pots, blinds,
// limit kind and action buttons.
//
// Names are formed from templates by replacing single characters: the seat digit is the second character
// ("p0balance" -> p3balance); a name beginning with 'u' is the fallback of the same name beginning with 'p';
// numbered variants replace or append a digit. The readers never capture, draw or change the table map
// (StoreWindowText aside); they write only the TableState.
#pragma once

#include <cstdint>

#include "engine/pelmariter.h"
#include "interpreter/table_state.h"
#include "model/region_table.h"
#include "model/text_helpers.h"
#include "platform/window_system.h"

class bk_scraper : public pelmariter {
public:
    bk_scraper();
    // Takes the engine's whole state (table map, results, a share of its frame) and leaves the table
    // state alone, as the table-state dialog does before every pass.
    using pelmariter::operator=;

    // One pass: the engine's scrape-all with the filter, the reset, then every reader in a fixed order.
    // Returns 0.
    int ScrapeAll(const char* filter) override;

    void ResetState();
    TableState& GetState(TableState& out) const;
    const TableState& State() const { return state_; }
    TableState& State() { return state_; }

    // Reading conventions.
    // The 'p' form's result when its first byte is 1..127, else the 'u' form's under the same test, else
    // null. The name's first character is overwritten; it is left at the last form tried.
    const char* SeatText(char* name);
    // The 'u' form's result when it has more letters and digits than the 'p' form's; else the 'p' form's.
    const char* SeatNameText(char* name);
    char* CopyResult(const char* name, char* output, int n);
    Rect* RegionRect(Rect* output, const char* name) const;
    const char* SymbolText(const char* name) const;
    int HasSymbol(const char* name) const;
    double NumberFromRegion(const char* name, int& found, int allInAllowed);
    double SeatNumber(char* name, int& found, int allInAllowed);
    void ReadNumber(const char* name, double& value, int& found);

    // Bets, pots and chips.
    void ReadBetsAndPots();
    void ReadBetNumbers(double bets[kSeatCount], double pots[kPotCount]);
    // Reads the piles named "p0" + pile (or its 'u' form) and "c0pot0" + pile with the counter, into the
    // bets and pots still at 0 or below.
    using PileCounter = double (bk_scraper::*)(const char* name);
    void ReadBetPiles(double bets[kSeatCount], double pots[kPotCount], const char* pile, PileCounter count);
    void ReadTotalPot(double& total);
    double CountChips(const char* name);
    double SumStacks(RegionRecord first, std::int64_t stackX, std::int64_t stackY, std::int64_t chipX,
                     std::int64_t chipY);
    double SumChipsInStack(RegionRecord first, std::int64_t chipX, std::int64_t chipY);
    double NumberFromRecord(RegionRecord record);
    double CountChipStack(const char* name);

    // Cards, names, balances, dealer and seat flags.
    void ReadCardBacks();
    void ReadCardFaces();
    void ReadCardRankSuit();
    void ReadBalances();
    void ReadDealer();
    void ReadNames();
    void ReadSeated();
    void ReadActive();
    void ReadLiving(); // not part of the pass

    // Action buttons and the bet-size controls.
    int ReadButton(int slot, char state[32], char caption[32], Rect* rect);
    void ReadButtons();
    int ReadSliderHandle(const char* prefix, Rect* rect);

    // Hand number, blinds and limits.
    void ReadHandAndBlinds();
    void ReadWindowText();
    void ReadLimitsRegions();
    void ApplyLimitsPattern(const char* pattern, const char* text);
    // Stores the window's title (at most 255 characters) as the symbol "windowtext", adding it when absent.
    void StoreWindowText(platform::WindowId window);

private:
    const RegionTable& Regions() const;
    const SymbolTable& Symbols() const;
    // Looks a region up by name; false when there is none.
    bool FindRegion(const char* name, RegionRecord& record) const;
    void ReadSeatFlag(const char* templ, const char* word, const char* negativeWord, std::uint32_t bit);

    TableState state_;
};
