// The region editor's work on the stored frame: preview, sampled colour, text columns and result, the
// image saved from the preview and the glyphs collected from the text picture. Nothing here captures.
#include "editing/c_data_rect.h"

#include "editing/editor_host.h"
#include "editing/record_names.h"
#include "editing/region_texts.h"
#include "editing/ui_services.h"
#include "engine/pelmariter.h"
#include "model/color.h"
#include "model/font_table.h"
#include "model/image_table.h"
#include "model/text_helpers.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

bool CDataRect::ReadPreviewPixels(std::vector<std::uint32_t>& pixels) const {
    const std::int64_t width = Width();
    const std::int64_t height = Height();
    if (width < 0 || width > kPreviewWidth || height < 0 || height > kPreviewHeight) return false;
    pixels.clear();
    pixels.reserve(static_cast<std::size_t>(width * height));
    for (std::int64_t y = 0; y < height; ++y)
        for (std::int64_t x = 0; x < width; ++x)
            pixels.push_back(preview_[static_cast<std::size_t>(y * kPreviewWidth + x)]);
    return true;
}

void CDataRect::Recompute() {
    UpdatePreview();
    SampleColor();
    CollectBits();
    EvaluateRegion();
}

void CDataRect::OnScrape() {
    if (!Pull()) return;
    Recompute();
    Push();
}

void CDataRect::UpdatePreview() {
    preview_.fill(kPreviewGrey);
    const FrameGrabber& grabber = engine_.grabber;
    // The region from its top-left corner, as much as the preview holds; 64 bits, as the corners may lie
    // anywhere.
    const std::int64_t left = values_.left;
    const std::int64_t top = values_.top;
    const std::int64_t columns = std::min<std::int64_t>(Width(), kPreviewWidth);
    const std::int64_t rows = std::min<std::int64_t>(Height(), kPreviewHeight);
    for (std::int64_t y = 0; y < rows; ++y) {
        const std::int64_t frameY = top + y;
        if (frameY < 0 || frameY >= grabber.Height()) continue;
        for (std::int64_t x = 0; x < columns; ++x) {
            const std::int64_t frameX = left + x;
            if (frameX < 0 || frameX >= grabber.Width()) continue;
            // The preview shows colours only; a frame's alpha byte never reaches it.
            preview_[static_cast<std::size_t>(y * kPreviewWidth + x)] =
                grabber.PixelAt(static_cast<std::int32_t>(frameX), static_cast<std::int32_t>(frameY)) &
                0xFFFFFFu;
        }
    }

    std::vector<std::uint32_t> pixels;
    if (!ReadPreviewPixels(pixels)) {
        values_.imageName.clear();
        foundImageName_.clear();
        return;
    }
    auto image = std::make_unique<ImageRecord>();
    image->width = static_cast<std::int32_t>(Width());
    image->height = static_cast<std::int32_t>(Height());
    std::copy(pixels.begin(), pixels.end(), image->pixels);
    const ImageTable& images = engine_.tableMap.images;
    const int slot = images.FindIdentical(*image);
    values_.imageName = slot > 0 ? std::string(FieldText(images.Slot(slot).name, kNameWidth)) : std::string();
    foundImageName_ = values_.imageName;
}

void CDataRect::SampleColor() {
    const std::uint32_t average = engine_.grabber.AverageColor(GetRect());
    values_.sampledColor = Hex8(average);
    values_.distance = static_cast<std::int32_t>(ColorDistance(average, ParseHex(values_.color)));
}

void CDataRect::CollectBits() {
    columnCount_ =
        GlyphColumnMasks(engine_.grabber, GetRect(), ParseHex(values_.color), values_.radius, masks_);
    // Drawn afresh here only: between two computations the picture is the person's to edit.
    values_.textPicture = BitsToPicture(masks_, columnCount_);
}

void CDataRect::EvaluateRegion() {
    char output[kResultWidth] = {};
    engine_.EvaluateRegion(GetRegionRecord(), output);
    values_.result = FieldText(output, kResultWidth - 1);
}

bool CDataRect::SaveImage() {
    // Only a name that starts like a word is taken; an empty or blank start means "no image".
    if (values_.imageName.empty() || static_cast<unsigned char>(values_.imageName[0]) <= 0x20) return false;
    auto image = std::make_unique<ImageRecord>();
    SafeStrCopy(image->name, values_.imageName.c_str(), kNameWidth);
    if (HasBlankOrControl(image->name)) {
        Ui().MessageBox("Image names cannot contain spaces");
        return false;
    }
    // The preview holds at most 128 x 64 pixels; a larger or inverted region has no image to store. An
    // image cut to the preview would never match the region it came from, so none is stored.
    std::vector<std::uint32_t> pixels;
    if (!ReadPreviewPixels(pixels)) {
        Ui().MessageBox("The region is " + std::to_string(Width()) + " x " + std::to_string(Height()) +
                        " pixels; to save its image, make it 0 to " + std::to_string(kPreviewWidth) +
                        " pixels wide and 0 to " + std::to_string(kPreviewHeight) + " pixels high.");
        return false;
    }
    image->width = static_cast<std::int32_t>(Width());
    image->height = static_cast<std::int32_t>(Height());
    std::copy(pixels.begin(), pixels.end(), image->pixels);
    const StoreOutcome outcome = StoreByName(engine_.tableMap.images, *image);
    if (outcome == StoreOutcome::kTableFull) Ui().MessageBox("The image table is full.");
    return outcome == StoreOutcome::kOverwritten || outcome == StoreOutcome::kAdded;
}

void CDataRect::OnSaveImage() {
    if (!Pull()) return;
    const bool stored = SaveImage();
    Push();
    if (stored) host_.TablesChanged(kImagesChanged);
}

void CDataRect::OnUseSampledColor() {
    if (!Pull()) return;
    values_.color = values_.sampledColor;
    Push();
}

int CDataRect::CollectText(int* added) {
    ColumnMasks masks{};
    const int widest = ParseTextPicture(values_.textPicture, masks);
    // A glyph ends at the picture's last column: ink of a longer last line must not join it.
    std::fill(masks.begin() + widest, masks.end(), 0u);
    // "Text2" and "Hash2" name group 2; any type without a group digit 0 to 3 uses group 0.
    int group = values_.type.size() > 4 ? values_.type[4] - '0' : 0;
    if (group < 0 || group >= kGroups) group = 0;
    FontTable& font = engine_.tableMap.fonts[group];
    int found = 0;
    for (int i = 0; i < widest;) {
        if (masks[i] == 0) {
            ++i;
            continue;
        }
        GlyphRecord glyph{};
        // The padding after the 256th mask keeps this copy inside the masks.
        CopyColumns(glyph.columns, &masks[i], kGlyphColumns);
        i += CountColumns(glyph.columns);
        glyph.character = '?';
        // Add gives the slot of a glyph with the same columns instead of storing it again.
        const bool known = font.FindIdentical(glyph) != 0;
        if (font.Add(glyph) != 0 && !known && added != nullptr) ++*added;
        ++found;
    }
    return found;
}

void CDataRect::OnCollectText() {
    if (!Pull()) return;
    int added = 0;
    CollectText(&added);
    if (added > 0) host_.TablesChanged(kFontsChanged);
}
