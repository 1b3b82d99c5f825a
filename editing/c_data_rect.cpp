#include "editing/c_data_rect.h"

#include "editing/store_by_name.h"
#include "model/field_scanner.h"

#include "editing/editor_host.h"
#include "editing/ui_services.h"
#include "editing/ui_text.h"
#include "engine/pelmariter.h"
#include "model/text_helpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr int kMaxImageWidth = 128;
constexpr int kMaxImageHeight = 64;

// Held coordinates can be anything a file or the view gave; steps and sizes never overflow.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void Step(std::int32_t& member, int delta) {
    member = Saturate(std::int64_t{member} + delta);
}

// A table-map text of a fixed-width field, up to its first zero byte.
std::string FieldText(const char* field, std::size_t width) {
    return std::string(field, strnlen(field, width));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string CDataRect::Hex8(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Names are single words: any white-space byte would split them in the table-map text.

CDataRect::CDataRect(pelmariter& engine, UiServices& ui, EditorHost& host)
    : engine_(engine), ui_(ui), host_(host) {
    preview_.fill(kPreviewGrey);
    BuildExchange();
}

void CDataRect::BuildExchange() {
    // A stored name holds 31 bytes; a longer field is refused rather than cut on Save.
    exchange_.Text(kName, values_.name, kNameWidth - 1);
    exchange_.Text(kType, values_.type);
    exchange_.Text(kColor, values_.color, 10);
    exchange_.Text(kTextPicture, values_.textPicture);
    exchange_.Int(kTop, values_.top);
    exchange_.Int(kLeft, values_.left);
    exchange_.Int(kBottom, values_.bottom);
    exchange_.Int(kRight, values_.right);
    exchange_.Text(kSizeLabel, values_.sizeLabel);
    exchange_.Text(kSampledColor, values_.sampledColor);
    exchange_.Int(kDistance, values_.distance, -999, 999);
    exchange_.Int(kRadius, values_.radius, -999, 999);
    exchange_.Text(kImageName, values_.imageName);
    exchange_.Check(kLock, values_.lock);
    exchange_.Text(kResult, values_.result);
    exchange_.Check(kCaution, values_.caution);
    exchange_.Text(kList, values_.listSelection);
}

std::uint32_t CDataRect::ParseHex(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsFieldSpace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) break;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return negative ? 0u - value : value;
}

void CDataRect::OnInitDialog() {
    lockedWidth_ = 0;
    lockedHeight_ = 0;
    values_.lock = 0;
    values_.caution = 0;
    CountRegions();
    columnCount_ = 0;
    // A new window starts with the members in its fields, so that the first pull reads them back.
    if (fields_ != nullptr) exchange_.Push(*fields_);
}

void CDataRect::OnShowWindow(bool shown) {
    if (!shown) return;
    FillList();
    if (fields_ != nullptr) fields_->StateChanged();
}

void CDataRect::Refresh(Direction direction) {
    if (direction == kPull) {
        if (fields_ != nullptr) exchange_.Pull(*fields_, ui_);
        SetRect(GetRect());
        return;
    }
    SetRect(GetRect());
    values_.sizeLabel = std::to_string(Width()) + "x" + std::to_string(Height());
    colorSwatch_ = ParseHex(values_.color);
    sampledSwatch_ = ParseHex(values_.sampledColor);
    values_.textPicture = BitsToPicture(masks_, columnCount_);
    values_.lock = IsSizeLocked() ? 1 : 0;
    EnableControls();
    if (fields_ != nullptr) exchange_.Push(*fields_);
    host_.TablesChanged(kEditedRegionChanged);
    CountRegions();
    if (fields_ != nullptr) fields_->StateChanged();
}

void CDataRect::EnableControls() {
    controlsSet_ = true;
    sizeControlsEnabled_ = !IsSizeLocked();
    collectTextEnabled_ = !values_.type.empty() && values_.type[0] == 'T';
}

bool CDataRect::IsControlEnabled(int control) const {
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

Rect CDataRect::SetRect(const Rect& rect) {
    Rect snapped = rect;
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
    if (IsSizeLocked()) {
        values_.right = Saturate(std::int64_t{values_.left} + lockedWidth_);
        values_.bottom = Saturate(std::int64_t{values_.top} + lockedHeight_);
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

std::int64_t CDataRect::Width() const {
    return std::int64_t{values_.right} - values_.left;
}

std::int64_t CDataRect::Height() const {
    return std::int64_t{values_.bottom} - values_.top;
}

Rect CDataRect::ApplyRect(const Rect& rect) {
    SetRect(rect);
    if (fields_ != nullptr) exchange_.Push(*fields_);
    return GetRect();
}

Rect CDataRect::MoveTo(std::int32_t x, std::int32_t y) {
    const Rect moved{x, y, Saturate(x + Width()), Saturate(y + Height())};
    return ApplyRect(moved);
}

void CDataRect::SelectRegion(const std::string& name) {
    Refresh(kPull);
    LoadRegionByName(name);
    Refresh(kPush);
}

void CDataRect::Reset() {
    Refresh(kPull);
    FillList();
    LoadRegion(0);
    Refresh(kPush);
}

void CDataRect::RefillList() {
    FillList();
    CountRegions();
    if (fields_ != nullptr) fields_->StateChanged();
}

std::string CDataRect::TransformOfType(const std::string& type) {
    const std::string head = type.substr(0, 4);
    const std::string fifth = type.size() > 4 ? type.substr(4, 1) : std::string();
    if (type.empty() || type == "Color") return "C";
    if (head == "Text") return "T" + fifth;
    if (type == "Image") return "I";
    if (type == "None") return "N";
    if (head == "Hash") return "H" + fifth;
    return "";
}

std::string CDataRect::TypeOfTransform(const char* code) {
    if (code == nullptr) return "None";
    switch (code[0]) {
    case 'C':
        return "Color";
    case 'H':
        return code[1] != 0 ? std::string("Hash") + code[1] : std::string("Hash");
    case 'I':
        return "Image";
    case 'T':
        // A missing group, or any byte below '0' (read as a signed byte), is group 0.
        return static_cast<signed char>(code[1]) < '0' ? std::string("Text0") : std::string("Text") + code[1];
    default:
        return "None";
    }
}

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
    region.flags = (IsSizeLocked() ? kRegionSizeLock : 0u) | (values_.caution != 0 ? kRegionCaution : 0u);
    return region;
}

void CDataRect::SaveRegion() {
    const RegionRecord region = GetRegionRecord();
    if (HasBlankOrControl(region.name)) {
        ui_.MessageBox("Region names cannot contain spaces");
        return;
    }
    if (StoreByName(engine_.tableMap.regions, region) == StoreOutcome::kTableFull)
        ui_.MessageBox("The region table is full.");
}

void CDataRect::LoadRegion(int slot) {
    if (slot < 0 || slot >= kTableSlots) slot = 0;
    const RegionRecord region = engine_.tableMap.regions.Get(slot);
    values_.name = FieldText(region.name, kNameWidth);
    values_.left = region.left;
    values_.top = region.top;
    values_.right = region.right;
    values_.bottom = region.bottom;
    values_.radius = region.radius;
    values_.color = Hex8(region.color);
    values_.type = TypeOfTransform(FieldText(region.transform, kTransformWidth).c_str());
    values_.caution = (region.flags & kRegionCaution) != 0 ? 1 : 0;
    if ((region.flags & kRegionSizeLock) != 0) {
        lockedWidth_ = Saturate(std::int64_t{region.right} - region.left);
        lockedHeight_ = Saturate(std::int64_t{region.bottom} - region.top);
    } else {
        lockedWidth_ = 0;
        lockedHeight_ = 0;
    }
}

void CDataRect::LoadRegionByName(const std::string& name) {
    char key[kNameWidth];
    SafeStrCopy(key, name.c_str(), kNameWidth);
    LoadRegion(key[0] != 0 ? engine_.tableMap.regions.Find(key) : 0);
}

void CDataRect::EraseRegion() {
    char key[kNameWidth];
    SafeStrCopy(key, values_.name.c_str(), kNameWidth);
    RegionTable& regions = engine_.tableMap.regions;
    const int slot = key[0] != 0 ? regions.Find(key) : 0;
    if (slot < 1) return;
    regions.Remove(slot);
    values_.name.clear();
}

void CDataRect::FillList() {
    list_.clear();
    const RegionTable& regions = engine_.tableMap.regions;
    for (int slot = 1; slot < kTableSlots; ++slot)
        if (regions.IsUsed(slot)) list_.push_back(FieldText(regions.Slot(slot).name, kNameWidth));
}

// The buttons.

void CDataRect::OnLoad() {
    Refresh(kPull);
    LoadRegionByName(values_.name);
    Refresh(kPush);
}

void CDataRect::OnSave() {
    Refresh(kPull);
    SaveRegion();
    FillList();
    Refresh(kPush);
    host_.TablesChanged(kRegionsChanged);
}

void CDataRect::OnErase() {
    Refresh(kPull);
    EraseRegion();
    FillList();
    Refresh(kPush);
    host_.TablesChanged(kRegionsChanged);
}

void CDataRect::OnShrinkRight() {
    Refresh(kPull);
    Step(values_.right, -1);
    Refresh(kPush);
}

void CDataRect::OnGrowRight() {
    Refresh(kPull);
    if (!IsAtMaxWidth()) Step(values_.right, 1);
    Refresh(kPush);
}

void CDataRect::OnGrowLeft() {
    Refresh(kPull);
    if (!IsAtMaxWidth()) Step(values_.left, -1);
    Refresh(kPush);
}

void CDataRect::OnShrinkLeft() {
    Refresh(kPull);
    Step(values_.left, 1);
    Refresh(kPush);
}

void CDataRect::OnShrinkBottom() {
    Refresh(kPull);
    Step(values_.bottom, -1);
    Refresh(kPush);
}

void CDataRect::OnGrowBottom() {
    Refresh(kPull);
    if (!IsAtMaxHeight()) Step(values_.bottom, 1);
    Refresh(kPush);
}

void CDataRect::OnGrowTop() {
    Refresh(kPull);
    if (!IsAtMaxHeight()) Step(values_.top, -1);
    Refresh(kPush);
}

void CDataRect::OnShrinkTop() {
    Refresh(kPull);
    Step(values_.top, 1);
    Refresh(kPush);
}

void CDataRect::OnGrowAll() {
    Refresh(kPull);
    Step(values_.left, -1);
    Step(values_.top, -1);
    Step(values_.right, 1);
    Step(values_.bottom, 1);
    Refresh(kPush);
}

void CDataRect::OnShrinkAll() {
    Refresh(kPull);
    Step(values_.left, 1);
    Step(values_.top, 1);
    Step(values_.right, -1);
    Step(values_.bottom, -1);
    Refresh(kPush);
}

void CDataRect::MoveBy(int dx, int dy) {
    Refresh(kPull);
    Step(values_.left, dx);
    Step(values_.right, dx);
    Step(values_.top, dy);
    Step(values_.bottom, dy);
    Refresh(kPush);
}

void CDataRect::OnMoveN() {
    MoveBy(0, -1);
}

void CDataRect::OnMoveS() {
    MoveBy(0, 1);
}

void CDataRect::OnMoveE() {
    MoveBy(1, 0);
}

void CDataRect::OnMoveW() {
    MoveBy(-1, 0);
}

void CDataRect::OnMoveNW() {
    MoveBy(-1, -1);
}

void CDataRect::OnMoveNE() {
    MoveBy(1, -1);
}

void CDataRect::OnMoveSE() {
    MoveBy(1, 1);
}

void CDataRect::OnMoveSW() {
    MoveBy(-1, 1);
}

void CDataRect::OnLockSize() {
    Refresh(kPull);
    if (values_.lock != 0 && (Width() < 0 || Height() < 0)) {
        // A negative size would turn every later rectangle inside out.
        ui_.Beep();
    } else if (values_.lock != 0) {
        lockedWidth_ = Saturate(Width());
        lockedHeight_ = Saturate(Height());
    } else {
        lockedWidth_ = 0;
        lockedHeight_ = 0;
    }
    Refresh(kPush);
}

void CDataRect::OnCaution() {
    // The caution state only travels with the next Save.
    Refresh(kPull);
    Refresh(kPush);
}

void CDataRect::OnSelChangeList(const std::string& itemText) {
    Refresh(kPull);
    // The item clicked, not the exchanged selection: a pull that stopped early leaves that member stale.
    values_.listSelection = Utf8ToLatin1(itemText);
    values_.name = values_.listSelection;
    LoadRegionByName(values_.name);
    Recompute();
    Refresh(kPush);
}

bool CDataRect::OnButton(int control) {
    static constexpr struct {
        int control;
        void (CDataRect::*handler)();
    } kButtons[] = {
        {kLoad, &CDataRect::OnLoad},
        {kSave, &CDataRect::OnSave},
        {kErase, &CDataRect::OnErase},
        {kShrinkRight, &CDataRect::OnShrinkRight},
        {kGrowRight, &CDataRect::OnGrowRight},
        {kGrowLeft, &CDataRect::OnGrowLeft},
        {kShrinkLeft, &CDataRect::OnShrinkLeft},
        {kShrinkBottom, &CDataRect::OnShrinkBottom},
        {kGrowBottom, &CDataRect::OnGrowBottom},
        {kGrowTop, &CDataRect::OnGrowTop},
        {kShrinkTop, &CDataRect::OnShrinkTop},
        {kGrowAll, &CDataRect::OnGrowAll},
        {kShrinkAll, &CDataRect::OnShrinkAll},
        {kMoveN, &CDataRect::OnMoveN},
        {kMoveS, &CDataRect::OnMoveS},
        {kMoveE, &CDataRect::OnMoveE},
        {kMoveW, &CDataRect::OnMoveW},
        {kMoveNW, &CDataRect::OnMoveNW},
        {kMoveNE, &CDataRect::OnMoveNE},
        {kMoveSE, &CDataRect::OnMoveSE},
        {kMoveSW, &CDataRect::OnMoveSW},
        {kLock, &CDataRect::OnLockSize},
        {kCaution, &CDataRect::OnCaution},
        {kScrape, &CDataRect::OnScrape},
        {kSaveImage, &CDataRect::OnSaveImage},
        {kUseSampledColor, &CDataRect::OnUseSampledColor},
        {kCollectText, &CDataRect::OnCollectText},
    };
    for (const auto& button : kButtons) {
        if (button.control != control) continue;
        (this->*button.handler)();
        return true;
    }
    return false;
}
