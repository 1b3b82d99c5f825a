// What the table state knows about each seat apart from its bet: cards and card backs, balance, name,
// dealer button and the seated, active and living flags; the board cards; the user's name and balance.
// Every reader writes its field or flag for every seat, whether or not anything was read.
#include <cstring>

#include "interpreter/ascii_text.h"
#include "interpreter/bk_scraper.h"
#include "interpreter/card_text.h"
#include "interpreter/formed_name.h"
#include "interpreter/money_text.h"

namespace {

// Sets or clears, so a flag from an earlier pass is cleared when this pass finds nothing.
void SetFlag(std::uint32_t& flags, std::uint32_t bit, bool on) {
    flags = on ? (flags | bit) : (flags & ~bit);
}

// Texts of the dealer and card-back regions count when they are "1" or hold the word, case-sensitively.
bool SaysYes(const char* text, const char* word) {
    return text != nullptr && (std::strcmp(text, "1") == 0 || std::strstr(text, word) != nullptr);
}

} // namespace

void bk_scraper::ReadCardBacks() {
    for (int i = 0; i < kSeatCount; ++i) {
        FormedName name("p0cardback");
        // Seat 3 reads "p3cardback"; a null text from SeatText counts as no card back.
        SetFlag(state_.seats[i].flags, SeatCardBack, SaysYes(SeatText(name.Seat(i).Text()), "cardback"));
    }
}

void bk_scraper::ReadCardFaces() {
    for (int k = 0; k < kBoardCardCount; ++k) {
        FormedName name("c0cardface0");
        // The last character is the card index, e.g. "c0cardface2" for the third board card; every
        // slot is written, 0 when the text is not a card.
        state_.board[k] = CardFromText(ResultByName(name.Last('0' + k).Text()));
    }
    for (int i = 0; i < kSeatCount; ++i) {
        for (int k = 0; k < 2; ++k) {
            // Seat digit at index 1, card index last: seat 4's second card reads "p4cardface1".
            FormedName name("p0cardface0");
            name.Seat(i).Last('0' + k);
            state_.seats[i].cards[k] = CardFromText(SeatText(name.Text()));
        }
    }
}

namespace {

// A card from separate rank and suit texts; a rank text beginning "10" is a ten.
CardByte CardFromRankAndSuit(const char* rank, const char* suit) {
    if (rank == nullptr || suit == nullptr || rank[0] == '\0' || suit[0] == '\0') return 0;
    int value = RankFromChar(static_cast<unsigned char>(rank[0]));
    // RankFromChar gives 0 for '1', so "10" needs its own test; "10" with suit "h" gives 10 * 16 +
    // 3 = 163.
    if (value == 0 && rank[0] == '1' && rank[1] == '0') value = 10;
    return MakeCard(value, SuitFromChar(static_cast<unsigned char>(suit[0])));
}

} // namespace

// Fills only slots still 0, so it has to run after ReadCardFaces, which writes every slot and
// would otherwise replace what is found here.
void bk_scraper::ReadCardRankSuit() {
    for (int k = 0; k < kBoardCardCount; ++k) {
        if (state_.board[k] != 0) continue;
        FormedName rank("c0cardface0rank");
        FormedName suit("c0cardface0suit");
        // Index 10 is the digit just before "rank" or "suit", e.g. "c0cardface3rank" for k = 3.
        rank.Set(10, '0' + k);
        suit.Set(10, '0' + k);
        state_.board[k] = CardFromRankAndSuit(ResultByName(rank.Text()), ResultByName(suit.Text()));
    }
    for (int i = 0; i < kSeatCount; ++i) {
        for (int k = 0; k < 2; ++k) {
            if (state_.seats[i].cards[k] != 0) continue;
            FormedName rank("p0cardface0rank");
            FormedName suit("p0cardface0suit");
            rank.Seat(i).Set(10, '0' + k);
            suit.Seat(i).Set(10, '0' + k);
            const char* rankText = SeatText(rank.Text());
            const char* suitText = SeatText(suit.Text());
            state_.seats[i].cards[k] = CardFromRankAndSuit(rankText, suitText);
        }
    }
}

void bk_scraper::ReadBalances() {
    for (int i = 0; i < kSeatCount; ++i) {
        FormedName name("p0balance");
        int found = 0;
        state_.seats[i].balance = SeatNumber(name.Seat(i).Text(), found, 1);
        SetFlag(state_.seats[i].flags, SeatBalanceKnown, found != 0);
    }
    int found = 0;
    // The user's balance comes from "ubalance", which has no seat digit.
    state_.user.balance = NumberFromRegion("ubalance", found, 1);
    SetFlag(state_.user.flags, SeatBalanceKnown, found != 0);
}

void bk_scraper::ReadDealer() {
    for (int i = 0; i < kSeatCount; ++i) {
        FormedName name("p0dealer");
        SetFlag(state_.seats[i].flags, SeatDealer, SaysYes(SeatText(name.Seat(i).Text()), "dealer"));
    }
}

namespace {

void StoreName(SeatRecord& seat, const char* text) {
    // A name needs at least one character and more letters and digits than points, so "..." is
    // rejected but "J.D" (two alphanumerics, one point) is kept; a rejected name is stored as ""
    // with its flag cleared.
    const bool accepted = text != nullptr && text[0] != '\0' && LooksLikeName(text);
    SafeStrCopy(seat.name, accepted ? text : "", sizeof seat.name);
    SetFlag(seat.flags, SeatNameKnown, accepted);
}

} // namespace

void bk_scraper::ReadNames() {
    for (int i = 0; i < kSeatCount; ++i) {
        FormedName name("p0name");
        StoreName(state_.seats[i], SeatNameText(name.Seat(i).Text()));
    }
    FormedName user("uname");
    // "uname" has no seat digit, so the template is used as it is.
    StoreName(state_.user, SeatNameText(user.Text()));
}

// Starts from IsTruthyText, then the word forces 1 and the negative word forces 0. The negative
// test comes last because each negative word holds its positive one: "inactive" contains "active".
// Matching is case-sensitive; a null text gives 0.
void bk_scraper::ReadSeatFlag(const char* templ, const char* word, const char* negativeWord,
                              std::uint32_t bit) {
    for (int i = 0; i < kSeatCount; ++i) {
        FormedName name(templ);
        const char* text = SeatText(name.Seat(i).Text());
        int value = 0;
        if (text != nullptr) {
            value = IsTruthyText(text);
            if (std::strstr(text, word) != nullptr) value = 1;
            if (std::strstr(text, negativeWord) != nullptr) value = 0;
        }
        SetFlag(state_.seats[i].flags, bit, value != 0);
    }
}

void bk_scraper::ReadSeated() {
    ReadSeatFlag("p0seated", "seated", "unseated", SeatSeated);
}

void bk_scraper::ReadActive() {
    ReadSeatFlag("p0active", "active", "inactive", SeatActive);
}

void bk_scraper::ReadLiving() {
    ReadSeatFlag("p0living", "living", "unliving", SeatLiving);
}
