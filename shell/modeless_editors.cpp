/*
 * Keeps the modeless editors as a vector of entries, each pairing a row with a guarded pointer to
 * its window and a flag for whether that window has shown yet. Rows are added first, then
 * RegisterCommands wires each show command and check mark into a command map, and
 * CreateEditorDialogs makes every window once, hidden, with this object as its event filter. The
 * filter places a window on screen at its first show and reports every show or hide to the
 * visibility callback. Every lookup is a linear search of the entries by show command.
 */
#include "shell/modeless_editors.h"

#include "dialogs/screen_fit.h"
#include "editing/ui_services.h"

#include <QDialog>
#include <QEvent>
#include <QWidget>
#include <cstdio>

ModelessEditors::ModelessEditors(UiServices& ui) : ui_(ui) {}

// A window already destroyed leaves its QPointer null, so only windows still alive lose the
// filter.
ModelessEditors::~ModelessEditors() {
    for (Entry& entry : entries_) {
        if (entry.window) entry.window->removeEventFilter(this);
    }
}

void ModelessEditors::Add(Row row) {
    // The first row with a given show command wins; a later one is dropped whole, factory and
    // reset included.
    if (Has(row.showCommand)) return;
    entries_.push_back(Entry{std::move(row), nullptr});
}

const ModelessEditors::Entry* ModelessEditors::Find(CommandId show) const {
    for (const Entry& entry : entries_)
        if (entry.row.showCommand == show) return &entry;
    return nullptr;
}

bool ModelessEditors::Has(CommandId show) const {
    return Find(show) != nullptr;
}

std::vector<CommandId> ModelessEditors::ShowCommands() const {
    std::vector<CommandId> commands;
    for (const Entry& entry : entries_)
        commands.push_back(entry.row.showCommand);
    return commands;
}

const char* ModelessEditors::DisplayName(CommandId show) const {
    const Entry* entry = Find(show);
    return entry != nullptr ? entry->row.displayName : nullptr;
}

void ModelessEditors::RegisterCommands(CommandMap& commands) {
    commands.On(ID_CREATE_DIALOGS, [this] { CreateEditorDialogs(); });
    commands.On(ID_REFRESH_EDITORS, [this] { OnRefreshEditors(); });
    for (const Entry& entry : entries_) {
        const CommandId show = entry.row.showCommand;
        // The lambdas capture the command, not the entry, and look the entry up on every call.
        commands.On(show, [this, show] { Show(show); });
        commands.OnUpdate(show, [this, show](CommandUiState& state) { state.SetCheck(IsVisible(show)); });
    }
}

void ModelessEditors::CreateEditorDialogs() {
    if (created_) return;
    // Set before the first window: a dialog that cannot be made is never tried again.
    created_ = true;
    for (Entry& entry : entries_)
        CreateEditorDialog(entry);
}

bool ModelessEditors::CreateEditorDialog(Entry& entry) {
    // A missing parent or factory counts as a failure, so it gets the same message as a factory
    // that returns null.
    QDialog* window = parent_ && entry.row.factory ? entry.row.factory(parent_) : nullptr;
    if (window == nullptr) {
        char text[96];
        const char* name = entry.row.displayName != nullptr ? entry.row.displayName : "";
        // snprintf cuts a long name so the text always fits the 96 bytes, terminator included.
        std::snprintf(text, sizeof text, "Error creating %s Dialog", name);
        ui_.MessageBox(text);
        return false;
    }
    window->hide();
    window->installEventFilter(this);
    entry.window = window;
    return true;
}

void ModelessEditors::Show(CommandId show) {
    QDialog* window = Window(show);
    if (window != nullptr && !window->isVisible()) window->show();
}

bool ModelessEditors::IsVisible(CommandId show) const {
    const QDialog* window = Window(show);
    return window != nullptr && window->isVisible();
}

QDialog* ModelessEditors::Window(CommandId show) const {
    const Entry* entry = Find(show);
    return entry != nullptr ? entry->window.data() : nullptr;
}

void ModelessEditors::OnRefreshEditors() {
    if (!created_) return;
    for (const Entry& entry : entries_)
        if (entry.row.reset) entry.row.reset();
}

bool ModelessEditors::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        for (Entry& entry : entries_) {
            // Only the first show of each window places it; later shows keep wherever the user
            // left it.
            if (entry.window != watched || entry.shownBefore) continue;
            entry.shownBefore = true;
            PlaceOnScreen(*entry.window, entry.window->size());
        }
    }
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && visibilityChanged_) {
        visibilityChanged_();
    }
    // The base result is returned, so the filter never swallows the event and the window still
    // gets it.
    return QObject::eventFilter(watched, event);
}
