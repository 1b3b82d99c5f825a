#include "editing/c_scraper.h"

#include "editing/command_ids.h"
#include "editing/editor_host.h"
#include "editing/result_texts.h"
#include "editing/ui_text.h"
#include "engine/pelmariter.h"

#include <utility>

void ResultDialogLogic::OnReScrape() {
    engine_.grabber.Capture();
    OnReCalc();
    if (host_ != nullptr) host_->SendCommand(ID_REFRESH);
}

bool ResultDialogLogic::OnButton(int control) {
    if (control == controls_.reCalc)
        OnReCalc();
    else if (control == controls_.reScrape)
        OnReScrape();
    else
        return false;
    return true;
}

void ResultDialogLogic::Show(std::string text) {
    text_ = std::move(text);
    Push();
}

void ResultDialogLogic::Push() {
    if (fields_ != nullptr) fields_->SetText(controls_.result, Latin1ToUtf8(text_));
}

CScraper::CScraper(pelmariter& engine) : ResultDialogLogic(engine, {kResult, kReCalc, kReScrape}) {}

void CScraper::OnReCalc() {
    // Glyph matching finds a group's glyphs only when they are packed widest first.
    engine_.tableMap.SortFonts();
    engine_.ScrapeAll(nullptr);
    Show(RawResultsText(engine_));
}
