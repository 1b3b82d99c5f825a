// The region editor's logic: the region being edited (the view's current region, which the capture view
// draws blinking and mouse editing moves), its fields and their rules, storing, loading and erasing
// regions, and trying the region on the captured frame (preview, sampled colour, text picture, result),
// saving its pixels as an image and collecting its text picture as glyphs. It exists from start-up; its
// dialog window, when there is one, is reached through DialogFields. Without a window every call changes
// only the state, which the window shows once it exists.
#pragma once

#include "editing/editor_host.h"
#include "editing/field_editor.h"
#include "engine/column_masks.h"
#include "model/rect.h"
#include "model/region_table.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class UiServices;
class pelmariter;

class CDataRect : public FieldEditor {
public:
    // The dialog's controls.
    enum Control : int {
        kName = 1004,
        kLeft = 1005,
        kTop = 1006,
        kRight = 1007,
        kBottom = 1008,
        kRadius = 1011,
        kType = 1012,
        kTextPicture = 1013,
        kColor = 1014,
        kScrape = 1015,
        kSampledColor = 1016,
        kDistance = 1017,
        kShrinkRight = 1018,  // single bar
        kGrowRight = 1020,    // double bar
        kGrowLeft = 1021,     // double bar
        kShrinkLeft = 1022,   // single bar
        kGrowTop = 1023,      // "="
        kShrinkTop = 1024,    // "-"
        kShrinkBottom = 1025, // "-"
        kGrowBottom = 1026,   // "="
        kLoad = 1027,
        kSave = 1028,
        kMoveN = 1029,
        kMoveS = 1030,
        kMoveE = 1031,
        kMoveW = 1032,
        kMoveNW = 1033,
        kMoveNE = 1034,
        kMoveSE = 1035,
        kMoveSW = 1036,
        kGrowAll = 1037,   // "O"
        kShrinkAll = 1038, // "o"
        kSizeLabel = 1039,
        kPreview = 1040,
        kColorSwatch = 1041,
        kSampledSwatch = 1042,
        kErase = 1043,
        kSaveImage = 1050,
        kImageName = 1051,
        kLock = 1072,    // push-like check box with the padlock
        kCaution = 1073, // push-like check box with the yellow disc
        kResult = 1093,
        kList = 1104,
        kCollectText = 1105,
        kUseSampledColor = 1106, // "=" in the colour group
    };

    static constexpr int kPreviewWidth = 128;
    static constexpr int kPreviewHeight = 64;
    static constexpr std::uint32_t kPreviewGrey = 0x808080;
    static constexpr int kRegionCapacity = 256;
    static constexpr const char* kCaption = "Data Region Editor";
    static constexpr const char* kCountedUnit = "points";
    // The type drop-down's items, in their order.
    static constexpr std::array<const char*, 11> kTypeItems = {
        "Color", "Image", "Text0", "Text1", "Text2", "Text3", "Hash0", "Hash1", "Hash2", "Hash3", "None"};
    // The controls that the size lock disables; the move buttons stay enabled.
    static constexpr std::array<int, 14> kSizeControls = {
        kShrinkRight, kGrowRight, kGrowLeft,  kShrinkLeft, kShrinkBottom, kGrowBottom, kGrowTop,
        kShrinkTop,   kGrowAll,   kShrinkAll, kLeft,       kTop,          kRight,      kBottom};

    // The exchanged values, in exchange order. Texts are table-map bytes (Latin-1).
    struct Values {
        std::string name; // at most 31 characters
        std::string type;
        std::string color;       // the region's pixel word as hexadecimal text
        std::string textPicture; // lines of "X" and blanks, "\r\n" after each; the person may edit it
        std::int32_t top = 0;
        std::int32_t left = 0;
        std::int32_t bottom = 0;
        std::int32_t right = 0;
        std::string sizeLabel = "128x128";
        std::string sampledColor;
        std::int32_t distance = 0;
        std::int32_t radius = 0;
        std::string imageName; // at most 31 characters
        std::int32_t lock = 0;
        std::string result;
        std::int32_t caution = 0;
        std::string listSelection;
    };

    // The host hears of every change: the edited region at each push, and the tables the buttons change.
    CDataRect(pelmariter& engine, UiServices& ui, EditorHost& host);

    // The window's start: no lock, no caution, the region count, no columns.
    void OnInitDialog();
    // Being shown fills the list; being hidden does nothing.
    void OnShowWindow(bool shown);

    // The buttons, by control id: each pulls, makes its change and pushes (Collect Text does not push).
    // False when the id is no button.
    bool OnButton(int control);
    // The person picked the list item with this text (as shown, UTF-8): that region is loaded.
    void OnSelChangeList(const std::string& itemText);
    // The buttons that do more than step the rectangle's edges.
    void OnLoad();
    void OnSave();
    void OnErase();
    void OnLockSize();
    void OnCaution();
    void OnScrape();
    void OnSaveImage();
    void OnUseSampledColor();
    void OnCollectText();

    // The snap that every exchange applies: a typed region (any type but "None") at most 128 x 64 and
    // clipped to a captured frame, then the size lock. Returns the rectangle held afterwards.
    Rect SetRect(const Rect& rect);
    bool IsAtMaxWidth() const;
    bool IsAtMaxHeight() const;

    // The region the fields describe.
    RegionRecord GetRegionRecord() const;

    // True when the table took the region.
    bool SaveRegion();
    void LoadRegion(int slot);
    void LoadRegionByName(const std::string& name);
    // True when a region of the name was there to erase.
    bool EraseRegion();
    void FillList();

    // For the view, mouse editing and the commands that work on the current region.
    const char* Name() const { return values_.name.c_str(); }
    Rect GetRect() const;
    // Width and height, in 64 bits so that no held rectangle overflows them.
    std::int64_t Width() const;
    std::int64_t Height() const;
    // The snap of the rectangle, then every member to its field; nothing else. Returns what is held.
    Rect ApplyRect(const Rect& rect);
    // The rectangle moved so that its top-left corner is (x, y), size kept, then ApplyRect.
    Rect MoveTo(std::int32_t x, std::int32_t y);
    // The person picked a region in the view: pull, load the region of that name (table-map bytes), push.
    // False when the pull failed and nothing was loaded.
    bool SelectRegion(const std::string& name);
    // The reset-editors command: what the form holds, the list again, the empty slot 0 with nothing of the
    // region shown before (ForgetShownRegion), push. A field that fails its validation stops nothing.
    void Reset();
    // After regions changed elsewhere: the list and the count again; the fields stay as they are.
    void RefillList();
    // Another table map: what the region showed of the previous one goes, the image name and the text
    // picture too, typed or not. The region's own fields stay until the reset that follows.
    void ForgetResults();
    // Regions renamed elsewhere, in this order: the region shown keeps up with its new name, in the name
    // field too (the other fields stay as they are), so that Save stores it under the name it has now.
    void FollowRenames(const std::vector<RenamedName>& renamed);

    // Preview, sampled colour, text columns and result of the current region on the stored frame.
    void Recompute();
    void UpdatePreview();
    void SampleColor();
    void CollectBits();
    void EvaluateRegion();
    // True when the image table took the image.
    bool SaveImage();
    // Glyphs from the text picture into the font group of the type ("Text2": group 2; else group 0).
    // Returns the number of glyphs found; `added` counts those the group did not hold yet.
    int CollectText(int* added = nullptr);

    // What the window shows beyond the fields.
    const Values& GetValues() const { return values_; }
    Values& EditValues() { return values_; }
    // "Data Region Editor (%d/%d points)".
    std::string Title() const;
    // The title with every slot in use, the longest it gets.
    static std::string LongestTitle();
    bool IsControlEnabled(int control) const;
    // The list's entries: names of the used slots in slot order (table-map bytes).
    const std::vector<std::string>& ListEntries() const { return list_; }
    // 128 x 64 pixel words 0x00RRGGBB, top row first.
    const std::array<std::uint32_t, kPreviewWidth * kPreviewHeight>& Preview() const { return preview_; }
    std::uint32_t ColorSwatch() const { return colorSwatch_; }
    std::uint32_t SampledSwatch() const { return sampledSwatch_; }
    bool IsSizeLocked() const { return lockedWidth_ != 0 || lockedHeight_ != 0; }
    const ColumnMasks& Masks() const { return masks_; }
    int ColumnCount() const { return columnCount_; }

private:
    // A button that steps edges of the rectangle by one pixel.
    struct EdgeStep;

    // A pull ends with the snap; a push derives the size label, swatches, lock and enabled controls, tells
    // the host the edited region changed (the host has the view repaint; no command is sent) and counts the
    // regions for the title. The text picture is drawn by the computation alone.
    void Pulled() override;
    void PreparePush() override;
    void StepEdges(const EdgeStep& step);
    // What the last Recompute showed of the region held then (preview, sampled colour, distance, text
    // columns, result) and the list's selection go; the image name and the text picture go unless the
    // person typed them since.
    void ForgetShownRegion();
    void EnableControls();
    void CountRegions();
    // The preview pixels of the current rectangle's size, when it fits the preview.
    bool ReadPreviewPixels(std::vector<std::uint32_t>& pixels) const;

    pelmariter& engine_;
    EditorHost& host_;

    Values values_;
    std::int32_t regionCount_ = 0;
    std::int32_t lockedWidth_ = 0;
    std::int32_t lockedHeight_ = 0;
    ColumnMasks masks_{};
    int columnCount_ = 0;
    // The image name that the identical-image lookup put in the field: one that differs was typed.
    std::string foundImageName_;
    std::vector<std::string> list_;
    std::array<std::uint32_t, kPreviewWidth * kPreviewHeight> preview_{};
    std::uint32_t colorSwatch_ = 0;
    std::uint32_t sampledSwatch_ = 0;
    bool controlsSet_ = false; // until the first push every control is enabled
    bool sizeControlsEnabled_ = true;
    bool collectTextEnabled_ = true;
};
