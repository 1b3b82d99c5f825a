#include "editing/c_data_image.h"

#include "editing/store_by_name.h"

#include "editing/c_data_point.h"
#include "editing/editor_host.h"
#include "editing/followed_image.h"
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

// The slot of the image of that name (table-map bytes); 0 for an unknown name, and for the empty name, which
// would find the first free slot.
int FindByName(const ImageTable& images, const std::string& name) {
    char key[kNameWidth];
    SafeStrCopy(key, name.c_str(), kNameWidth);
    return key[0] != 0 ? images.Find(key) : 0;
}

} // namespace

CDataImage::CDataImage(pelmariter& engine, UiServices& ui, EditorHost& host, CDataPoint& pointEditor)
    : engine_(engine), ui_(ui), host_(host), pointEditor_(pointEditor),
      shown_(std::make_unique<ImageRecord>()) {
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
    const bool stored = SaveImage();
    FillList();
    SyncData(kPush);
    if (stored) host_.TablesChanged(kImagesChanged);
}

void CDataImage::OnDelete() {
    SyncData(kPull);
    const bool deleted = DeleteImage();
    FollowTable();
    SyncData(kPush);
    if (deleted) host_.TablesChanged(kImagesChanged);
}

void CDataImage::OnSort() {
    SyncData(kPull);
    ++sortPresses_;
    engine_.tableMap.images.Sort(sortPresses_ % 2 != 0 ? 1 : -1);
    FillList();
    SyncData(kPush);
    host_.TablesChanged(kImagesChanged);
}

void CDataImage::OnHash() {
    // The image as it was shown, not as the table holds it now.
    pointEditor_.SetImage(*shown_);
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
    FollowTable();
    SyncData(kPush);
}

void CDataImage::FollowRenames(const std::vector<RenamedName>& renamed) {
    SafeStrCopy(shown_->name, RenamedTo(renamed, FieldText(shown_->name, kNameWidth)).c_str(), kNameWidth);
    values_.name = RenamedTo(renamed, values_.name);
}

void CDataImage::FollowTable() {
    if (!FollowImageByName(engine_.tableMap.images, *shown_)) return;
    values_.width = shown_->width;
    values_.height = shown_->height;
}

int CDataImage::SelectedEntry() const {
    const auto found = std::find(list_.begin(), list_.end(), values_.name);
    return found != list_.end() ? static_cast<int>(found - list_.begin()) : -1;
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
    ShowImage(FindByName(engine_.tableMap.images, name));
}

void CDataImage::ShowNamedImage() {
    ShowImageByName(values_.name);
}

bool CDataImage::SaveImage() {
    auto image = std::make_unique<ImageRecord>(*shown_);
    SafeStrCopy(image->name, values_.name.c_str(), kNameWidth);
    if (image->name[0] == 0) return false;
    if (HasBlankOrControl(image->name)) {
        ui_.MessageBox("Image names cannot contain spaces");
        return false;
    }
    if (StoreByName(engine_.tableMap.images, *image) == StoreOutcome::kTableFull) {
        ui_.MessageBox("The image table is full.");
        return false;
    }
    return true;
}

bool CDataImage::DeleteImage() {
    ImageTable& images = engine_.tableMap.images;
    // The empty name would find a free slot, whose kept pixels Remove would zero.
    const int slot = FindByName(images, values_.name);
    if (slot > 0) {
        images.Remove(slot);
        values_.name.clear();
    }
    FillList();
    return slot > 0;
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
