/*
 * Keeps the size editor's fields and the engine's size table in step. Each button pulls the fields
 * into values_, changes the table or the values, and pushes the result back. The list is rebuilt
 * from the table's used slots whenever their set or order may have changed. Storing goes through
 * StoreByName, and the host is told only when the table really changed.
 */
#include "editing/c_data_size.h"

#include "editing/editor_buttons.h"
#include "editing/editor_host.h"
#include "editing/record_names.h"
#include "editing/ui_services.h"
#include "editing/ui_text.h"
#include "engine/pelmariter.h"
#include "model/text_helpers.h"

CDataSize::CDataSize(pelmariter& engine, UiServices& ui, EditorHost& host)
    : FieldEditor(ui), engine_(engine), host_(host) {
    // These bindings are what Pull and Push move between values_ and the dialog; x carries the
    // width and y the height.
    Exchange().Int(kX, values_.x);
    Exchange().Int(kY, values_.y);
    Exchange().Name(kName, values_.name);
}

void CDataSize::OnInitDialog() {
    FillList();
    Push();
}

void CDataSize::OnShowWindow(bool shown) {
    if (!shown) return;
    FillList();
    ShowState();
}

void CDataSize::FillList() {
    list_.clear();
    const SizeTable& sizes = engine_.tableMap.sizes;
    // Slot 0 is never listed, so the entries are the used slots from 1 upward, in slot order.
    for (int slot = 1; slot < kTableSlots; ++slot)
        if (sizes.IsUsed(slot)) list_.emplace_back(FieldText(sizes.Slot(slot).name, kNameWidth));
}

void CDataSize::LoadByName() {
    const int slot = FindByName(engine_.tableMap.sizes, values_.name);
    // When no size has the typed name, the fields keep what was typed.
    if (slot < 1) return;
    const SizeRecord size = engine_.tableMap.sizes.Get(slot);
    values_.name = FieldText(size.name, kNameWidth);
    values_.x = size.width;
    values_.y = size.height;
}

StoreOutcome CDataSize::SaveSize() {
    SizeRecord size{};
    SafeStrCopy(size.name, values_.name.c_str(), kNameWidth);
    size.width = values_.x;
    size.height = values_.y;
    // An empty name stores nothing and shows no message.
    if (size.name[0] == 0) return StoreOutcome::kNoName;
    if (HasBlankOrControl(size.name)) {
        Ui().MessageBox("Size names cannot contain spaces.");
        return StoreOutcome::kNoName;
    }
    const StoreOutcome outcome = StoreByName(engine_.tableMap.sizes, size);
    if (outcome == StoreOutcome::kTableFull) Ui().MessageBox("The size table is full.");
    return outcome;
}

void CDataSize::OnSave() {
    if (!Pull()) return;
    const StoreOutcome outcome = SaveSize();
    // Only an added size brings a new name into the list; an overwrite leaves the names as they
    // were.
    if (outcome == StoreOutcome::kAdded) FillList();
    Push();
    // A refused or failed store changes no table, so the host hears nothing.
    if (outcome == StoreOutcome::kAdded || outcome == StoreOutcome::kOverwritten)
        host_.TablesChanged(kSizesChanged);
}

void CDataSize::Refill() {
    FillList();
    ShowState();
}

void CDataSize::Reset() {
    values_ = Values{};
    FillList();
    Push();
}

void CDataSize::OnLoad() {
    if (!Pull()) return;
    LoadByName();
    Push();
}

void CDataSize::OnSort() {
    if (!Pull()) return;
    engine_.tableMap.sizes.Sort();
    FillList();
    Push();
    // The flag tells the host that only the slots' order changed.
    host_.TablesChanged(kSizesChanged | kOnlyOrderChanged);
}

void CDataSize::OnSelChangeList(const std::string& itemText) {
    if (!Pull()) return;
    // List texts are UTF-8 and table names are Latin-1, so the text is converted before the
    // lookup.
    values_.name = Utf8ToLatin1(itemText);
    LoadByName();
    Push();
}

bool CDataSize::OnButton(int control) {
    static constexpr EditorButton<CDataSize> kButtons[] = {
        {kSave, &CDataSize::OnSave},
        {kLoad, &CDataSize::OnLoad},
        {kSort, &CDataSize::OnSort},
    };
    return PressButton(*this, kButtons, control);
}
