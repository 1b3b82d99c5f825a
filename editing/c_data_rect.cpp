/*
 * Edits one screen region of the table map. Its rectangle, type, colour, radius and flags sit in
 * the Values members, which are bound to the dialog's fields. Most buttons pull the fields, change
 * the members or the region table, and push them back. PreparePush snaps the rectangle, rebuilds
 * the size label and swatches, sets which controls are enabled and tells the host the edited
 * region changed. Regions are stored and found by name, and slot 0 is the empty slot that a bad
 * lookup loads instead. While a size is locked, right and bottom follow left and top at the locked
 * width and height.
 */
#include "editing/c_data_rect.h"

#include "editing/editor_buttons.h"
#include "editing/editor_host.h"
#include "editing/followed_image.h"
#include "editing/record_names.h"
#include "editing/region_texts.h"
#include "editing/ui_services.h"
#include "editing/ui_text.h"
#include "engine/pelmariter.h"
#include "model/text_helpers.h"

#include <algorithm>

namespace {

// The largest region for any type but "None"; it matches the image editor's 128 x 64 picture.
constexpr int kMaxImageWidth = 128;
constexpr int kMaxImageHeight = 64;

} // namespace

// How far a button moves each edge: -1, 0 or +1. The single-edge grow buttons stop at the largest image
// size; "O" grows past it and the snap pulls the region back.
struct CDataRect::EdgeStep {
    int control;
    int left, top, right, bottom;
    bool stopsAtLargestImage;
};

CDataRect::CDataRect(pelmariter& engine, UiServices& ui, EditorHost& host)
    : FieldEditor(ui), engine_(engine), host_(host) {
    // The preview starts grey and the picture text starts as the drawing of the empty masks, so
    // both fields hold a defined value before any region is shown.
    preview_.fill(kPreviewGrey);
    values_.textPicture = BitsToPicture(masks_, columnCount_);
    FieldExchange& exchange = Exchange();
    exchange.Name(kName, values_.name);
    exchange.Text(kType, values_.type);
    exchange.Text(kColor, values_.color, 10);
    exchange.Text(kTextPicture, values_.textPicture);
    exchange.Int(kTop, values_.top);
    exchange.Int(kLeft, values_.left);
    exchange.Int(kBottom, values_.bottom);
    exchange.Int(kRight, values_.right);
    exchange.Text(kSizeLabel, values_.sizeLabel);
    exchange.Text(kSampledColor, values_.sampledColor);
    exchange.Int(kDistance, values_.distance, -999, 999);
    exchange.Int(kRadius, values_.radius, -999, 999);
    exchange.Name(kImageName, values_.imageName);
    exchange.Check(kLock, values_.lock);
    exchange.Text(kResult, values_.result);
    exchange.Check(kCaution, values_.caution);
    exchange.Text(kList, values_.listSelection);
}

void CDataRect::OnInitDialog() {
    // A new window always starts unlocked and without caution, whatever an earlier window had.
    lockedWidth_ = 0;
    lockedHeight_ = 0;
    values_.lock = 0;
    values_.caution = 0;
    CountRegions();
    columnCount_ = 0;
    // A new window starts with the members in its fields, so that the first pull reads them back.
    PushFields();
}

void CDataRect::OnShowWindow(bool shown) {
    if (!shown) return;
    FillList();
    ShowState();
}

// Pulled values are snapped at once, so an out-of-range rectangle typed into the fields never
// stays in the members.
void CDataRect::Pulled() {
    SetRect(GetRect());
}

void CDataRect::PreparePush() {
    SetRect(GetRect());
    // Example: left 10, right 74, top 20, bottom 52 gives "64x32". Width and Height are 64-bit, so
    // a negative size shows as negative.
    values_.sizeLabel = std::to_string(Width()) + "x" + std::to_string(Height());
    colorSwatch_ = ParseHex(values_.color);
    sampledSwatch_ = ParseHex(values_.sampledColor);
    // The check box is rewritten from the lock state itself, not from what the person last ticked.
    values_.lock = IsSizeLocked() ? 1 : 0;
    EnableControls();
    // The host hears of this on every push, even when nothing changed.
    host_.TablesChanged(kEditedRegionChanged);
    CountRegions();
}

void CDataRect::EnableControls() {
    controlsSet_ = true;
    sizeControlsEnabled_ = !IsSizeLocked();
    collectTextEnabled_ = !values_.type.empty() && values_.type[0] == 'T';
}

bool CDataRect::IsControlEnabled(int control) const {
    // Until EnableControls first runs, every control counts as enabled.
    if (!controlsSet_) return true;
    if (control == kCollectText) return collectTextEnabled_;
    if (std::find(kSizeControls.begin(), kSizeControls.end(), control) != kSizeControls.end())
        return sizeControlsEnabled_;
    return true;
}

void CDataRect::CountRegions() {
    regionCount_ = engine_.tableMap.regions.Count();
}

std::string CDataRect::Title() const {
    return CountedTitle(kCaption, regionCount_, kRegionCapacity, kCountedUnit);
}

std::string CDataRect::LongestTitle() {
    return CountedTitle(kCaption, kRegionCapacity, kRegionCapacity, kCountedUnit);
}

// The rectangle.

Rect CDataRect::SetRect(const Rect& rect) {
    Rect snapped = rect;
    // Type "None" skips both limits. Otherwise the size is limited first and then the rectangle is
    // clamped into the grabbed frame; a frame with no size skips the clamp.
    if (values_.type != "None") {
        LimitRectSize(&snapped, snapped.left, snapped.top, snapped.right, snapped.bottom, kMaxImageWidth,
                      kMaxImageHeight);
        const std::int32_t frameWidth = engine_.grabber.Width();
        const std::int32_t frameHeight = engine_.grabber.Height();
        if (frameWidth > 0 && frameHeight > 0)
            ClampRect(&snapped, snapped.left, snapped.top, snapped.right, snapped.bottom, 0, 0, frameWidth,
                      frameHeight);
    }
    values_.left = snapped.left;
    values_.top = snapped.top;
    // A locked size overrides the snapped right and bottom: they are rebuilt from the snapped left
    // and top, saturating at the int32 range.
    if (IsSizeLocked()) {
        values_.right = AddSaturated(values_.left, lockedWidth_);
        values_.bottom = AddSaturated(values_.top, lockedHeight_);
    } else {
        values_.right = snapped.right;
        values_.bottom = snapped.bottom;
    }
    return GetRect();
}

bool CDataRect::IsAtMaxWidth() const {
    return values_.type != "None" && Width() >= kMaxImageWidth;
}

bool CDataRect::IsAtMaxHeight() const {
    return values_.type != "None" && Height() >= kMaxImageHeight;
}

Rect CDataRect::GetRect() const {
    return Rect{values_.left, values_.top, values_.right, values_.bottom};
}

// The difference is taken in 64 bits, because two extreme 32-bit edges would overflow a 32-bit
// subtraction.
std::int64_t CDataRect::Width() const {
    return std::int64_t{values_.right} - values_.left;
}

std::int64_t CDataRect::Height() const {
    return std::int64_t{values_.bottom} - values_.top;
}

Rect CDataRect::ApplyRect(const Rect& rect) {
    SetRect(rect);
    PushFields();
    return GetRect();
}

Rect CDataRect::MoveTo(std::int32_t x, std::int32_t y) {
    // The size is kept. Example: 10,20,74,52 moved to (100,5) gives 100,5,164,37, with far edges
    // saturated to int32. ApplyRect then snaps it and pushes the fields only.
    const Rect moved{x, y, SaturateToInt32(x + Width()), SaturateToInt32(y + Height())};
    return ApplyRect(moved);
}

bool CDataRect::SelectRegion(const std::string& name) {
    // A failed pull loads nothing and reports false.
    if (!Pull()) return false;
    LoadRegionByName(name);
    Push();
    return true;
}

void CDataRect::Reset() {
    // What the person typed outside the region's own fields stays; a field that fails its validation is
    // one that the empty slot replaces anyway.
    PullValid();
    // The list comes first, then slot 0 is loaded, then the leftovers of the shown region go. A
    // typed picture text and a typed image name survive this step.
    FillList();
    LoadRegion(0);
    ForgetShownRegion();
    Push();
}

void CDataRect::RefillList() {
    FillList();
    CountRegions();
    ShowState();
}

void CDataRect::ForgetShownRegion() {
    // Both comparisons run before anything is cleared. A picture text that differs from the
    // drawing of the current masks, or an image name that differs from the last one found, was
    // typed, and it is kept.
    const bool pictureTyped = values_.textPicture != BitsToPicture(masks_, columnCount_);
    const bool imageNameTyped = values_.imageName != foundImageName_;
    preview_.fill(kPreviewGrey);
    masks_.fill(0);
    columnCount_ = 0;
    values_.sampledColor.clear();
    values_.distance = 0;
    values_.result.clear();
    values_.listSelection.clear();
    if (!pictureTyped) values_.textPicture = BitsToPicture(masks_, columnCount_);
    if (!imageNameTyped) values_.imageName.clear();
    foundImageName_.clear();
}

void CDataRect::ForgetResults() {
    // Unlike Reset's path, this step also drops a typed picture text and a typed image name.
    ForgetShownRegion();
    values_.textPicture = BitsToPicture(masks_, columnCount_);
    values_.imageName.clear();
    // The reset that follows reads the form: it must find these gone there too.
    for (const int control : {kTextPicture, kImageName, kSampledColor, kDistance, kResult, kList})
        PushField(control);
}

void CDataRect::FollowRenames(const std::vector<RenamedName>& renamed) {
    // The list selection follows renames without a push. The name field is pushed only when its
    // own name was renamed.
    values_.listSelection = RenamedTo(renamed, values_.listSelection);
    const std::string name = RenamedTo(renamed, values_.name);
    if (name == values_.name) return;
    values_.name = name;
    PushField(kName);
}

// The region table.

RegionRecord CDataRect::GetRegionRecord() const {
    RegionRecord region{};
    SafeStrCopy(region.name, values_.name.c_str(), kNameWidth);
    region.left = values_.left;
    region.top = values_.top;
    region.right = values_.right;
    region.bottom = values_.bottom;
    region.color = ParseHex(values_.color);
    region.radius = values_.radius;
    SafeStrCopy(region.transform, TransformOfType(values_.type).c_str(), kTransformWidth);
    // Example: a locked region with caution gets kRegionSizeLock | kRegionCaution; a region with
    // neither gets 0.
    region.flags = (IsSizeLocked() ? kRegionSizeLock : 0u) | (values_.caution != 0 ? kRegionCaution : 0u);
    return region;
}

bool CDataRect::SaveRegion() {
    const RegionRecord region = GetRegionRecord();
    // Names are single words: any white-space byte would split them in the table-map text.
    if (HasBlankOrControl(region.name)) {
        Ui().MessageBox("Region names cannot contain spaces");
        return false;
    }
    // Only an overwrite or an add counts as stored. Any other outcome apart from a full table
    // returns false with no message.
    const StoreOutcome outcome = StoreByName(engine_.tableMap.regions, region);
    if (outcome == StoreOutcome::kTableFull) Ui().MessageBox("The region table is full.");
    return outcome == StoreOutcome::kOverwritten || outcome == StoreOutcome::kAdded;
}

void CDataRect::LoadRegion(int slot) {
    // An out-of-range slot falls back to the empty slot 0.
    if (slot < 0 || slot >= kTableSlots) slot = 0;
    const RegionRecord region = engine_.tableMap.regions.Get(slot);
    values_.name = FieldText(region.name, kNameWidth);
    values_.left = region.left;
    values_.top = region.top;
    values_.right = region.right;
    values_.bottom = region.bottom;
    values_.radius = region.radius;
    values_.color = Hex8(region.color);
    values_.type = TypeOfTransform(std::string(FieldText(region.transform, kTransformWidth)).c_str());
    values_.caution = (region.flags & kRegionCaution) != 0 ? 1 : 0;
    // The locked size comes from the stored rectangle. Example: 10,20,74,52 with the lock flag
    // locks 64 by 32; without the flag both sizes are zero.
    if ((region.flags & kRegionSizeLock) != 0) {
        lockedWidth_ = SaturateToInt32(std::int64_t{region.right} - region.left);
        lockedHeight_ = SaturateToInt32(std::int64_t{region.bottom} - region.top);
    } else {
        lockedWidth_ = 0;
        lockedHeight_ = 0;
    }
}

void CDataRect::LoadRegionByName(const std::string& name) {
    LoadRegion(FindByName(engine_.tableMap.regions, name));
}

bool CDataRect::EraseRegion() {
    RegionTable& regions = engine_.tableMap.regions;
    const int slot = FindByName(regions, values_.name);
    // Slot 0 is never removed: any lookup result below 1, slot 0 included, removes nothing and
    // keeps the name.
    if (slot < 1) return false;
    regions.Remove(slot);
    values_.name.clear();
    return true;
}

void CDataRect::FillList() {
    list_.clear();
    const RegionTable& regions = engine_.tableMap.regions;
    // Slot 0 is skipped, so the list holds the used slots 1 and up, in slot order.
    for (int slot = 1; slot < kTableSlots; ++slot)
        if (regions.IsUsed(slot)) list_.emplace_back(FieldText(regions.Slot(slot).name, kNameWidth));
}

// The buttons.

bool CDataRect::OnButton(int control) {
    static constexpr EdgeStep kEdgeSteps[] = {
        {kShrinkRight, 0, 0, -1, 0, false},  {kGrowRight, 0, 0, 1, 0, true},
        {kGrowLeft, -1, 0, 0, 0, true},      {kShrinkLeft, 1, 0, 0, 0, false},
        {kShrinkBottom, 0, 0, 0, -1, false}, {kGrowBottom, 0, 0, 0, 1, true},
        {kGrowTop, 0, -1, 0, 0, true},       {kShrinkTop, 0, 1, 0, 0, false},
        {kGrowAll, -1, -1, 1, 1, false},     {kShrinkAll, 1, 1, -1, -1, false},
        {kMoveN, 0, -1, 0, -1, false},       {kMoveS, 0, 1, 0, 1, false},
        {kMoveE, 1, 0, 1, 0, false},         {kMoveW, -1, 0, -1, 0, false},
        {kMoveNW, -1, -1, -1, -1, false},    {kMoveNE, 1, -1, 1, -1, false},
        {kMoveSE, 1, 1, 1, 1, false},        {kMoveSW, -1, 1, -1, 1, false},
    };
    static constexpr EditorButton<CDataRect> kButtons[] = {
        {kLoad, &CDataRect::OnLoad},
        {kSave, &CDataRect::OnSave},
        {kErase, &CDataRect::OnErase},
        {kLock, &CDataRect::OnLockSize},
        {kCaution, &CDataRect::OnCaution},
        {kScrape, &CDataRect::OnScrape},
        {kSaveImage, &CDataRect::OnSaveImage},
        {kUseSampledColor, &CDataRect::OnUseSampledColor},
        {kCollectText, &CDataRect::OnCollectText},
    };
    // The edge and move buttons are matched first. Any other control goes to the button table,
    // which returns false for an unknown id.
    for (const EdgeStep& step : kEdgeSteps) {
        if (step.control != control) continue;
        StepEdges(step);
        return true;
    }
    return PressButton(*this, kButtons, control);
}

void CDataRect::StepEdges(const EdgeStep& step) {
    if (!Pull()) return;
    // A step widens when its right step minus its left step is positive. Example: GrowRight gives
    // 1, GrowLeft gives 0 - (-1) = 1, and every move gives 0. Only the flagged steps can stop, and
    // a stopped press still pushes.
    const bool wider = step.right - step.left > 0;
    const bool higher = step.bottom - step.top > 0;
    const bool stopped =
        step.stopsAtLargestImage && ((wider && IsAtMaxWidth()) || (higher && IsAtMaxHeight()));
    if (!stopped) {
        values_.left = AddSaturated(values_.left, step.left);
        values_.top = AddSaturated(values_.top, step.top);
        values_.right = AddSaturated(values_.right, step.right);
        values_.bottom = AddSaturated(values_.bottom, step.bottom);
    }
    Push();
}

void CDataRect::OnLoad() {
    if (!Pull()) return;
    LoadRegionByName(values_.name);
    Push();
}

void CDataRect::OnSave() {
    if (!Pull()) return;
    const bool stored = SaveRegion();
    FillList();
    Push();
    if (stored) host_.TablesChanged(kRegionsChanged);
}

void CDataRect::OnErase() {
    if (!Pull()) return;
    const bool erased = EraseRegion();
    FillList();
    Push();
    if (erased) host_.TablesChanged(kRegionsChanged);
}

void CDataRect::OnLockSize() {
    if (!Pull()) return;
    // A negative size is refused with a beep, and the locked sizes keep their earlier values.
    if (values_.lock != 0 && (Width() < 0 || Height() < 0)) {
        // A negative size would turn every later rectangle inside out.
        Ui().Beep();
    } else if (values_.lock != 0) {
        lockedWidth_ = SaturateToInt32(Width());
        lockedHeight_ = SaturateToInt32(Height());
    } else {
        lockedWidth_ = 0;
        lockedHeight_ = 0;
    }
    Push();
}

void CDataRect::OnCaution() {
    // The caution state only travels with the next Save.
    if (!Pull()) return;
    Push();
}

void CDataRect::OnSelChangeList(const std::string& itemText) {
    if (!Pull()) return;
    // The item clicked: a click on the item already selected changes no selection.
    values_.listSelection = Utf8ToLatin1(itemText);
    // The shown item is UTF-8, but table names are Latin-1 bytes, so the text is converted before
    // it becomes the name to load.
    values_.name = values_.listSelection;
    LoadRegionByName(values_.name);
    Recompute();
    Push();
}
