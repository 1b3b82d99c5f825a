// The raw-results window: a thin modeless dialog over CScraper, laid out as every result window
// (ResultDialog).
#pragma once

#include "dialogs/result_dialog.h"

class CScraper;

class CScraperDialog : public ResultDialog {
    Q_OBJECT

public:
    // mainFrame owns the window; scraper must outlive it.
    CScraperDialog(CScraper& scraper, QWidget* mainFrame);
};
