// The symbol editor's logic: the named texts that carry a table map's settings, stored, loaded, erased
// and walked through in place in the engine's symbol table, which every handler leaves sorted. Storing
// applies "pixelmask" to the frame grabber again. It exists from start-up; its dialog window, when there
// is one, is reached through DialogFields. Without a window every call changes only the state, which the
// window shows once it exists.
#pragma once

#include "editing/field_editor.h"

#include <string>

class EditorHost;
class UiServices;
class pelmariter;

class CDataString : public FieldEditor {
public:
    // The dialog's controls.
    enum Control : int {
        kName = 1082,
        kText = 1083,
        kLoad = 1084,
        kSave = 1085,
        kErase = 1086,
        kNext = 1089,
    };

    static constexpr int kSymbolCapacity = 256;
    static constexpr const char* kCaption = "Data Symbol Editor";
    static constexpr const char* kCountedUnit = "symbols";

    // The exchanged values, in exchange order: table-map bytes (Latin-1).
    struct Values {
        std::string name; // at most 31 characters
        std::string text; // at most 255 characters
    };

    // The host hears of every symbol this editor stores or erases.
    CDataString(pelmariter& engine, UiServices& ui, EditorHost& host);

    // The window's start: the members in the new fields.
    void OnInitDialog();

    // The buttons: each pulls, makes its change, sorts the table, counts the symbols for the title and
    // pushes.
    // Save overwrites the symbol of that name or takes the first free slot, then applies "pixelmask". A name
    // with a blank, a text with a control character or one that starts with a blank is refused with a
    // message: a table map would not read it back as it was.
    void OnSave();
    void OnLoad();
    // The fields keep their texts; the pixel mask stays as it is.
    void OnErase();
    // The symbol with the next smaller name; after the smallest, or from a name no symbol has, the
    // greatest. With no symbols both fields become empty.
    void OnNext();
    // The symbol table changed elsewhere: the count in the title follows, and the fields show the symbol of
    // their name as it is now. Nothing is pulled.
    void Refill();
    // Another table map: empty fields and its count.
    void Reset();

    // Runs the button with that control id; false when it is no button.
    bool OnButton(int control);

    const Values& GetValues() const { return values_; }
    Values& EditValues() { return values_; }
    // The plain caption until the first handler has run, then "Data Symbol Editor (%d/%d symbols)".
    std::string Title() const;
    // The title with every slot in use, the longest it gets.
    static std::string LongestTitle();

private:
    // The count for the title, then the push.
    void UpdateTitle();
    void LoadSlot(int slot);
    void LoadByName();
    // True when the symbol was stored.
    bool SaveSymbol();
    int FindName() const;

    pelmariter& engine_;
    EditorHost& host_;
    Values values_;
    int titleCount_ = -1; // no count shown yet
};
