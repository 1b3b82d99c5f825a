// Mouse editing in the capture view, as a state machine apart from the widget: a press picks a drag mode from
// the button and the Shift and Ctrl keys held then, every move tracks the drag and the status line, and the
// release completes it on the region editor's rectangle, the table's regions, the selection or the zoom pane.
// Points arrive in client coordinates of the view; those in the zoom pane become frame pixels first.
#pragma once

#include "model/rect.h"
#include "shell/drag_mode.h"
#include "shell/zoom_geometry.h"

#include <cstdint>

class CDataRect;
class EditorHost;
class RegionSelection;
class RegionTable;

// Key bits of a mouse event's key state.
inline constexpr std::uint32_t kShiftKey = 0x0004;
inline constexpr std::uint32_t kControlKey = 0x0008;

// What the machine asks of the view around it.
class MouseEditingHost {
public:
    virtual ~MouseEditingHost() = default;
    // A point in the zoom pane becomes the frame pixel under it (in place); true when it did.
    virtual bool ZoomPaneToFrame(ViewPoint* point) = 0;
    // Keeps a drag on the client's columns and the frame's rows.
    virtual ViewPoint ClampDragPoint(ViewPoint point) = 0;
    // The rubber band from the button-down point to the current one, as a paint would draw it.
    virtual Rect BandRect(ViewPoint buttonDown, ViewPoint current) = 0;
    virtual void PanZoomPane(ViewPoint framePoint) = 0;
    // The status line for the point.
    virtual void ShowStatus(ViewPoint point) = 0;
    // Repaints while a drag is under way, and once it ends.
    virtual void Repaint() = 0;
    // The region editor's show command.
    virtual void ShowRegionEditor() = 0;
};

class MouseEditing {
public:
    // The editor host hears of the regions a drag moves and of the editors' reset a band selection asks for.
    MouseEditing(MouseEditingHost& host, EditorHost& editorHost, CDataRect& regionEditor,
                 RegionTable& regions, RegionSelection& selection);

    // The view's events, with the key state of the press and the client point.
    void OnLButtonDown(std::uint32_t keys, ViewPoint point);
    void OnRButtonDown(std::uint32_t keys, ViewPoint point);
    void OnMouseMove(std::uint32_t keys, ViewPoint point);
    void OnLButtonUp(std::uint32_t keys, ViewPoint point);
    void OnRButtonUp(std::uint32_t keys, ViewPoint point);

    // The cores, in frame pixels.
    void BeginLeftDrag(std::uint32_t keys, std::int32_t x, std::int32_t y);
    void BeginRightDrag(std::uint32_t keys, std::int32_t x, std::int32_t y);
    void TrackMouse(std::uint32_t keys, std::int32_t x, std::int32_t y);
    void EndLeftDrag(std::uint32_t keys, std::int32_t x, std::int32_t y);
    void EndRightDrag(std::uint32_t keys, std::int32_t x, std::int32_t y);
    // Moves the selected regions by the pointer's way since the last drag point.
    void MoveSelectedRegions(std::int32_t x, std::int32_t y);
    // Resets the editors, then selects exactly the regions wholly inside the band.
    void SelectRegionsInBand(const Rect& band);

    DragMode Mode() const { return mode_; }
    ViewPoint Current() const { return current_; }
    ViewPoint ButtonDown() const { return buttonDown_; }
    ViewPoint ButtonUp() const { return buttonUp_; }
    bool FromZoom() const { return fromZoom_; }
    bool ButtonHeld() const { return buttonHeld_; }

private:
    MouseEditingHost& host_;
    EditorHost& editorHost_;
    CDataRect& regionEditor_;
    RegionTable& regions_;
    RegionSelection& selection_;

    DragMode mode_ = DragMode::kNone;
    ViewPoint lastDrag_;
    ViewPoint current_;
    ViewPoint buttonDown_;
    ViewPoint buttonUp_;
    std::uint32_t keysAtDown_ = 0;
    std::uint32_t keysOfMove_ = 0;
    bool fromZoom_ = false;
    bool buttonHeld_ = false;
    // Pointer minus the editor rectangle's top-left at the start of a move.
    std::int64_t grabX_ = 0;
    std::int64_t grabY_ = 0;
};
