// The interpreter pass: scrape every region, reset the table state, then run the readers in a fixed order.
// The order matters: rank and suit regions only fill cards the whole-card regions left empty; the window
// text and the limits patterns come after the blind regions and replace their amounts only with values
// above 0; the limit kind is taken from the first source that yields one.
#include "interpreter/bk_scraper.h"

#include <string>

#include "model/symbol_table.h"

// A fresh state is byte for byte the reset state, padding included, also in memory that held other data.
bk_scraper::bk_scraper() {
    ResetState();
}

int bk_scraper::ScrapeAll(const char* filter) {
    pelmariter::ScrapeAll(filter);
    ResetState();
    ReadBetsAndPots();
    ReadCardBacks();
    ReadCardFaces();
    ReadCardRankSuit();
    ReadBalances();
    ReadDealer();
    ReadNames();
    ReadHandAndBlinds();
    ReadButtons();
    ReadWindowText();
    ReadLimitsRegions();
    ReadSeated();
    ReadActive();
    return 0;
}

void bk_scraper::ResetState() {
    state_.Reset();
}

TableState& bk_scraper::GetState(TableState& out) const {
    out = state_;
    return out;
}

const RegionTable& bk_scraper::Regions() const {
    return tableMap.regions;
}

const SymbolTable& bk_scraper::Symbols() const {
    return tableMap.symbols;
}

void bk_scraper::StoreWindowText(platform::WindowId window) {
    platform::WindowSystem* windows = grabber.Windows();
    const std::string title = windows != nullptr ? windows->Title(window) : std::string();
    SymbolRecord record{};
    SafeStrCopy(record.name, "windowtext", sizeof record.name);
    SafeStrCopy(record.text, title.c_str(), sizeof record.text);
    const int slot = tableMap.symbols.Find("windowtext");
    if (slot != 0)
        tableMap.symbols.Set(slot, record);
    else
        tableMap.symbols.Add(record);
}
