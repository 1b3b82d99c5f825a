// The table-state window: a thin modeless dialog over CBKScraper, laid out as every result window
// (ResultDialog).
#pragma once

#include "dialogs/result_dialog.h"

class CBKScraper;

class CBKScraperDialog : public ResultDialog {
    Q_OBJECT

public:
    // mainFrame owns the window; scraper must outlive it.
    CBKScraperDialog(CBKScraper& scraper, QWidget* mainFrame);
};
