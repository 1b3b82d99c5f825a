// Action buttons by caption and state, and the bet-size controls with the slider handle.
#include <string>
#include <vector>

#include "interpreter/formed_name.h"
#include "interpreter_fixture.h"

namespace {

class Buttons : public InterpreterTest {
protected:
    // A button slot: its rectangle (10 * slot, 100, 10 * slot + 8, 110), caption and state.
    void Slot(int slot, const char* caption, const char* stateText) {
        const char digit = static_cast<char>('0' + slot);
        Result(FormedName("i0button").Set(1, digit).Text(), "", Rect{10 * slot, 100, 10 * slot + 8, 110});
        if (caption != nullptr) Result(FormedName("i0label").Set(1, digit).Text(), caption);
        if (stateText != nullptr) Result(FormedName("i0state").Set(1, digit).Text(), stateText);
    }
    static std::string SlotRect(int slot) { return RectText(Rect{10 * slot, 100, 10 * slot + 8, 110}); }
};

struct SlotText {
    int slot;
    const char* caption;
    const char* state;
};

TEST_F(Buttons, CaptionsAndStates) {
    const struct {
        std::vector<SlotText> slots;
        const char* defaultLabels; // null: no symbol
        std::uint32_t buttons;
    } cases[] = {
        {{}, nullptr, 0},
        {{{0, "Fold", "0"}}, nullptr, ButtonFold},
        {{{1, "Check", nullptr}, {2, "Call", nullptr}}, nullptr, ButtonCall},
        {{{1, "Call", nullptr}, {2, "Check", nullptr}}, nullptr, ButtonCheck},
        {{{4, "Check/Fold", nullptr}}, nullptr, ButtonFold},
        {{{4, "Call all-in", nullptr}}, nullptr, ButtonCall},
        {{{4, "Bet", nullptr}, {5, "Raise to 4", nullptr}}, nullptr, ButtonRaise},
        {{{4, "All-In", nullptr}}, nullptr, ButtonAllIn},
        {{{4, "swag", nullptr}}, nullptr, ButtonSwag},
        {{{4, "BET ALLLN", nullptr}}, nullptr, ButtonRaise}, // the first row that matches decides
        // Default captions for slots 0 to 3 when on and empty.
        {{{0, "", "1"}}, nullptr, ButtonFold},
        {{{0, "", "1"}}, "0", 0},
        {{{0, "", "On"}}, nullptr, ButtonFold}, // the state is lower-cased first
        {{{0, "", "ON!"}}, nullptr, 0},
        {{{1, "", "1"}, {2, "", "yes"}, {3, "", "checked"}}, nullptr, ButtonCall | ButtonRaise | ButtonAllIn},
        {{{4, "", "1"}}, nullptr, 0},
        // A blank caption tries i0label0..9; the last one tried (empty) is the caption, so the default
        // applies.
        {{{0, " ", "1"}}, nullptr, ButtonFold},
        {{{0, "", "1"}}, "  -3", ButtonFold}, // any number but 0
        {{{0, "", "1"}}, "x", 0},             // no digits read as 0
        {{{0, "", "1"}}, "99999999999999999999", ButtonFold},
        {{{0, "", "1"}}, "", 0}, // present and empty: 0
        // The last four rows take the state.
        {{{6, "Leave table", "1"}}, nullptr, ButtonLeave},
        {{{6, "Exit", "0"}}, nullptr, 0},
        {{{6, "SitOut", "1"}}, nullptr, 0},
        {{{6, "SitOut", "0"}}, nullptr, ButtonSitIn},
        {{{6, "Sit Out", "0"}}, nullptr, 0},
        {{{6, "Sit-In", "true"}}, nullptr, ButtonSitIn},
        {{{6, "Auto-Post blinds", "checked"}}, nullptr, ButtonAutoPost},
        {{{6, "autopost", "unchecked"}}, nullptr, 0},
        {{{6, "Auto-Post", "1"}, {7, "autoblind", "0"}}, nullptr, 0}, // the later slot's state
        {{{6, "sit-in", "1"}, {7, "sitout", "1"}}, nullptr, 0},
    };
    for (const auto& c : cases) {
        Restart();
        for (const SlotText& s : c.slots)
            Slot(s.slot, s.caption, s.state);
        if (c.defaultLabels != nullptr) AddSymbol("defaultlabels", c.defaultLabels);
        scraper->ResetState();
        scraper->ReadButtons();
        std::string label;
        for (const SlotText& s : c.slots)
            label += std::to_string(s.slot) + ":'" + (s.caption ? s.caption : "-") + "'/'" +
                     (s.state ? s.state : "-") + "' ";
        EXPECT_EQ(state.buttons, c.buttons) << label;
    }
}

TEST_F(Buttons, RectanglesComeFromTheSlotThatMatched) {
    Slot(0, "Fold", "0");
    Slot(1, "Check", nullptr);
    Slot(2, "Call", nullptr);
    Slot(3, "Raise", nullptr);
    Slot(5, "All-in", nullptr);
    Slot(6, "Sit out", nullptr);
    Slot(7, "Leave", "0"); // the rectangle is set whatever the state
    Slot(8, "SitIn", nullptr);
    Slot(9, "post-blind", nullptr);
    scraper->ResetState();
    scraper->State().buttons = 0xABC00000u; // bits above the button flags stay
    scraper->ReadButtons();
    // The later call clears the check flag; the check rectangle stays.
    EXPECT_EQ(state.buttons, 0xABC00000u | ButtonFold | ButtonCall | ButtonRaise | ButtonAllIn);
    EXPECT_EQ(RectText(state.foldRect), SlotRect(0));
    EXPECT_EQ(RectText(state.checkRect), SlotRect(1));
    EXPECT_EQ(RectText(state.callRect), SlotRect(2));
    EXPECT_EQ(RectText(state.raiseRect), SlotRect(3));
    EXPECT_EQ(RectText(state.allInRect), SlotRect(5));
    EXPECT_EQ(RectText(state.leaveRect), SlotRect(7));
    EXPECT_EQ(RectText(state.sitRect), SlotRect(8));
    EXPECT_EQ(RectText(state.autoPostRect), SlotRect(9));
    EXPECT_EQ(RectText(state.swagRect), kEmptyRect);
}

TEST_F(Buttons, NumberedCaptionsStandInForABlankOne) {
    Slot(7, " ", "1");
    Result("i7label0", "");
    Result("i7label1", "Leave");
    Result("i7label2", "Fold");
    Slot(8, "\x01", "1");      // a control character counts as blank too
    Result("i8label9", "   "); // none visible: the caption is the last one tried
    scraper->ResetState();
    scraper->ReadButtons();
    EXPECT_EQ(state.buttons, ButtonLeave);

    char stateText[32];
    char caption[32];
    Rect rect;
    ASSERT_EQ(scraper->ReadButton(8, stateText, caption, &rect), 1);
    EXPECT_STREQ(caption, "   ");
    EXPECT_STREQ(stateText, "1");

    char untouched[32] = "keep";
    Rect kept{1, 2, 3, 4};
    EXPECT_EQ(scraper->ReadButton(10, untouched, untouched, &kept), 0);
    EXPECT_EQ(scraper->ReadButton(-1, untouched, untouched, &kept), 0);
    EXPECT_STREQ(untouched, "keep");
    EXPECT_EQ(RectText(kept), "(1, 2, 3, 4)");
}

TEST_F(Buttons, SwagRectangleIsTheControlsButtonNotTheSwagSlot) {
    Slot(6, "swag", nullptr);
    scraper->ResetState();
    scraper->ReadButtons();
    EXPECT_EQ(state.buttons, ButtonSwag);
    EXPECT_EQ(RectText(state.swagRect), kEmptyRect); // no i4button

    Slot(4, nullptr, nullptr);
    scraper->ResetState();
    scraper->ReadButtons();
    EXPECT_EQ(RectText(state.swagRect), SlotRect(4));
}

TEST_F(Buttons, ControlsOfTheFirstSetWithASliderOrEditBox) {
    Result("i3slider", "", Rect{10, 10, 60, 20});
    Result("i3edit", "", Rect{70, 10, 90, 20});
    Result("i3button", "", Rect{95, 10, 99, 20});
    Result("i4slider", "", Rect{1, 1, 9, 9}); // never reached
    Result("i2button", "", Rect{5, 5, 6, 6}); // i2 has neither slider nor edit box
    scraper->ResetState();
    scraper->ReadButtons();
    EXPECT_EQ(RectText(state.sliderRect), "(10, 10, 60, 20)");
    EXPECT_EQ(RectText(state.editRect), "(70, 10, 90, 20)");
    EXPECT_EQ(RectText(state.swagRect), "(95, 10, 99, 20)");
    EXPECT_EQ(RectText(state.sliderHandleRect), kEmptyRect); // no i3handle
}

TEST_F(Buttons, AnEditBoxAloneStopsTheSearchAndAnInvertedSliderDoesNot) {
    Result("i2slider", "", Rect{50, 10, 10, 20}); // inverted: counts as empty
    Result("i3edit", "", Rect{70, 10, 90, 20});
    scraper->ResetState();
    scraper->ReadButtons();
    EXPECT_EQ(RectText(state.sliderRect), kEmptyRect);
    EXPECT_EQ(RectText(state.editRect), "(70, 10, 90, 20)");
}

TEST_F(Buttons, TheSliderHandleIsFoundOnTheFrame) {
    MakeFrame(100, 40);
    const std::uint32_t red = 0x00FF0000u;
    Fill(Rect{30, 10, 34, 20}, red);
    Show();
    Result("i2slider", "", Rect{10, 10, 60, 20});
    AddRegion(MakeRegion("i2handle", 10, 10, 14, 20, "C", red, 0));
    scraper->ResetState();
    scraper->ReadButtons();
    EXPECT_EQ(RectText(state.sliderHandleRect), "(30, 10, 34, 20)");

    Rect rect{1, 1, 1, 1};
    EXPECT_EQ(scraper->ReadSliderHandle("i2", &rect), 1);
    EXPECT_EQ(RectText(rect), "(30, 10, 34, 20)");
    rect = Rect{1, 1, 1, 1};
    EXPECT_EQ(scraper->ReadSliderHandle("i3", &rect), 0);
    EXPECT_EQ(RectText(rect), kEmptyRect);
}

} // namespace
