/*
 * Handles the symbol editor's buttons. Each handler pulls the fields, changes or reads the
 * engine's symbol table, sorts it, then UpdateTitle counts the symbols and pushes. Title therefore
 * shows the plain caption until the first handler or refill has set titleCount_. Save checks the
 * name and text before StoreByName, and reapplies the pixel mask only when a symbol was stored.
 */
#include "editing/c_data_string.h"

#include "editing/editor_buttons.h"
#include "editing/editor_host.h"
#include "editing/record_names.h"
#include "editing/ui_services.h"
#include "editing/ui_text.h"
#include "engine/pelmariter.h"
#include "model/text_helpers.h"

CDataString::CDataString(pelmariter& engine, UiServices& ui, EditorHost& host)
    : FieldEditor(ui), engine_(engine), host_(host) {
    Exchange().Name(kName, values_.name);
    // The field takes at most kSymbolTextWidth - 1 characters.
    Exchange().Text(kText, values_.text, kSymbolTextWidth - 1);
}

void CDataString::OnInitDialog() {
    Push();
}

void CDataString::UpdateTitle() {
    titleCount_ = engine_.tableMap.symbols.Count();
    // Every handler that ends here ends with a push, so the fields and the title are shown
    // together.
    Push();
}

std::string CDataString::Title() const {
    // titleCount_ stays -1 until UpdateTitle first runs.
    if (titleCount_ < 0) return kCaption;
    return CountedTitle(kCaption, titleCount_, kSymbolCapacity, kCountedUnit);
}

std::string CDataString::LongestTitle() {
    return CountedTitle(kCaption, kSymbolCapacity, kSymbolCapacity, kCountedUnit);
}

int CDataString::FindName() const {
    return FindByName(engine_.tableMap.symbols, values_.name);
}

void CDataString::LoadSlot(int slot) {
    const SymbolRecord symbol = engine_.tableMap.symbols.Get(slot);
    values_.name = FieldText(symbol.name, kNameWidth);
    values_.text = FieldText(symbol.text, kSymbolTextWidth);
}

void CDataString::LoadByName() {
    const int slot = FindName();
    if (slot > 0) LoadSlot(slot);
}

bool CDataString::SaveSymbol() {
    SymbolRecord symbol{};
    SafeStrCopy(symbol.name, values_.name.c_str(), kNameWidth);
    SafeStrCopy(symbol.text, values_.text.c_str(), kSymbolTextWidth);
    // An empty name is refused without a message.
    if (symbol.name[0] == 0) return false;
    if (HasBlankOrControl(symbol.name)) {
        Ui().MessageBox("Symbol names cannot contain spaces.");
        return false;
    }
    if (HasControl(symbol.text)) {
        Ui().MessageBox("Symbol texts cannot contain control characters.");
        return false;
    }
    // The reader passes over the blanks between the name and the text.
    if (symbol.text[0] == ' ') {
        Ui().MessageBox("Symbol texts cannot start with a space: a table map cannot keep the blanks at the "
                        "start of a text.");
        return false;
    }
    const StoreOutcome outcome = StoreByName(engine_.tableMap.symbols, symbol);
    if (outcome == StoreOutcome::kTableFull) Ui().MessageBox("The symbol table is full.");
    return outcome == StoreOutcome::kOverwritten || outcome == StoreOutcome::kAdded;
}

void CDataString::OnSave() {
    if (!Pull()) return;
    const bool stored = SaveSymbol();
    // The mask is reapplied after any stored symbol, not only "pixelmask", so a changed
    // "pixelmask" text reaches the grabber at once.
    if (stored) engine_.ApplyPixelMaskSymbol();
    // The sort runs even when nothing was stored, so each handler leaves the table sorted for
    // OnNext.
    engine_.tableMap.symbols.Sort();
    UpdateTitle();
    if (stored) host_.TablesChanged(kSymbolsChanged);
}

void CDataString::OnLoad() {
    if (!Pull()) return;
    LoadByName();
    engine_.tableMap.symbols.Sort();
    UpdateTitle();
}

void CDataString::OnErase() {
    if (!Pull()) return;
    const int slot = FindName();
    // Only a found slot is removed; the fields keep their texts either way.
    if (slot > 0) engine_.tableMap.symbols.Remove(slot);
    engine_.tableMap.symbols.Sort();
    UpdateTitle();
    if (slot > 0) host_.TablesChanged(kSymbolsChanged);
}

void CDataString::Refill() {
    // A name the table no longer has leaves the fields as they are.
    LoadByName();
    UpdateTitle();
}

void CDataString::Reset() {
    values_ = Values{};
    UpdateTitle();
}

void CDataString::OnNext() {
    if (!Pull()) return;
    SymbolTable& symbols = engine_.tableMap.symbols;
    // Sorted, the used slots are 1..count in descending name order.
    symbols.Sort();
    // Example: with three symbols sorted into slots 1 to 3 and the name in slot 3, next is 4,
    // which is unused, so slot 1, the greatest name, is loaded.
    const int next = FindName() + 1;
    // Slot 1 is the empty record when there are no symbols, which empties both fields.
    LoadSlot(symbols.IsUsed(next) ? next : 1);
    UpdateTitle();
}

bool CDataString::OnButton(int control) {
    static constexpr EditorButton<CDataString> kButtons[] = {
        {kSave, &CDataString::OnSave},
        {kLoad, &CDataString::OnLoad},
        {kErase, &CDataString::OnErase},
        {kNext, &CDataString::OnNext},
    };
    // Ids outside the four buttons return false and run nothing.
    return PressButton(*this, kButtons, control);
}
