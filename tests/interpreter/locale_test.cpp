// Money texts read the same whatever the process locale: the editor runs with the user's locale, where
// the decimal mark may be a comma.
#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>

#include "interpreter/ascii_text.h"
#include "interpreter/bk_scraper.h"
#include "interpreter/limits_pattern.h"
#include "interpreter/money_text.h"
#include "interpreter/table_state.h"
#include "tests/support/record_builders.h"

namespace {

// Runs each test under a German locale, whose decimal mark is a comma, and puts the previous
// locale back afterwards.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // The string setlocale returns may be overwritten by a later call, so it is copied before
        // the locale changes.
        saved_ = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
            std::setlocale(LC_ALL, "de_DE.utf8") == nullptr)
            GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
        // Without a comma as the decimal mark, the tests below would show nothing about reading
        // independently of the locale.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_F(GermanLocale, MoneyTextsReadAsInTheCLocale) {
    char amount[32];
    ASSERT_GT(NormalizeMoneyText("$1,234.56", amount, sizeof amount), 0);
    EXPECT_DOUBLE_EQ(ParseDecimalText(amount), 1234.56);
    ASSERT_GT(NormalizeMoneyText("50c", amount, sizeof amount), 0);
    EXPECT_DOUBLE_EQ(ParseDecimalText(amount), 0.5);
    EXPECT_DOUBLE_EQ(ReadDecimalAt("1,000.50", nullptr), 1000.5);

    TableState state;
    // With a no-limit kind the ^v/^V pair is stored as the blinds; with no kind it would be
    // dropped.
    state.limitKind = LimitNoLimit;
    ApplyLimitsPatternTo(state, "^v/^V", "$0.25/$0.50");
    EXPECT_DOUBLE_EQ(state.smallBlind, 0.25);
    EXPECT_DOUBLE_EQ(state.bigBlind, 0.5);
}

TEST_F(GermanLocale, APassReadsAmountsAsInTheCLocale) {
    const auto scraper = std::make_unique<bk_scraper>();
    // Only symbols and no regions: the hand number comes from the title, and the blinds from the
    // ttlimits pattern, whose ^* skips up to the dollar sign.
    scraper->tableMap.symbols.Add(MakeSymbol("windowtext", "Hand #1,234 - NL $0.25/$0.50"));
    scraper->tableMap.symbols.Add(MakeSymbol("ttlimits", "^*$^v/^V"));
    EXPECT_EQ(scraper->ScrapeAll(nullptr), 0);
    EXPECT_DOUBLE_EQ(scraper->State().handNumber, 1234.0);
    EXPECT_DOUBLE_EQ(scraper->State().smallBlind, 0.25);
    EXPECT_DOUBLE_EQ(scraper->State().bigBlind, 0.5);
}

} // namespace
