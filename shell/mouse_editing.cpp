/*
 * Turns the view's mouse events into drags. Each press maps its point into frame pixels when it
 * lands in the zoom pane, remembers whether it did, and picks a drag mode from the button and the
 * Shift and Ctrl keys. Moves and releases reuse that memory, so a drag stays in one coordinate
 * space. TrackMouse records the current point and, by mode, moves the editor rectangle or the
 * selected regions, pans the zoom pane, updates the status line and repaints. The End methods
 * apply the drag's result and always return the mode to none.
 */
#include "shell/mouse_editing.h"

#include "editing/c_data_rect.h"
#include "editing/editor_host.h"
#include "model/rect.h"
#include "model/region_table.h"
#include "shell/region_selection.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool Held(std::uint32_t keys, std::uint32_t key) {
    return (keys & key) != 0;
}

} // namespace

MouseEditing::MouseEditing(MouseEditingHost& host, EditorHost& editorHost, CDataRect& regionEditor,
                           RegionTable& regions, RegionSelection& selection)
    : host_(host), editorHost_(editorHost), regionEditor_(regionEditor), regions_(regions),
      selection_(selection) {}

void MouseEditing::OnLButtonDown(std::uint32_t keys, ViewPoint point) {
    // Remembered for the whole drag: moves and the release convert only when the press did.
    fromZoom_ = host_.ZoomPaneToFrame(&point);
    BeginLeftDrag(keys, point.x, point.y);
    buttonHeld_ = true;
}

void MouseEditing::OnRButtonDown(std::uint32_t keys, ViewPoint point) {
    fromZoom_ = host_.ZoomPaneToFrame(&point);
    BeginRightDrag(keys, point.x, point.y);
    buttonHeld_ = true;
}

void MouseEditing::OnMouseMove(std::uint32_t keys, ViewPoint point) {
    if (buttonHeld_) {
        // A drag that began in the frame stays on the frame's rows; one that began in the zoom pane follows
        // the magnified pixels.
        if (fromZoom_) host_.ZoomPaneToFrame(&point);
        point = host_.ClampDragPoint(point);
    } else {
        // With no button held, each move decides afresh whether the point is in the zoom pane.
        fromZoom_ = host_.ZoomPaneToFrame(&point);
    }
    TrackMouse(keys, point.x, point.y);
}

void MouseEditing::OnLButtonUp(std::uint32_t keys, ViewPoint point) {
    if (fromZoom_) host_.ZoomPaneToFrame(&point);
    EndLeftDrag(keys, point.x, point.y);
    buttonHeld_ = false;
}

void MouseEditing::OnRButtonUp(std::uint32_t keys, ViewPoint point) {
    if (fromZoom_) host_.ZoomPaneToFrame(&point);
    EndRightDrag(keys, point.x, point.y);
    buttonHeld_ = false;
}

void MouseEditing::BeginLeftDrag(std::uint32_t keys, std::int32_t x, std::int32_t y) {
    buttonDown_ = {x, y};
    keysAtDown_ = keys;
    // The first move's delta for selected regions is measured from the press point.
    lastDrag_ = {x, y};
    const bool shift = Held(keys, kShiftKey), control = Held(keys, kControlKey);
    if (shift && control) {
        mode_ = DragMode::kCentreRect;
        selection_.Clear();
    } else if (shift) {
        mode_ = DragMode::kMoveRect;
        const Rect rect = regionEditor_.GetRect();
        // Worked in 64 bits so the offset cannot overflow. With the pointer at x=120 and the
        // rectangle's left at 100, grabX_ is 20, and a later x=150 puts the left at 130.
        grabX_ = std::int64_t{x} - rect.left;
        grabY_ = std::int64_t{y} - rect.top;
    } else if (control) {
        mode_ = DragMode::kDrawRect;
        selection_.Clear();
    } else {
        mode_ = DragMode::kPickRegion;
        selection_.Clear();
    }
    TrackMouse(keys, x, y);
}

void MouseEditing::BeginRightDrag(std::uint32_t keys, std::int32_t x, std::int32_t y) {
    buttonDown_ = {x, y};
    keysAtDown_ = keys;
    const bool shift = Held(keys, kShiftKey), control = Held(keys, kControlKey);
    if (shift && control) {
        mode_ = DragMode::kSelectBand;
    } else if (shift || control) {
        // A right press with only one of the two keys gets no mode: moves then update only the
        // status line and never repaint.
        mode_ = DragMode::kNone;
    } else {
        mode_ = DragMode::kPanZoom;
    }
    TrackMouse(keys, x, y);
}

void MouseEditing::TrackMouse(std::uint32_t keys, std::int32_t x, std::int32_t y) {
    current_ = {x, y};
    keysOfMove_ = keys;
    if (mode_ == DragMode::kMoveRect) {
        // With nothing selected the editor rectangle follows the pointer by its grab offset;
        // otherwise the selected regions move and the rectangle stays put until the release.
        if (selection_.Count() == 0) {
            regionEditor_.MoveTo(SaturateToInt32(x - grabX_), SaturateToInt32(y - grabY_));
        } else {
            MoveSelectedRegions(x, y);
        }
    }
    if (mode_ == DragMode::kPanZoom) host_.PanZoomPane(current_);
    host_.ShowStatus(current_);
    if (mode_ != DragMode::kNone) host_.Repaint();
}

void MouseEditing::MoveSelectedRegions(std::int32_t x, std::int32_t y) {
    // The difference is taken in 64 bits, then saturated. From a last point of x=100 to x=103, dx
    // is 3.
    const std::int32_t dx = SaturateToInt32(std::int64_t{x} - lastDrag_.x);
    const std::int32_t dy = SaturateToInt32(std::int64_t{y} - lastDrag_.y);
    lastDrag_ = {x, y};
    // lastDrag_ moves on even when nothing moves, so the next delta starts from here.
    if ((dx == 0 && dy == 0) || selection_.Count() == 0) return;
    selection_.MoveBy(regions_, dx, dy);
    editorHost_.TablesChanged(kRegionsChanged);
}

void MouseEditing::EndLeftDrag(std::uint32_t, std::int32_t x, std::int32_t y) {
    buttonUp_ = {x, y};
    // The right button's modes, and none, end here without touching the region editor.
    const DragMode mode = mode_;
    if (mode != DragMode::kPickRegion && mode != DragMode::kDrawRect && mode != DragMode::kMoveRect &&
        mode != DragMode::kCentreRect) {
        mode_ = DragMode::kNone;
        return;
    }
    host_.ShowRegionEditor();
    bool regionFound = false;
    switch (mode) {
    case DragMode::kCentreRect:
        // Centres the rectangle on the release point: a width of 40 at x=200 gives a left of 180.
        regionEditor_.MoveTo(SaturateToInt32(x - regionEditor_.Width() / 2),
                             SaturateToInt32(y - regionEditor_.Height() / 2));
        break;
    case DragMode::kMoveRect:
        // Also after moving selected regions: the editor's rectangle then moved by the same total.
        regionEditor_.MoveTo(SaturateToInt32(x - grabX_), SaturateToInt32(y - grabY_));
        break;
    case DragMode::kDrawRect:
        // The band as it stands now, not as the last paint stored it: a release may come before that paint.
        regionEditor_.ApplyRect(host_.BandRect(buttonDown_, current_));
        break;
    default: {
        const int slot = regions_.RegionAt(x, y);
        // Slots below 1 are treated as no region under the point; the pick then still recomputes
        // and pushes, but skips the repaint.
        if (slot >= 1) {
            const RegionRecord region = regions_.Get(slot);
            // A field of the editor that fails its validation ends the pick: the person is correcting it.
            if (!regionEditor_.SelectRegion(std::string(FieldText(region.name, sizeof region.name)))) {
                mode_ = DragMode::kNone;
                return;
            }
            regionFound = true;
        }
        break;
    }
    }
    // Every left-button mode that gets this far recomputes and pushes the editor's rectangle,
    // including a pick that found nothing.
    regionEditor_.Recompute();
    regionEditor_.Push();
    if (regionFound) host_.Repaint();
    mode_ = DragMode::kNone;
}

void MouseEditing::EndRightDrag(std::uint32_t, std::int32_t x, std::int32_t y) {
    buttonUp_ = {x, y};
    if (mode_ == DragMode::kSelectBand) {
        SelectRegionsInBand(host_.BandRect(buttonDown_, current_));
    } else {
        // A pan or a modeless right drag only repaints at the release.
        host_.Repaint();
    }
    mode_ = DragMode::kNone;
}

void MouseEditing::SelectRegionsInBand(const Rect& band) {
    // The reset alone: no table changed.
    editorHost_.TablesChanged(kManyRecordsChanged);
    selection_.SelectInBand(regions_, band);
    host_.Repaint();
}
