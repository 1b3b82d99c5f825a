// Bets in front of the seats, the ten pots and the total pot: printed numbers first, then piles counted
// chip by chip, then chip stacks read whole. Each way fills only what the one before left at 0 or below.
//
// A pile named x is laid out by three regions: x00 is chip 0 of stack 0, x01 gives the step from chip to
// chip (often upwards) and x10 the step from stack to stack. The other chips and stacks are copies of x00
// moved by those steps and evaluated on the frame, unless the table map holds a region of their name.
#include <cstring>

#include "interpreter/ascii_text.h"
#include "interpreter/bk_scraper.h"
#include "interpreter/formed_name.h"
#include "interpreter/money_text.h"
#include "model/rect.h"

namespace {

// Coordinates come from table-map files and can be anything; a move saturates instead of overflowing.
RegionRecord Moved(RegionRecord record, std::int64_t dx, std::int64_t dy) {
    record.left = AddSaturated(record.left, dx);
    record.right = AddSaturated(record.right, dx);
    record.top = AddSaturated(record.top, dy);
    record.bottom = AddSaturated(record.bottom, dy);
    return record;
}

int NameLength(const RegionRecord& record) {
    return static_cast<int>(strnlen(record.name, sizeof record.name));
}

bool AbovePositive(double value) {
    return value > 0.0;
}

} // namespace

void bk_scraper::ReadBetsAndPots() {
    double bets[kSeatCount] = {};
    double pots[kPotCount] = {};
    ReadBetNumbers(bets, pots);
    ReadBetPiles(bets, pots, "chip00", &bk_scraper::CountChips);
    ReadBetPiles(bets, pots, "chipstack0", &bk_scraper::CountChipStack);
    double total = 0.0;
    ReadTotalPot(total);

    for (int i = 0; i < kSeatCount; ++i)
        state_.seats[i].bet = bets[i];
    for (int i = 0; i < kPotCount; ++i)
        state_.pots[i] = pots[i];
    state_.totalPot = total;
}

void bk_scraper::ReadBetNumbers(double bets[kSeatCount], double pots[kPotCount]) {
    for (int i = 0; i < kSeatCount; ++i) {
        if (AbovePositive(bets[i])) continue;
        FormedName name("p0bet");
        name.Seat(i);
        int found = 0;
        const double value = SeatNumber(name.Text(), found, 0);
        if (found) bets[i] = value;
    }
    for (int i = 0; i < kPotCount; ++i) {
        if (AbovePositive(pots[i])) continue;
        FormedName name("c0pot0");
        name.Last('0' + i);
        int found = 0;
        const double value = NumberFromRegion(name.Text(), found, 0);
        if (found) pots[i] = value;
    }
}

void bk_scraper::ReadBetPiles(double bets[kSeatCount], double pots[kPotCount], const char* pile,
                              PileCounter count) {
    for (int i = 0; i < kSeatCount; ++i) {
        if (AbovePositive(bets[i])) continue;
        FormedName name("p0");
        name.Append(pile).Seat(i);
        double value = (this->*count)(name.Text());
        if (!AbovePositive(value)) value = (this->*count)(name.Set(0, 'u').Text());
        if (AbovePositive(value)) bets[i] = value;
    }
    for (int i = 0; i < kPotCount; ++i) {
        if (AbovePositive(pots[i])) continue;
        FormedName name("c0pot0");
        name.Append(pile).Set(5, '0' + i);
        const double value = (this->*count)(name.Text());
        if (AbovePositive(value)) pots[i] = value;
    }
}

void bk_scraper::ReadTotalPot(double& total) {
    int found = 0;
    double value = NumberFromRegion("c0potA", found, 0);
    if (found && AbovePositive(value)) {
        total = value;
        return;
    }
    value = CountChips("c0potAchip00");
    if (AbovePositive(value)) {
        total = value;
        return;
    }
    value = CountChipStack("c0potAchipstack0");
    if (AbovePositive(value)) total = value;
}

double bk_scraper::CountChips(const char* name) {
    FormedName pile(name);
    const int length = pile.Length();
    if (length < 2) return 0.0;
    RegionRecord first;
    if (!FindRegion(pile.Set(length - 2, '0').Set(length - 1, '0').Text(), first)) return 0.0;

    std::int64_t chipX = 0, chipY = 0, stackX = 0, stackY = 0;
    RegionRecord other;
    if (FindRegion(pile.Set(length - 1, '1').Text(), other)) {
        chipX = static_cast<std::int64_t>(other.left) - first.left;
        chipY = static_cast<std::int64_t>(other.top) - first.top;
    }
    if (FindRegion(pile.Set(length - 2, '1').Set(length - 1, '0').Text(), other)) {
        stackX = static_cast<std::int64_t>(other.left) - first.left;
        stackY = static_cast<std::int64_t>(other.top) - first.top;
    }
    return SumStacks(first, stackX, stackY, chipX, chipY);
}

double bk_scraper::SumStacks(RegionRecord first, std::int64_t stackX, std::int64_t stackY, std::int64_t chipX,
                             std::int64_t chipY) {
    const int stacks = (stackX == 0 && stackY == 0) ? 1 : 10;
    const int length = NameLength(first);
    if (length < 2) return 0.0;
    double sum = 0.0;

    for (int i = 0; i < stacks; ++i) {
        RegionRecord stack = Moved(first, i * stackX, i * stackY);
        stack.name[length - 2] = static_cast<char>('0' + i);
        stack.name[length - 1] = '0';
        // Stacks from the third on may be placed by a region of their own.
        RegionRecord own;
        if (i >= 2 && FindRegion(stack.name, own)) stack = own;
        const double value = SumChipsInStack(stack, chipX, chipY);
        if (!AbovePositive(value)) break;
        sum += value;
    }
    // Stacks before the first one: named with the characters below '0' and never looked up.
    for (int i = 1; stacks > 1 && i < stacks; ++i) {
        RegionRecord stack = Moved(first, -i * stackX, -i * stackY);
        stack.name[length - 2] = static_cast<char>('0' - i);
        stack.name[length - 1] = '0';
        const double value = SumChipsInStack(stack, chipX, chipY);
        if (!AbovePositive(value)) break;
        sum += value;
    }
    return sum;
}

double bk_scraper::SumChipsInStack(RegionRecord first, std::int64_t chipX, std::int64_t chipY) {
    const int chips = (chipX == 0 && chipY == 0) ? 1 : 20;
    const int length = NameLength(first);
    if (length < 1) return 0.0;
    double sum = 0.0;
    for (int j = 0; j < chips; ++j) {
        RegionRecord chip = Moved(first, j * chipX, j * chipY);
        chip.name[length - 1] = static_cast<char>('0' + j); // chips 10 to 19 are ':' to 'C'
        const double value = NumberFromRecord(chip);
        if (!AbovePositive(value)) break;
        sum += value;
    }
    return sum;
}

double bk_scraper::NumberFromRecord(RegionRecord record) {
    RegionRecord own;
    if (FindRegion(record.name, own)) record = own;
    char text[32];
    EvaluateRegion(record, text);
    char amount[32];
    if (NormalizeMoneyText(text, amount, sizeof amount) == 0) return 0.0;
    return ParseDecimalText(amount);
}

double bk_scraper::CountChipStack(const char* name) {
    FormedName stackName(name);
    const int length = stackName.Length();
    if (length < 1) return -1.0;
    double sum = 0.0;
    RegionRecord first{};
    RegionRecord second{};
    for (int i = 0; i < 10; ++i) {
        RegionRecord stack;
        if (!FindRegion(stackName.Set(length - 1, '0' + i).Text(), stack)) {
            if (i == 0) return -1.0;
            if (i == 1) return sum;
            stack = Moved(first, i * (static_cast<std::int64_t>(second.left) - first.left),
                          i * (static_cast<std::int64_t>(second.top) - first.top));
        }
        if (i == 0)
            first = stack;
        else if (i == 1)
            second = stack;

        char text[32];
        EvaluateRegion(stack, text);
        char amount[32];
        if (NormalizeMoneyText(text, amount, sizeof amount) == 0) return i == 0 ? -1.0 : sum;
        const double value = ParseDecimalText(amount);
        if (!AbovePositive(value)) return sum;
        sum += value;
    }
    return sum;
}
