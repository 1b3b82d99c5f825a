#include "editing/c_data_size.h"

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

CDataSize::CDataSize(pelmariter& engine, UiServices& ui) : engine_(engine), ui_(ui) {
    exchange_.Int(kX, values_.x);
    exchange_.Int(kY, values_.y);
    exchange_.Text(kName, values_.name);
}

void CDataSize::OnInitDialog() {
    FillList();
    Push();
}

void CDataSize::OnShowWindow(bool shown) {
    if (!shown) return;
    FillList();
    if (fields_ != nullptr) fields_->StateChanged();
}

bool CDataSize::Pull() {
    return fields_ == nullptr || exchange_.Pull(*fields_, ui_);
}

void CDataSize::Push() {
    if (fields_ == nullptr) return;
    exchange_.Push(*fields_);
    fields_->StateChanged();
}

void CDataSize::FillList() {
    list_.clear();
    const SizeTable& sizes = engine_.tableMap.sizes;
    for (int slot = 1; slot < kTableSlots; ++slot)
        if (sizes.IsUsed(slot)) list_.push_back(FieldText(sizes.Slot(slot).name, kNameWidth));
}

void CDataSize::LoadByName() {
    char key[kNameWidth];
    SafeStrCopy(key, values_.name.c_str(), kNameWidth);
    // The empty name would find a free slot.
    const int slot = key[0] != 0 ? engine_.tableMap.sizes.Find(key) : 0;
    if (slot < 1) return;
    const SizeRecord size = engine_.tableMap.sizes.Get(slot);
    values_.name = FieldText(size.name, kNameWidth);
    values_.x = size.width;
    values_.y = size.height;
}

bool CDataSize::SaveSize() {
    SizeRecord size{};
    SafeStrCopy(size.name, values_.name.c_str(), kNameWidth);
    size.width = values_.x;
    size.height = values_.y;
    if (size.name[0] == 0) return false;
    if (HasBlankOrControl(size.name)) {
        ui_.MessageBox("Size names cannot contain spaces.");
        return false;
    }
    const StoreOutcome outcome = StoreByName(engine_.tableMap.sizes, size);
    if (outcome == StoreOutcome::kTableFull) ui_.MessageBox("The size table is full.");
    return outcome == StoreOutcome::kAdded;
}

void CDataSize::OnSave() {
    if (!Pull()) return;
    if (SaveSize()) FillList();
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
}

void CDataSize::OnSelChangeList(const std::string& itemText) {
    if (!Pull()) return;
    values_.name = Utf8ToLatin1(itemText);
    LoadByName();
    Push();
}

bool CDataSize::OnButton(int control) {
    switch (control) {
    case kSave:
        OnSave();
        return true;
    case kLoad:
        OnLoad();
        return true;
    case kSort:
        OnSort();
        return true;
    default:
        return false;
    }
}
