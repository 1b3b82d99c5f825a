#include "editing/c_data_string.h"

#include "editing/store_by_name.h"

#include "editing/ui_services.h"
#include "editing/ui_text.h"
#include "engine/pelmariter.h"
#include "model/text_helpers.h"

#include <cstring>

namespace {

// A table-map text of a fixed-width field, up to its first zero byte.
std::string FieldText(const char* field, std::size_t width) {
    return std::string(field, strnlen(field, width));
}

} // namespace

CDataString::CDataString(pelmariter& engine, UiServices& ui) : engine_(engine), ui_(ui) {
    exchange_.Text(kName, values_.name, kNameWidth - 1);
    exchange_.Text(kText, values_.text, kSymbolTextWidth - 1);
}

void CDataString::OnInitDialog() {
    if (fields_ == nullptr) return;
    exchange_.Push(*fields_);
    fields_->StateChanged();
}

bool CDataString::Pull() {
    return fields_ == nullptr || exchange_.Pull(*fields_, ui_);
}

void CDataString::UpdateTitle() {
    titleCount_ = engine_.tableMap.symbols.Count();
    if (fields_ == nullptr) return;
    exchange_.Push(*fields_);
    fields_->StateChanged();
}

std::string CDataString::Title() const {
    if (titleCount_ < 0) return kCaption;
    return CountedTitle(kCaption, titleCount_, kSymbolCapacity, kCountedUnit);
}

std::string CDataString::LongestTitle() {
    return CountedTitle(kCaption, kSymbolCapacity, kSymbolCapacity, kCountedUnit);
}

int CDataString::FindName() const {
    char key[kNameWidth];
    SafeStrCopy(key, values_.name.c_str(), kNameWidth);
    return key[0] != 0 ? engine_.tableMap.symbols.Find(key) : 0;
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
    if (symbol.name[0] == 0) return false;
    if (HasBlankOrControl(symbol.name)) {
        ui_.MessageBox("Symbol names cannot contain spaces.");
        return false;
    }
    if (HasControl(symbol.text)) {
        ui_.MessageBox("Symbol texts cannot contain control characters.");
        return false;
    }
    const StoreOutcome outcome = StoreByName(engine_.tableMap.symbols, symbol);
    if (outcome == StoreOutcome::kTableFull) ui_.MessageBox("The symbol table is full.");
    return outcome == StoreOutcome::kOverwritten || outcome == StoreOutcome::kAdded;
}

void CDataString::OnSave() {
    if (!Pull()) return;
    if (SaveSymbol()) engine_.ApplyPixelMaskSymbol();
    engine_.tableMap.symbols.Sort();
    UpdateTitle();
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
    if (slot > 0) engine_.tableMap.symbols.Remove(slot);
    engine_.tableMap.symbols.Sort();
    UpdateTitle();
}

void CDataString::OnNext() {
    if (!Pull()) return;
    SymbolTable& symbols = engine_.tableMap.symbols;
    // Sorted, the used slots are 1..count in descending name order.
    symbols.Sort();
    const int next = FindName() + 1;
    // Slot 1 is the empty record when there are no symbols, which empties both fields.
    LoadSlot(symbols.IsUsed(next) ? next : 1);
    UpdateTitle();
}

bool CDataString::OnButton(int control) {
    switch (control) {
    case kSave:
        OnSave();
        return true;
    case kLoad:
        OnLoad();
        return true;
    case kErase:
        OnErase();
        return true;
    case kNext:
        OnNext();
        return true;
    default:
        return false;
    }
}
