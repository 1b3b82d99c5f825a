// The size editor's logic: named width and height pairs (the window fit test reads "clientsize" and its
// bounds), stored, loaded and sorted in place in the engine's size table. It exists from start-up; its
// dialog window, when there is one, is reached through DialogFields. Without a window every call changes
// only the state, which the window shows once it exists.
#pragma once

#include "editing/field_editor.h"
#include "editing/record_names.h"

#include <cstdint>
#include <string>
#include <vector>

class EditorHost;
class UiServices;
class pelmariter;

class CDataSize : public FieldEditor {
public:
    // The dialog's controls.
    enum Control : int {
        kList = 1094,
        kSave = 1095,
        kX = 1096,
        kY = 1097,
        kName = 1098,
        kLoad = 1099,
        kSort = 1100,
    };

    // The exchanged values, in exchange order. The name is table-map bytes (Latin-1).
    struct Values {
        std::int32_t x = 0; // the width
        std::int32_t y = 0; // the height
        std::string name;   // at most 31 characters
    };

    // The host hears of every size this editor stores or sorts.
    CDataSize(pelmariter& engine, UiServices& ui, EditorHost& host);

    // The window's start: the list filled and the members in the new fields.
    void OnInitDialog();
    // Being shown fills the list again; being hidden does nothing.
    void OnShowWindow(bool shown);

    // The buttons: each pulls, makes its change and pushes.
    // Save overwrites the size of that name or takes the first free slot (then the list is filled again).
    void OnSave();
    void OnLoad();
    // Sorts the table by name, descending (nothing while it is still sorted), and fills the list again.
    void OnSort();
    // The size table changed elsewhere: the list is filled again. Nothing is pulled.
    void Refill();
    // Another table map: its list and empty fields.
    void Reset();

    // Runs the button with that control id; false when it is no button.
    bool OnButton(int control);
    // The person picked the list item with this text (as shown, UTF-8): that size is loaded.
    void OnSelChangeList(const std::string& itemText);

    const Values& GetValues() const { return values_; }
    Values& EditValues() { return values_; }
    // The list's entries as last filled: names of the used slots in slot order (table-map bytes).
    const std::vector<std::string>& ListEntries() const { return list_; }

private:
    void FillList();
    void LoadByName();
    // kNoName also when nothing was stored for another reason (a blank in the name).
    StoreOutcome SaveSize();

    pelmariter& engine_;
    EditorHost& host_;
    Values values_;
    std::vector<std::string> list_;
};
