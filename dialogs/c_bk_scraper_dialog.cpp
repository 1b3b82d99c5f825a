/*
 * Hands the scraper, the title and a 203 x 169 size to ResultDialog.
 */
#include "dialogs/c_bk_scraper_dialog.h"

#include "editing/c_bk_scraper.h"

CBKScraperDialog::CBKScraperDialog(CBKScraper& scraper, QWidget* mainFrame)
    : ResultDialog(scraper, mainFrame, QStringLiteral("Bruskavel Scraper"), QSize(203, 169)) {}
