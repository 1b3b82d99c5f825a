// The field exchange: pushes write every field; a pull reads in order and stops at the first failure with
// the standard message and the focus there, leaving that member and the later ones as they were.
#include "editing/field_exchange.h"

#include "tests/support/fake_dialog_fields.h"
#include "tests/support/fake_ui_services.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Control ids in the order SetUp binds them, which is the order in which a pull reads them.
enum { kName = 1, kCount, kRadius, kFlag, kNote };

struct Members {
    std::string name = "p0name";
    std::int32_t count = 5;
    std::int32_t radius = -3;
    std::int32_t flag = 1;
    // A Latin-1 byte, 0xE9, kept as the table map stores it.
    std::string note = "n\xE9";
};

class Exchange : public ::testing::Test {
protected:
    void SetUp() override {
        exchange.Name(kName, m.name);
        exchange.Int(kCount, m.count);
        // Only radius gets limits; count keeps the full 32-bit range that its messages name.
        exchange.Int(kRadius, m.radius, -999, 999);
        exchange.Check(kFlag, m.flag);
        exchange.Text(kNote, m.note);
        // The push writes all five members before any test reads the fields.
        exchange.Push(fields);
    }

    Members m;
    FieldExchange exchange;
    FakeDialogFields fields;
    FakeUiServices ui;
};

} // namespace

TEST_F(Exchange, PushWritesEveryFieldAndPullReadsThemBack) {
    EXPECT_EQ(fields.texts[kName], "p0name");
    EXPECT_EQ(fields.texts[kCount], "5");
    EXPECT_EQ(fields.texts[kRadius], "-3");
    EXPECT_EQ(fields.checks[kFlag], 1);
    EXPECT_EQ(fields.texts[kNote], "né"); // table-map bytes show as Latin-1

    // Every field changes: € has no Latin-1 byte and comes back as ?, the blanks and plus sign
    // around 42 are accepted, and 999 sits exactly on the radius limit.
    fields.texts = {{kName, "p1€"}, {kCount, " +42 "}, {kRadius, "999"}, {kNote, "ü"}};
    fields.checks[kFlag] = 0;
    EXPECT_TRUE(exchange.Pull(fields, ui));
    EXPECT_EQ(m.name, "p1?");
    EXPECT_EQ(m.count, 42);
    EXPECT_EQ(m.radius, 999);
    EXPECT_EQ(m.flag, 0);
    // ü is stored as its Latin-1 byte.
    EXPECT_EQ(m.note, "\xFC");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(fields.focused.empty());
}

TEST_F(Exchange, PullStopsAtTheFirstFailingField) {
    const struct {
        int control;
        std::string text;
        std::string message;
    } cases[] = {
        {kCount, "", "Enter an integer."},
        {kCount, "12abc", "Enter an integer."},
        {kCount, "+-1", "Enter an integer."},
        // A whole number beyond the field's limits is told the limits, however many digits it has.
        {kCount, "2147483648", "Enter an integer between -2147483648 and 2147483647."},
        {kCount, " 99999999999", "Enter an integer between -2147483648 and 2147483647."},
        {kCount, "-99999999999999999999999", "Enter an integer between -2147483648 and 2147483647."},
        {kRadius, "1000", "Enter an integer between -999 and 999."},
        {kRadius, "-1000", "Enter an integer between -999 and 999."},
        {kRadius, "99999999999", "Enter an integer between -999 and 999."},
        {kRadius, "99999999999x", "Enter an integer."},
        {kName, std::string(32, 'n'), "Enter no more than 31 characters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Members before;
        // Members and fields are reset for each case, so the cases do not build on each other.
        m = before;
        exchange.Push(fields);
        ui.messages.clear();
        fields.focused.clear();
        // Every field changed, the failing one to the bad text.
        fields.texts = {{kName, "other"}, {kCount, "7"}, {kRadius, "9"}, {kNote, "x"}};
        fields.checks[kFlag] = 0;
        fields.texts[c.control] = c.text;

        EXPECT_FALSE(exchange.Pull(fields, ui));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_EQ(ui.messages[0].caption, "");
        EXPECT_EQ(fields.focused, std::vector<int>{c.control});
        // Fields before the failing one were taken; it and the later ones were not.
        EXPECT_EQ(m.name, c.control > kName ? "other" : before.name);
        EXPECT_EQ(m.count, c.control > kCount ? 7 : before.count);
        // No case fails after kRadius, so radius, flag and note keep their values in every case.
        EXPECT_EQ(m.radius, before.radius);
        EXPECT_EQ(m.flag, before.flag);
        EXPECT_EQ(m.note, before.note);
    }
}

TEST(FieldInteger, ReadsWholeNumbersOnly) {
    constexpr FieldInteger kRead = FieldInteger::kRead;
    constexpr FieldInteger kNot = FieldInteger::kNotAnInteger;
    constexpr FieldInteger kBeyond = FieldInteger::kBeyond32Bits;
    const struct {
        const char* text;
        FieldInteger read;
        std::int32_t value;
    } cases[] = {
        {"0", kRead, 0},
        {"-2147483648", kRead, INT32_MIN},
        {"2147483647", kRead, INT32_MAX},
        {"\t 12 ", kRead, 12},
        {"+7", kRead, 7},
        {"-", kNot, 0},
        {"1 2", kNot, 0},
        {"0x10", kNot, 0},
        {"1.5", kNot, 0},
        {"99999999999x", kNot, 0},
        {"-2147483649", kBeyond, 0},
        {"+99999999999", kBeyond, 0},
    };
    // Hex, decimals and inner blanks are not integers; 99999999999x is rejected as not an integer
    // rather than as too large, and -2147483649 lies one past the minimum.
    for (const auto& c : cases) {
        // A sentinel: a failed parse must leave the value untouched at 99.
        std::int32_t value = 99;
        EXPECT_EQ(ParseFieldInteger(c.text, value), c.read) << c.text;
        EXPECT_EQ(value, c.read == kRead ? c.value : 99) << c.text;
    }
}
