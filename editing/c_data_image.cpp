/*
 * Edits the table map's images through a name list, a heap copy of the image last shown (shown_)
 * and the exchanged name, width and height. Load, Save, Delete and Sort each pull the fields, act
 * on engine_.tableMap.images, refill or follow the list and push, and the host hears only of real
 * table changes, apart from Sort, which always reports one. Hash skips the pull and hands the
 * point editor shown_, so it gets the image as last shown even after a later edit of the table.
 * FollowTable and FollowRenames keep shown_ and the form tied to the table when images move or are
 * renamed elsewhere.
 */
#include "editing/c_data_image.h"

#include "editing/c_data_point.h"
#include "editing/editor_buttons.h"
#include "editing/editor_host.h"
#include "editing/followed_image.h"
#include "editing/record_names.h"
#include "editing/ui_services.h"
#include "editing/ui_text.h"
#include "engine/pelmariter.h"
#include "model/image_table.h"
#include "model/text_helpers.h"

#include <algorithm>

CDataImage::CDataImage(pelmariter& engine, UiServices& ui, EditorHost& host, CDataPoint& pointEditor)
    : FieldEditor(ui), engine_(engine), host_(host), pointEditor_(pointEditor),
      shown_(std::make_unique<ImageRecord>()) {
    // Only these three values go to and from the fields; the pixels stay in shown_ alone.
    Exchange().Int(kWidth, values_.width);
    Exchange().Int(kHeight, values_.height);
    Exchange().Name(kName, values_.name);
}

CDataImage::~CDataImage() = default;

void CDataImage::OnInitDialog() {
    FillList();
    Push();
}

// Being hidden changes nothing; being shown relists the table, which may have changed meanwhile.
void CDataImage::OnShowWindow(bool shown) {
    if (!shown) return;
    FillList();
    ShowState();
}

void CDataImage::OnLoad() {
    if (!Pull()) return;
    ShowNamedImage();
    Push();
}

void CDataImage::OnSave() {
    if (!Pull()) return;
    // The list is refilled even when nothing was stored, so it always matches the table.
    const bool stored = SaveImage();
    FillList();
    Push();
    if (stored) host_.TablesChanged(kImagesChanged);
}

void CDataImage::OnDelete() {
    if (!Pull()) return;
    const bool deleted = DeleteImage();
    FollowTable();
    Push();
    if (deleted) host_.TablesChanged(kImagesChanged);
}

void CDataImage::OnSort() {
    if (!Pull()) return;
    // The press count sets the direction: presses 1, 2, 3 sort with 1, -1, 1.
    ++sortPresses_;
    engine_.tableMap.images.Sort(sortPresses_ % 2 != 0 ? 1 : -1);
    FillList();
    Push();
    host_.TablesChanged(kImagesChanged);
}

void CDataImage::OnHash() {
    // The image as it was shown, not as the table holds it now.
    pointEditor_.SetImage(*shown_);
}

bool CDataImage::OnButton(int control) {
    static constexpr EditorButton<CDataImage> kButtons[] = {
        {kLoad, &CDataImage::OnLoad}, {kSave, &CDataImage::OnSave}, {kDelete, &CDataImage::OnDelete},
        {kSort, &CDataImage::OnSort}, {kHash, &CDataImage::OnHash},
    };
    return PressButton(*this, kButtons, control);
}

void CDataImage::OnSelChange(const std::string& itemText) {
    if (!Pull()) return;
    // The list gives UTF-8, while table-map names are Latin-1, so the name is converted before the
    // lookup.
    values_.name = Utf8ToLatin1(itemText);
    ShowNamedImage();
    Push();
}

void CDataImage::Reset() {
    // A reset takes nothing from the form: the empty slot replaces every field.
    FillList();
    ShowImage(0);
    Push();
}

void CDataImage::Refill() {
    FillList();
    FollowTable();
    Push();
}

void CDataImage::FollowRenames(const std::vector<RenamedName>& renamed) {
    // Both the shown copy and the typed name follow a rename, so a later Save or Delete still
    // finds the same image.
    SafeStrCopy(shown_->name, RenamedTo(renamed, std::string(FieldText(shown_->name, kNameWidth))).c_str(),
                kNameWidth);
    values_.name = RenamedTo(renamed, values_.name);
}

void CDataImage::FollowTable() {
    // When the image cannot be followed, the fields keep their values; when it can, only the size
    // is taken, not the name.
    if (!FollowImageByName(engine_.tableMap.images, *shown_)) return;
    values_.width = shown_->width;
    values_.height = shown_->height;
}

int CDataImage::SelectedEntry() const {
    // The entry is the typed name's position in the list, e.g. "b" in {"a","b"} gives 1; a name
    // that is not listed gives -1.
    const auto found = std::find(list_.begin(), list_.end(), values_.name);
    return found != list_.end() ? static_cast<int>(found - list_.begin()) : -1;
}

void CDataImage::FillList() {
    list_.clear();
    const ImageTable& images = engine_.tableMap.images;
    for (int slot = 1; slot < kImageSlots; ++slot)
        if (images.IsUsed(slot)) list_.emplace_back(FieldText(images.Slot(slot).name, kNameWidth));
    // Each fill is counted, so a change of the list can be told apart from an unchanged one.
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
    // The pixels and size come from the shown copy; only the name is taken from the form.
    auto image = std::make_unique<ImageRecord>(*shown_);
    SafeStrCopy(image->name, values_.name.c_str(), kNameWidth);
    // An empty name stores nothing and shows no message.
    if (image->name[0] == 0) return false;
    if (HasBlankOrControl(image->name)) {
        Ui().MessageBox("Image names cannot contain spaces");
        return false;
    }
    // Of the store's outcomes only a full table is refused here.
    if (StoreByName(engine_.tableMap.images, *image) == StoreOutcome::kTableFull) {
        Ui().MessageBox("The image table is full.");
        return false;
    }
    return true;
}

bool CDataImage::DeleteImage() {
    ImageTable& images = engine_.tableMap.images;
    // The empty name would find a free slot, whose kept pixels Remove would zero.
    const int slot = FindByName(images, values_.name);
    // The form's name is cleared only when an image was actually removed.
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
    // The image is clipped to the picture, and the rest stays grey.
    const std::int32_t width = std::min(image.width, kPictureWidth);
    const std::int32_t height = std::min(image.height, kPictureHeight);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            // Rows are read with the image's own width as the stride, e.g. for a 10-wide image, x
            // 3 of row 2 is index 23.
            const std::int32_t index = y * image.width + x;
            // Stopping at the pixel count keeps a size larger than the stored pixels from reading
            // past them.
            if (index >= count) return words;
            // The top byte is masked off, leaving 0x00RRGGBB.
            words[static_cast<std::size_t>(y * kPictureWidth + x)] = image.pixels[index] & 0xFFFFFFu;
        }
    }
    return words;
}
