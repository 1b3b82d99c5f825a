#include "editing/c_scraper.h"

#include "editing/capture_report.h"
#include "editing/editor_host.h"
#include "editing/result_texts.h"
#include "editing/ui_text.h"
#include "engine/pelmariter.h"

#include <utility>

void ResultDialogLogic::OnReScrape() {
    const int captured = engine_.grabber.Capture();
    OnReCalc();
    notice_ = CaptureFailureText(captured, engine_.grabber);
    Push();
    host_.SetMessageText(notice_);
    host_.TablesChanged(kFrameChanged);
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
    notice_.clear();
    Push();
}

void ResultDialogLogic::Push() {
    if (fields_ == nullptr) return;
    fields_->SetText(controls_.notice, notice_);
    fields_->SetText(controls_.result, Latin1ToUtf8(text_));
    fields_->StateChanged();
}

CScraper::CScraper(pelmariter& engine, EditorHost& host)
    : ResultDialogLogic(engine, host, {kResult, kReCalc, kReScrape, kNotice}) {}

void CScraper::OnReCalc() {
    // Glyph matching finds a group's glyphs only when they are packed widest first.
    engine_.tableMap.SortFonts();
    engine_.ScrapeAll(nullptr);
    Show(RawResultsText(engine_));
    // Both sorts move glyphs and regions to other slots under the editors' lists.
    host_.TablesChanged(kFontsChanged | kRegionsChanged);
}
