// The raw-results dialog's logic: one line per region with its name and the text the scrape engine read,
// computed on demand from the frame already held (ReCalc) or from a fresh capture (ReScrape). It exists
// from start-up; its window, when there is one, is reached through DialogFields. The text shown is that of
// the last ReCalc and is not updated by any other command.
#pragma once

#include "editing/result_dialog_logic.h"

class EditorHost;
class UiServices;
class pelmariter;

class CScraper : public ResultDialogLogic {
public:
    enum Control : int {
        kResult = 1067,
        kReCalc = 1068,
        kReScrape = 1069,
        kNotice = 1070,
    };

    CScraper(pelmariter& engine, UiServices& ui, EditorHost& host);

    // Scrapes every region of the engine on the frame held and lists the results. The font groups and the
    // region table come out sorted (the lines run in descending name order), which the host hears of.
    void OnReCalc() override;
};
