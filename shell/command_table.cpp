/*
 * Holds one static table of command rows and answers lookups into it. Each row gives an id, a menu
 * path, menu text, shortcuts, a number, a prompt, an icon resource and a flag. FindCommandRow
 * searches the table by id, ShortcutsOf splits a row's ';'-separated key list, and StatusTipOf and
 * ToolTipOf return the two halves of its newline-split prompt. CommandTable hands out the whole
 * array, rows in declaration order.
 */
#include "shell/command_table.h"

#include <array>

namespace {

// Menu paths carry '&' before the mnemonic letter; kRegions and kImages name paths below kTools,
// their levels split by '/'.
constexpr const char* kFile = "&File";
constexpr const char* kEdit = "&Edit";
// Menu texts may end in a tab and a key. For Undo that key is the second of its shortcuts, so the
// shortcut list, not the text, holds every key.
constexpr const char* kView = "&View";
constexpr const char* kTools = "&Tools";
constexpr const char* kRegions = "&Tools/&Regions";
constexpr const char* kImages = "&Tools/&Images";
constexpr const char* kHelp = "&Help";
// An empty path, used by the rows at the table's end that no menu heading names.
constexpr const char* kNone = "";

// clang-format off
constexpr std::array kRows = {
    CommandRow{ID_FILE_NEW, kFile, "&New\tCtrl+N", "Ctrl+N", 1, "Create a new document\nNew", ":/icons/new.xpm", false},
    CommandRow{ID_FILE_OPEN, kFile, "&Open...\tCtrl+O", "Ctrl+O", 2, "Open an existing document\nOpen", ":/icons/open.xpm", false},
    CommandRow{ID_FILE_SAVE, kFile, "&Save\tCtrl+S", "Ctrl+S", 3, "Save the active document\nSave", ":/icons/save.xpm", false},
    CommandRow{ID_FILE_SAVE_AS, kFile, "Save &As...", "", 0, "Save the active document with a new name\nSave As", nullptr, false},
    CommandRow{ID_SEPARATOR, kFile, "", "", 0, nullptr, nullptr, false},
    CommandRow{ID_FILE_MRU_FILE1, kFile, "Recent File", "", 0, "Open this document", nullptr, false},
    CommandRow{ID_SEPARATOR, kFile, "", "", 0, nullptr, nullptr, false},
    CommandRow{ID_FILE_EXPORT, kFile, "&Export", "", 0, "Export without images\nExport without images", nullptr, false},
    CommandRow{ID_APP_EXIT, kFile, "E&xit", "", 0, "Quit the application; prompts to save documents\nExit", nullptr, false},
    CommandRow{ID_FRAME_SAVE, kFile, "&Frame Save ...", "", 0, "Save Frame\nSave Frame", nullptr, false},

    CommandRow{ID_EDIT_UNDO, kEdit, "&Undo\tCtrl+Z", "Alt+Backspace;Ctrl+Z", 0, "Undo the last action\nUndo", nullptr, false},
    CommandRow{ID_SEPARATOR, kEdit, "", "", 0, nullptr, nullptr, false},
    CommandRow{ID_EDIT_CUT, kEdit, "Cu&t\tCtrl+X", "Shift+Del;Ctrl+X", 0, "Cut the selection and put it on the Clipboard\nCut", nullptr, false},
    CommandRow{ID_EDIT_COPY, kEdit, "&Copy\tCtrl+C", "Ctrl+C;Ctrl+Ins", 0, "Copy the selection and put it on the Clipboard\nCopy", nullptr, false},
    CommandRow{ID_EDIT_PASTE, kEdit, "&Paste\tCtrl+V", "Ctrl+V;Shift+Ins", 0, "Insert Clipboard contents\nPaste", nullptr, false},
    CommandRow{ID_REGION_EDITOR, kEdit, "&Region Editor ...", "", 14, "Region Editor\nRegion Editor", ":/icons/regions.xpm", true},
    CommandRow{ID_IMAGE_EDITOR, kEdit, "&Image Editor ...", "", 15, "Image Editor\nImage Editor", ":/icons/images.xpm", true},
    CommandRow{ID_FONT_EDITOR, kEdit, "&Font Editor ...", "", 13, "Font Editor\nFont Editor", ":/icons/fonts.xpm", true},
    CommandRow{ID_SIZES_EDITOR, kEdit, "Si&zes Editor ...", "", 11, "Size Editor\nSize Editor", ":/icons/sizes.xpm", true},
    CommandRow{ID_SYMBOLS_EDITOR, kEdit, "&Symbols Editor ...", "", 12, "Symbol Editor\nSymbol Editor", ":/icons/symbols.xpm", true},
    CommandRow{ID_POINTS_EDITOR, kEdit, "P&oints Editor ...", "", 16, "Hash Point Dialog\nHash Point Dialog", ":/icons/points.xpm", true},

    CommandRow{ID_VIEW_TOOLBAR, kView, "&Toolbar", "", 0, "Show or hide the toolbar\nToggle ToolBar", nullptr, true},
    CommandRow{ID_VIEW_STATUS_BAR, kView, "&Status Bar", "", 0, "Show or hide the status bar\nToggle StatusBar", nullptr, true},
    CommandRow{ID_WINDOW_LIST, kView, "&Window List", "", 0, nullptr, nullptr, false},
    CommandRow{ID_SELECT_WINDOW, kView, "Select Window", "", 0, nullptr, nullptr, false},

    CommandRow{ID_REGIONS_RENAME, kRegions, "&Rename ...", "", 0, "Rename Regions\nRename Regions", nullptr, false},
    CommandRow{ID_REGIONS_MOVE, kRegions, "&Move ...", "", 0, nullptr, nullptr, false},
    CommandRow{ID_REGIONS_RESIZE, kRegions, "ReSi&ze ...", "", 0, nullptr, nullptr, false},
    CommandRow{ID_REGIONS_SET_TRANSFORM, kRegions, "Set &Transform ...", "", 0, "Select Transform\nSelect Transform", nullptr, false},
    CommandRow{ID_REGIONS_LOCK_SIZES, kRegions, "&Lock Sizes ...", "", 0, nullptr, nullptr, false},
    CommandRow{ID_REGIONS_UNLOCK_SIZES, kRegions, "UnLoc&k Sizes ...", "", 0, nullptr, nullptr, false},
    CommandRow{ID_REGIONS_CAUTION, kRegions, "&Caution ...", "", 0, nullptr, nullptr, false},
    CommandRow{ID_REGIONS_UNCAUTION, kRegions, "UnCaution ...", "", 0, nullptr, nullptr, false},
    CommandRow{ID_REGIONS_CLEAR_FLAGS, kRegions, "Set All Flags to Zero", "", 0, "Set All Flags to 0\nSet All Flags to 0", nullptr, false},
    CommandRow{ID_REGIONS_SET_COLOR, kRegions, "Set C&olor ...", "", 0, nullptr, nullptr, false},
    CommandRow{ID_REGIONS_SET_RADIUS, kRegions, "Set R&adius ...", "", 0, nullptr, nullptr, false},
    CommandRow{ID_REGIONS_DUPLICATE, kRegions, "&Duplicate ...", "", 0, nullptr, nullptr, false},
    CommandRow{ID_IMAGES_IMPORT, kImages, "&Import ...", "", 0, "Import Images\nImport Images", nullptr, false},
    CommandRow{ID_IMAGES_RENAME, kImages, "&Rename ...", "", 0, "Rename Images\nRename Images", nullptr, false},
    CommandRow{ID_CALCULATE_DEFAULT_HASH, kImages, "Calculate Default Hash", "", 0, "Calculate Default Hash\nCalculate Default Hash", nullptr, false},
    CommandRow{ID_CALCULATE_HASH_N, kImages, "Calculate Hash N ...", "", 0, nullptr, nullptr, false},
    CommandRow{ID_IMPORT_OCRDB, kTools, "Import &OCRDB 16 ...", "", 0, "Import OCRDB 16bit\nImport OCRDB 16 bit", nullptr, false},
    CommandRow{ID_COUNT_ALPHA, kTools, "Count Alpha > 0", "", 0, "Count Alpha\nCount Alpha", nullptr, false},
    CommandRow{ID_BKSCRAPER, kTools, "&BKScraper ...", "", 9, "Bruskavel Scraper Dialog\nBruskavel Scraper Dialog", ":/icons/table.xpm", true},

    CommandRow{ID_APP_ABOUT, kHelp, "&About scrape...", "", 0, "Display program information, version number and copyright\nAbout", nullptr, false},

    CommandRow{ID_STOP, kNone, "Stop", "", 5, "Stop\nStop", ":/icons/stop.xpm", true},
    CommandRow{ID_START, kNone, "Start", "", 6, "Start\nStart", ":/icons/start.xpm", true},
    CommandRow{ID_SCRAPE_WINDOW, kNone, "Scrape Window", "F6", 7, "Scrape Window\nScrape Window", ":/icons/scrape.xpm", false},
    CommandRow{ID_MORVELLANE_DIALOG, kNone, "Morvellane Dialog", "", 8, "Morvellane Dialog\nMorvellane Dialog", ":/icons/results.xpm", true},
    CommandRow{ID_BRUSKAVEL_DIALOG, kNone, "Bruskavel Dialog", "", 10, "Bruskavel Dialog\nBruskavel Dialog", ":/icons/wizard.xpm", true},
    CommandRow{ID_REFRESH, kNone, "Refresh", "", 17, "Refresh\nRefresh", ":/icons/refresh.xpm", false},
    CommandRow{ID_ZOOM_IN, kNone, "Zoom In", "", 18, "Zoom In\nZoom In", ":/icons/zoomin.xpm", false},
    CommandRow{ID_ZOOM_OUT, kNone, "Zoom Out", "", 19, "Zoom Out\nZoom Out", ":/icons/zoomout.xpm", false},
    CommandRow{ID_SHOW_REGIONS, kNone, "Show Regions", "", 20, "Show Regions\nShow Regions", ":/icons/showregions.xpm", true},
    CommandRow{ID_F11, kNone, "F11", "F11", 0, nullptr, nullptr, false},
    CommandRow{ID_CTRL_F12, kNone, "Ctrl+F12", "Ctrl+F12", 0, nullptr, nullptr, false},
    CommandRow{ID_CREATE_DIALOGS, kNone, "Create Dialogs", "Ctrl+Shift+F12", 0, nullptr, nullptr, false},
    CommandRow{ID_REFRESH_EDITORS, kNone, "Reset Editors", "F8", 0, nullptr, nullptr, false},
    CommandRow{ID_CREATE_CHAIR0, kNone, "Create Chair 0", "", 0, "Create Chair 0\nCreate Chair 0", nullptr, false},
};
// clang-format on

std::string PromptPart(const CommandRow& row, bool second) {
    // A row without a prompt has neither tip.
    if (row.prompt == nullptr) return {};
    const std::string prompt(row.prompt);
    // Example: "Create a new document\nNew" splits at the newline into the status tip "Create a
    // new document" and the tool tip "New". "Open this document" has no newline, so it is all
    // status tip and the tool tip is empty.
    const std::size_t split = prompt.find('\n');
    if (split == std::string::npos) return second ? std::string() : prompt;
    // split + 1 skips the newline itself; a prompt that ends in the newline gives an empty tool
    // tip.
    return second ? prompt.substr(split + 1) : prompt.substr(0, split);
}

} // namespace

// The span views the static array itself, so it stays valid for the whole run.
std::span<const CommandRow> CommandTable() {
    return kRows;
}

const CommandRow* FindCommandRow(CommandId id) {
    // ID_SEPARATOR appears several times and names no command, so it never finds a row. Any other
    // id gets the first row holding it, found by a linear scan.
    if (id == ID_SEPARATOR) return nullptr;
    for (const CommandRow& row : kRows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// Example: "Alt+Backspace;Ctrl+Z" gives {"Alt+Backspace", "Ctrl+Z"}. A null or empty list gives
// none, and the empty pieces left by ";;" or a trailing ';' are dropped.
std::vector<std::string> ShortcutsOf(const CommandRow& row) {
    std::vector<std::string> keys;
    std::string all(row.shortcuts != nullptr ? row.shortcuts : "");
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find(';', start);
        // The last piece has no ';' after it, so it ends at the string's end.
        if (end == std::string::npos) end = all.size();
        if (end > start) keys.push_back(all.substr(start, end - start));
        // After the last piece, start passes the size and the loop ends.
        start = end + 1;
    }
    return keys;
}

// The part before the newline, or the whole prompt when it has none.
std::string StatusTipOf(const CommandRow& row) {
    return PromptPart(row, false);
}

// The part after the newline; empty when the prompt has no newline.
std::string ToolTipOf(const CommandRow& row) {
    return PromptPart(row, true);
}

// True for exactly four ids (New, Open, Save and Scrape Window); every other command gets false.
bool ActsFromEveryWindow(CommandId id) {
    return id == ID_FILE_NEW || id == ID_FILE_OPEN || id == ID_FILE_SAVE || id == ID_SCRAPE_WINDOW;
}
