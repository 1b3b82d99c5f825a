#include "editing/c_data_image.h"

#include "editing/store_by_name.h"

#include "editing/ui_services.h"
#include "editing/ui_text.h"
#include "engine/pelmariter.h"
#include "model/image_table.h"
#include "model/text_helpers.h"

#include <algorithm>
#include <cstring>

namespace {

// A table-map text of a fixed-width field, up to its first zero byte.
std::string FieldText(const char* field, std::size_t width) {
    return std::string(field, strnlen(field, width));
}

} // namespace

CDataImage::CDataImage(pelmariter& engine, UiServices& ui)
    : engine_(engine), ui_(ui), shown_(std::make_unique<ImageRecord>()) {
    exchange_.Int(kWidth, values_.width);
    exchange_.Int(kHeight, values_.height);
    exchange_.Text(kName, values_.name);
}

CDataImage::~CDataImage() = default;

void CDataImage::OnInitDialog() {
    FillList();
    SyncData(kPush);
}

void CDataImage::OnShowWindow(bool shown) {
    if (!shown) return;
    SyncData(kPull);
    FillList();
    SyncData(kPush);
}

void CDataImage::SyncData(Direction direction) {
    if (fields_ == nullptr) return;
    if (direction == kPull) {
        exchange_.Pull(*fields_, ui_);
        return;
    }
    exchange_.Push(*fields_);
    fields_->StateChanged();
}

void CDataImage::OnLoad() {
    SyncData(kPull);
    ShowNamedImage();
    SyncData(kPush);
}

void CDataImage::OnSave() {
    SyncData(kPull);
    SaveImage();
    FillList();
    SyncData(kPush);
}

void CDataImage::OnDelete() {
    SyncData(kPull);
    DeleteImage();
    SyncData(kPush);
}

void CDataImage::OnSort() {
    SyncData(kPull);
    ++sortPresses_;
    engine_.tableMap.images.Sort(sortPresses_ % 2 != 0 ? 1 : -1);
    FillList();
    SyncData(kPush);
}

void CDataImage::OnHash() {
    // The image as it was shown, not as the table holds it now.
    if (hashTarget_) hashTarget_(*shown_);
}

bool CDataImage::OnButton(int control) {
    static constexpr struct {
        int control;
        void (CDataImage::*handler)();
    } kButtons[] = {
        {kLoad, &CDataImage::OnLoad}, {kSave, &CDataImage::OnSave}, {kDelete, &CDataImage::OnDelete},
        {kSort, &CDataImage::OnSort}, {kHash, &CDataImage::OnHash},
    };
    for (const auto& button : kButtons) {
        if (button.control != control) continue;
        (this->*button.handler)();
        return true;
    }
    return false;
}

void CDataImage::OnSelChange(const std::string& itemText) {
    SyncData(kPull);
    values_.name = Utf8ToLatin1(itemText);
    ShowNamedImage();
    SyncData(kPush);
}

void CDataImage::Reset() {
    SyncData(kPull);
    FillList();
    ShowImage(0);
    SyncData(kPush);
}

void CDataImage::Refill() {
    FillList();
    SyncData(kPush);
}

void CDataImage::FillList() {
    list_.clear();
    const ImageTable& images = engine_.tableMap.images;
    for (int slot = 1; slot < kImageSlots; ++slot)
        if (images.IsUsed(slot)) list_.push_back(FieldText(images.Slot(slot).name, kNameWidth));
    ++listGeneration_;
}

std::string CDataImage::Title() const {
    return CountedTitle(kCaption, static_cast<int>(list_.size()), kImageCapacity, kCountedUnit);
}

std::string CDataImage::LongestTitle() {
    return CountedTitle(kCaption, kImageCapacity, kImageCapacity, kCountedUnit);
}

void CDataImage::ShowImage(int slot) {
    // Slot gives the empty slot 0 for a bad number.
    *shown_ = engine_.tableMap.images.Slot(slot);
    values_.name = FieldText(shown_->name, kNameWidth);
    values_.width = shown_->width;
    values_.height = shown_->height;
}

void CDataImage::ShowImageByName(const std::string& name) {
    char key[kNameWidth];
    SafeStrCopy(key, name.c_str(), kNameWidth);
    // The empty name would find the first free slot.
    ShowImage(key[0] != 0 ? engine_.tableMap.images.Find(key) : 0);
}

void CDataImage::ShowNamedImage() {
    ShowImageByName(values_.name);
}

void CDataImage::SaveImage() {
    auto image = std::make_unique<ImageRecord>(*shown_);
    SafeStrCopy(image->name, values_.name.c_str(), kNameWidth);
    if (image->name[0] == 0) return;
    if (HasBlankOrControl(image->name)) {
        ui_.MessageBox("Image names cannot contain spaces");
        return;
    }
    if (StoreByName(engine_.tableMap.images, *image) == StoreOutcome::kTableFull)
        ui_.MessageBox("The image table is full.");
}

void CDataImage::DeleteImage() {
    char key[kNameWidth];
    SafeStrCopy(key, values_.name.c_str(), kNameWidth);
    ImageTable& images = engine_.tableMap.images;
    // The empty name would find a free slot, whose kept pixels Remove would zero.
    const int slot = key[0] != 0 ? images.Find(key) : 0;
    if (slot > 0) {
        images.Remove(slot);
        values_.name.clear();
    }
    FillList();
}

CDataImage::PictureWords CDataImage::Picture() const {
    return DrawPicture(*shown_);
}

CDataImage::PictureWords CDataImage::DrawPicture(const ImageRecord& image) {
    PictureWords words;
    words.fill(kPictureGrey);
    const std::int32_t count = image.PixelCount(); // 0 for a corrupt size
    const std::int32_t width = std::min(image.width, kPictureWidth);
    const std::int32_t height = std::min(image.height, kPictureHeight);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const std::int32_t index = y * image.width + x;
            if (index >= count) return words;
            words[static_cast<std::size_t>(y * kPictureWidth + x)] = image.pixels[index] & 0xFFFFFFu;
        }
    }
    return words;
}
