/*
 * Shows CScraper's results in the shared ResultDialog layout.
 */
#include "dialogs/c_scraper_dialog.h"

#include "editing/c_scraper.h"

CScraperDialog::CScraperDialog(CScraper& scraper, QWidget* mainFrame)
    : ResultDialog(scraper, mainFrame, QStringLiteral("Morvellane"), QSize(129, 232)) {}
