// The table-wide values: hand number, blinds, big bet, ante, tournament flag and limit kind, from dedicated
// regions first, then from the window title ("windowtext") and its "ttlimits" patterns, then from the
// "c0limits" patterns over region texts. Later sources replace amounts only with values above 0; the
// limit kind comes from the first source that yields one.
#include <cstring>
#include <initializer_list>
#include <string>

#include "interpreter/ascii_text.h"
#include "interpreter/bk_scraper.h"
#include "interpreter/formed_name.h"
#include "interpreter/limits_pattern.h"
#include "interpreter/money_text.h"
#include "model/symbol_table.h"

namespace {

void SetKnown(std::uint32_t& known, std::uint32_t bit, int found) {
    known = found ? (known | bit) : (known & ~bit);
}

// Case-sensitive substring test; the first word found makes it true.
bool ContainsAny(const char* text, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        if (std::strstr(text, word) != nullptr) return true;
    }
    return false;
}

} // namespace

void bk_scraper::ReadHandAndBlinds() {
    int found = 0;
    ReadNumber("c0handnumber", state_.handNumber, found);
    // The plain "c0handnumber" region comes first; "c0handnumber0" is read only when it finds
    // nothing.
    if (!found) ReadNumber("c0handnumber0", state_.handNumber, found);
    SetKnown(state_.known, KnownHandNumber, found);

    ReadNumber("c0smallblind", state_.smallBlind, found);
    SetKnown(state_.known, KnownSmallBlind, found);
    ReadNumber("c0bigblind", state_.bigBlind, found);
    SetKnown(state_.known, KnownBigBlind, found);
    ReadNumber("c0bigbet", state_.bigBet, found);
    SetKnown(state_.known, KnownBigBet, found);
    ReadNumber("c0ante", state_.ante, found);
    SetKnown(state_.known, KnownAnte, found);

    char tournament[32];
    CopyResult("c0istournament", tournament, sizeof tournament);
    // The text is compared as read, not lower-cased, so "SNG" does not count. This only sets the
    // tournament flag; nothing here clears it.
    if (std::strcmp(tournament, "1") == 0 || ContainsAny(tournament, {"sng", "trny", "tour"})) {
        state_.known |= KnownTournament;
        state_.isTournament = 1;
    }
}

void bk_scraper::ReadWindowText() {
    const char* title = SymbolText("windowtext");
    // An empty title leaves every value untouched.
    if (title[0] == '\0') return;
    char lowered[256];
    LowerCaseCopy(lowered, title, 255);

    if (const char* hand = std::strstr(lowered, "hand #")) {
        char amount[32];
        // NormalizeMoneyText keeps the digits after "hand #" up to the first other character after
        // them, skipping commas: "hand #1234, nl" gives "1234". Only a value above 0 replaces the
        // hand number.
        if (NormalizeMoneyText(hand, amount, sizeof amount) > 0) {
            const double value = ParseDecimalText(amount);
            if (value > 0) {
                state_.handNumber = value;
                state_.known |= KnownHandNumber;
            }
        }
    }

    // The two-letter marks are tested on the title as stored, so "NL" counts and "nl" does not.
    int kind = LimitUnknown;
    // The forms are tried in this order, so "no limit" or "pot limit" wins before the bare "limit"
    // of the fixed-limit list, which any other "limit" in the title matches.
    if (ContainsAny(lowered, {"no limit", "no-limit", "nolimit"}) || std::strstr(title, "NL") != nullptr)
        kind = LimitNoLimit;
    else if (ContainsAny(lowered, {"pot limit", "pot-limit", "potlimit"}) ||
             std::strstr(title, "PL") != nullptr)
        kind = LimitPotLimit;
    else if (ContainsAny(lowered, {"fixed limit", "fixed-limit", "fixedlimit", "limit"}) ||
             std::strstr(title, "FL") != nullptr)
        kind = LimitFixedLimit;
    // A kind already in the state is kept; this only fills an unknown one.
    if (kind != LimitUnknown && state_.limitKind == LimitUnknown) {
        state_.limitKind = kind;
        state_.known |= KnownLimitKind;
    }

    // Sets isTournament without KnownTournament.
    if (ContainsAny(lowered, {"tournament", "satellite", "sit & go", "sng"})) state_.isTournament = 1;

    const char* pattern = SymbolText("ttlimits");
    // The plain "ttlimits" runs first, then "ttlimits0" onward until the first empty symbol; each
    // later pattern replaces amounts it reads above 0.
    if (pattern[0] != '\0') ApplyLimitsPattern(pattern, title);
    for (int k = 0; k < 10; ++k) {
        pattern = SymbolText(FormedName("ttlimits").Append('0' + k).Text());
        if (pattern[0] == '\0') break;
        ApplyLimitsPattern(pattern, title);
    }
}

void bk_scraper::ReadLimitsRegions() {
    const char* pattern = SymbolText("c0limits");
    // Unlike the title patterns, without a plain "c0limits" pattern the numbered ones are not
    // tried.
    if (pattern[0] == '\0') return;
    // Each pattern symbol is applied to the region text of the same name, e.g. "c0limits3" over
    // region "c0limits3".
    ApplyLimitsPattern(pattern, ResultByName("c0limits"));
    for (int k = 0; k < 10; ++k) {
        FormedName name("c0limits");
        name.Append('0' + k);
        pattern = SymbolText(name.Text());
        if (pattern[0] == '\0') break;
        ApplyLimitsPattern(pattern, ResultByName(name.Text()));
    }
}

void bk_scraper::ApplyLimitsPattern(const char* pattern, const char* text) {
    ApplyLimitsPatternTo(state_, pattern, text);
}
