// The interpreted state of a card table: seats, board, pots, blinds, limit kind and action buttons.
#pragma once

#include <cstdint>
#include <type_traits>

#include "model/text_helpers.h"

constexpr int kSeatCount = 10;
constexpr int kBoardCardCount = 5;
constexpr int kPotCount = 10;

// Bits of SeatRecord::flags.
enum SeatFlags : std::uint32_t {
    SeatSeated = 1,
    SeatLiving = 2, // only ReadLiving writes it, and the pass does not run that reader
    SeatActive = 4,
    SeatDealer = 8,
    SeatCardBack = 16,
    SeatNameKnown = 32,
    SeatBalanceKnown = 64,
};

// Bits of TableState::known: which table values were read.
enum KnownFlags : std::uint32_t {
    KnownHandNumber = 1,
    KnownSmallBlind = 2,
    KnownBigBlind = 4,
    KnownBigBet = 8,
    KnownAnte = 16,
    KnownLimitKind = 32,   // taken from the words of the window text
    KnownTournament = 128, // read from the region "c0istournament"
};

// Bits of TableState::buttons.
enum ButtonFlags : std::uint32_t {
    ButtonFold = 1,
    ButtonCheck = 2,
    ButtonCall = 4,
    ButtonRaise = 8,
    ButtonSwag = 16,
    ButtonAllIn = 32,
    ButtonLeave = 64,
    ButtonSitIn = 128,
    ButtonAutoPost = 256,
    ButtonMask = 0x1FF, // the bits a pass rewrites
};

enum LimitKind : std::int32_t {
    LimitUnknown = -1,
    LimitNoLimit = 0,
    LimitPotLimit = 1,
    LimitFixedLimit = 2,
};

struct SeatRecord {
    char name[32]; // empty when no acceptable name was read
    double balance;
    double bet;
    CardByte cards[2];   // 0 = none
    std::uint32_t flags; // SeatFlags
};

// A rectangle is empty when its right is not greater than its left or its bottom not greater than its top.
constexpr bool IsEmptyRect(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

struct TableState {
    SeatRecord user{}; // only name, balance and SeatFlags 32 and 64 are ever written
    SeatRecord seats[kSeatCount]{};
    CardByte board[kBoardCardCount]{};
    double pots[kPotCount]{};
    double handNumber{};
    double smallBlind{};
    double bigBlind{};
    double bigBet{};
    double ante{};
    double totalPot{};
    std::int32_t limitKind = LimitUnknown; // a LimitKind
    std::uint32_t isTournament{};
    std::uint32_t known{};   // KnownFlags
    std::uint32_t buttons{}; // ButtonFlags
    Rect foldRect{};
    Rect checkRect{};
    Rect callRect{};
    Rect raiseRect{};
    Rect swagRect{};
    Rect allInRect{};
    Rect leaveRect{};
    Rect editRect{};
    Rect sliderRect{};
    Rect sliderHandleRect{};
    Rect sitRect{};
    Rect autoPostRect{};

    // Every byte zero (amounts 0.0, names empty, cards 0, flags clear, rectangles empty), limit kind -1.
    void Reset();
};

static_assert(std::is_trivially_copyable_v<TableState>, "the table state is copied whole");
