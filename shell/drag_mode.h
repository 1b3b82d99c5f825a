// What a drag in the capture view does, chosen at the button press from the button and the Shift and Ctrl
// keys. The numbers are the modes' historical ones; there is no mode 5.
#pragma once

enum class DragMode : int {
    kNone = 0,       // no drag; also a right press with Shift alone or Ctrl alone
    kPickRegion = 1, // left: the region under the pointer goes into the region editor
    kDrawRect = 2,   // left with Ctrl: a rubber band becomes the region editor's rectangle
    kMoveRect = 3,   // left with Shift: the selection or the region editor's rectangle follows the pointer
    kCentreRect = 4, // left with Shift and Ctrl: the region editor's rectangle is centred on the pointer
    kPanZoom = 6,    // right: the zoom pane is centred on the pointer
    kSelectBand = 7, // right with Shift and Ctrl: the regions wholly inside a rubber band are selected
};

// The modes that draw a rubber band.
constexpr bool DrawsBand(DragMode mode) {
    return mode == DragMode::kDrawRect || mode == DragMode::kSelectBand;
}
