// The table-state window: a thin modeless dialog over CBKScraper, laid out as the raw-results window.
#pragma once

#include "dialogs/c_scraper_dialog.h"

class CBKScraper;

class CBKScraperDialog : public ResultDialog {
    Q_OBJECT

public:
    // mainFrame owns the window; scraper must outlive it.
    CBKScraperDialog(CBKScraper& scraper, QWidget* mainFrame);
};
