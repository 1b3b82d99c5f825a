/*
 * Builds the table-state dialog on its four controls; ReCalc copies the engine into an interpreter
 * built once, runs ScrapeAll and shows the state read.
 */
#include "editing/c_bk_scraper.h"

#include "editing/result_texts.h"
#include "interpreter/bk_scraper.h"

CBKScraper::CBKScraper(pelmariter& engine, UiServices& ui, EditorHost& host)
    : ResultDialogLogic(engine, ui, host, {kResult, kReCalc, kReScrape, kNotice}) {}

CBKScraper::~CBKScraper() = default;

void CBKScraper::OnReCalc() {
    if (!scraper_) scraper_ = std::make_unique<bk_scraper>();
    *scraper_ = engine_;
    scraper_->ScrapeAll(nullptr);
    Show(TableStateText(scraper_->State()));
}
