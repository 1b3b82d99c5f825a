// The table-state dialog's logic: the interpreter's reading of the frame held (ReCalc) or of a fresh
// capture (ReScrape), printed as board, pots, action buttons and one line per seat. It exists from start-up;
// its window, when there is one, is reached through DialogFields. The text shown is that of the last ReCalc
// and is not updated by any other command or by edits of the table map.
#pragma once

#include "editing/result_dialog_logic.h"

#include <memory>

class bk_scraper;

class CBKScraper : public ResultDialogLogic {
public:
    enum Control : int {
        kReScrape = 1120,
        kReCalc = 1121,
        kResult = 1122,
        kNotice = 1123,
    };

    CBKScraper(pelmariter& engine, UiServices& ui, EditorHost& host);
    ~CBKScraper() override;

    // The interpreter (built on the first call, then reused) takes the engine's whole state, runs its pass
    // and the state it reads is printed. The engine itself is left as it was.
    void OnReCalc() override;

    // Null before the first ReCalc.
    const bk_scraper* Interpreter() const { return scraper_.get(); }

private:
    // The interpreter holds a whole table map: on the heap, and only once it is needed.
    std::unique_ptr<bk_scraper> scraper_;
};
