#include "editing/c_scraper.h"

#include "editing/editor_host.h"
#include "editing/result_texts.h"
#include "engine/pelmariter.h"

CScraper::CScraper(pelmariter& engine, UiServices& ui, EditorHost& host)
    : ResultDialogLogic(engine, ui, host, {kResult, kReCalc, kReScrape, kNotice}) {}

void CScraper::OnReCalc() {
    // Glyph matching finds a group's glyphs only when they are packed widest first.
    engine_.tableMap.SortFonts();
    engine_.ScrapeAll(nullptr);
    Show(RawResultsText(engine_));
    // Both sorts move glyphs and regions to other slots under the editors' lists.
    host_.TablesChanged(kFontsChanged | kRegionsChanged | kOnlyOrderChanged);
}
