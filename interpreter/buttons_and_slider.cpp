// Action buttons and the bet-size controls. Each of the ten button slots is three regions: its rectangle
// (i0button), its on/off state (i0state) and its caption (i0label, or i0label0..9 when that is blank).
// Captions are recognised by key words, and the first matching word decides what the slot is.
#include <cstring>
#include <initializer_list>

#include "interpreter/ascii_text.h"
#include "interpreter/bk_scraper.h"
#include "interpreter/formed_name.h"
#include "interpreter/limits_pattern.h"
#include "interpreter/money_text.h"

namespace {

// Only bytes 33 to 127 count, so an empty caption, a leading space or a control byte counts as
// blank.
bool IsVisibleByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 33 && byte <= 127;
}

bool ContainsAny(const char* text, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        if (std::strstr(text, word) != nullptr) return true;
    }
    return false;
}

} // namespace

// Slot n names its regions by putting the digit n at index 1 of each template, so slot 3 reads
// "i3button", "i3state" and "i3label". A slot outside 0..9 returns 0 and leaves all three outputs
// untouched.
int bk_scraper::ReadButton(int slot, char state[32], char caption[32], Rect* rect) {
    if (slot < 0 || slot > 9) return 0;
    const char digit = static_cast<char>('0' + slot);
    RegionRect(rect, FormedName("i0button").Set(1, digit).Text());
    CopyResult(FormedName("i0state").Set(1, digit).Text(), state, 32);
    CopyResult(FormedName("i0label").Set(1, digit).Text(), caption, 32);
    if (!IsVisibleByte(caption[0])) {
        // Tries "i3label0" to "i3label9" for slot 3 and keeps the first with a visible first byte;
        // otherwise caption holds what "i3label9" gave.
        for (int j = 0; j < 10; ++j) {
            CopyResult(FormedName("i0label").Set(1, digit).Append('0' + j).Text(), caption, 32);
            if (IsVisibleByte(caption[0])) break;
        }
    }
    return 1;
}

void bk_scraper::ReadButtons() {
    bool fold = false, check = false, call = false, raise = false, swag = false, allIn = false;
    bool leave = false, sitIn = false, autoPost = false;

    // Default labels are on unless a "defaultlabels" symbol exists; ReadIntegerAt gives 0 for "0"
    // or for text without digits, which turns them off.
    int defaultLabels = 1;
    if (HasSymbol("defaultlabels")) {
        const char* end = nullptr;
        defaultLabels = ReadIntegerAt(SymbolText("defaultlabels"), &end);
    }

    // Indexed by slot: a lit slot 0..3 with a blank caption becomes "fold", "call", "rais" or
    // "alli", each picked up by its branch below.
    static const char* const kDefaultCaptions[4] = {"fold", "call", "rais", "alli"};
    for (int n = 0; n < 10; ++n) {
        char stateText[32];
        char captionText[32];
        Rect r;
        ReadButton(n, stateText, captionText, &r);
        char state[32];
        char caption[32];
        // Matching below is against lower-case words, so "Check" and "CHECK" both hit "chec".
        LowerCaseCopy(state, stateText, 31);
        LowerCaseCopy(caption, captionText, 31);
        // IsTruthyText gives 1 for "1", "on", "true", "yes", "lit", or a text holding "checked"
        // but not "unchecked".
        const bool on = IsTruthyText(state) != 0;
        if (defaultLabels != 0 && on && caption[0] == '\0' && n < 4)
            SafeStrCopy(caption, kDefaultCaptions[n], sizeof caption);

        // The first matching branch decides, so "check/fold" counts as fold and "bet all-in" as
        // raise. Action buttons count whatever their state; auto-post, sit and leave take the
        // state.
        if (ContainsAny(caption, {"fold"})) {
            state_.foldRect = r;
            fold = true;
        } else if (ContainsAny(caption, {"chec"})) {
            state_.checkRect = r;
            check = true;
            call = false;
        } else if (ContainsAny(caption, {"call"})) {
            state_.callRect = r;
            call = true;
            check = false;
        } else if (ContainsAny(caption, {"bet", "rais"})) {
            state_.raiseRect = r;
            raise = true;
        } else if (ContainsAny(caption, {"swag"})) {
            state_.swagRect = r;
            swag = true;
        } else if (ContainsAny(caption, {"alli", "alll", "all-in", "all-ln"})) {
            state_.allInRect = r;
            allIn = true;
        } else if (ContainsAny(caption, {"autopost", "auto-post", "postblind", "post-blind", "autoblind",
                                         "auto-blind"})) {
            state_.autoPostRect = r;
            autoPost = on;
        } else if (ContainsAny(caption, {"sitout", "sit-out"})) {
            state_.sitRect = r;
            sitIn = !on;
        } else if (ContainsAny(caption, {"sitin", "sit-in"})) {
            state_.sitRect = r;
            sitIn = on;
        } else if (ContainsAny(caption, {"leav", "exit"})) {
            state_.leaveRect = r;
            leave = on;
        }
    }

    // The first set of bet-size controls with a slider or an edit box; the last one tried otherwise.
    for (int n = 2; n <= 4; ++n) {
        const char digit = static_cast<char>('0' + n);
        // Each try overwrites the slider, swag, edit and handle rectangles, so all four come from
        // the same n; this swagRect replaces the one the caption loop stored.
        RegionRect(&state_.sliderRect, FormedName("i0slider").Set(1, digit).Text());
        RegionRect(&state_.swagRect, FormedName("i0button").Set(1, digit).Text());
        RegionRect(&state_.editRect, FormedName("i0edit").Set(1, digit).Text());
        ReadSliderHandle(FormedName("i0").Set(1, digit).Text(), &state_.sliderHandleRect);
        if (!IsEmptyRect(state_.sliderRect) || !IsEmptyRect(state_.editRect)) break;
    }

    std::uint32_t bits = 0;
    bits |= fold ? ButtonFold : 0u;
    bits |= check ? ButtonCheck : 0u;
    bits |= call ? ButtonCall : 0u;
    bits |= raise ? ButtonRaise : 0u;
    bits |= swag ? ButtonSwag : 0u;
    bits |= allIn ? ButtonAllIn : 0u;
    bits |= leave ? ButtonLeave : 0u;
    bits |= sitIn ? ButtonSitIn : 0u;
    bits |= autoPost ? ButtonAutoPost : 0u;
    // Only the bits in ButtonMask are replaced; other bits of state_.buttons keep their value.
    state_.buttons = (state_.buttons & ~static_cast<std::uint32_t>(ButtonMask)) | bits;
}

int bk_scraper::ReadSliderHandle(const char* prefix, Rect* rect) {
    RegionRecord slider;
    RegionRecord handle;
    FormedName sliderName(prefix);
    FormedName handleName(prefix);
    sliderName.Append("slider");
    handleName.Append("handle");
    // Both the track and the handle region must exist; otherwise the rectangle is zeroed and 0
    // returned, else FindSliderHandle decides.
    if (!FindRegion(sliderName.Text(), slider) || !FindRegion(handleName.Text(), handle)) {
        *rect = Rect{0, 0, 0, 0};
        return 0;
    }
    return FindSliderHandle(slider, handle, rect);
}
