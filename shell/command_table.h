// The one table of commands from which the menus, the toolbar and the shortcuts are built.
#pragma once

#include "shell/command_ids.h"

#include <span>
#include <string>
#include <vector>

struct CommandRow {
    CommandId id;          // ID_SEPARATOR for a menu separator
    const char* menuPath;  // "&File", "&Tools/&Regions"; empty when the command is in no menu
    const char* text;      // the menu text, with its shortcut label after "\t"
    const char* shortcuts; // portable key names separated by ';', empty for none
    int toolbarPosition;   // 1 to kToolbarPositions from the left; 0 when not on the toolbar
    const char* prompt;    // "status tip\ntool tip"; null when the command has none
    const char* icon;      // resource path of the toolbar image; null when not on the toolbar
    bool checkable;        // shows a check mark (and a pressed button) while its rule holds
};

// Toolbar positions from the left; a position that no row takes is a separator.
constexpr int kToolbarPositions = 20;

// Every row, menu rows in menu order (top-level menus in order of first appearance), then the commands
// that are in no menu.
std::span<const CommandRow> CommandTable();

// Null when the id has no row.
const CommandRow* FindCommandRow(CommandId id);

std::vector<std::string> ShortcutsOf(const CommandRow& row);
// Whether the command's shortcuts act from every window of the editor, not only from the main window: New,
// Open, Save and Scrape Window.
bool ActsFromEveryWindow(CommandId id);
// The two halves of the prompt string; empty when there is none.
std::string StatusTipOf(const CommandRow& row);
std::string ToolTipOf(const CommandRow& row);
