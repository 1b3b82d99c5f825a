// The capture view's geometry as plain arithmetic: how a point of the zoom pane maps to a frame pixel, which
// part of the frame the pane magnifies, how panning moves it, and the rubber band of a selection drag.
// Coordinates are device pixels of the view's client area; the frame occupies its upper half 1:1.
#pragma once

#include "model/text_helpers.h"

#include <cstdint>
#include <limits>

struct ViewPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const ViewPoint&, const ViewPoint&) = default;
};

// Where the zoom pane looks: the top-left frame pixel it shows and its magnification (2 to 16).
struct ZoomView {
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    std::int32_t zoom = 8;
};

// A point of the zoom pane (y counted from the pane's top) to the frame pixel under it; the divisions
// truncate toward zero.
ViewPoint ImageFromZoomPoint(const ZoomView& view, ViewPoint panePoint);

// A client point in the zoom pane (y at or below the frame's height) becomes the frame pixel under it, and
// the result is true. Without an attached window, or above the pane, the point stays and the result is false.
bool ConvertZoomPoint(const ZoomView& view, bool attached, std::int32_t frameHeight, ViewPoint* point);

// x limited to the client's columns; y below the client's top becomes the top, else at most the frame's last
// row. Keeps a drag that began in the frame on the frame's rows.
ViewPoint ClampPoint(ViewPoint point, const Rect& client, std::int32_t frameHeight);

// The pane's height when it is as tall as the frame; on a small screen it has the rows the frame leaves.
inline constexpr std::int32_t kPaneAsTallAsFrame = std::numeric_limits<std::int32_t>::max();

// The part of the frame the zoom pane shows: the origin and a zoom-th of the frame's width and of the pane's
// height (the frame's at most), limited to the frame edge by edge (an origin beyond the frame gives an
// empty or inverted rectangle).
Rect GetZoomSourceRect(const ZoomView& view, std::int32_t frameWidth, std::int32_t frameHeight,
                       std::int32_t paneHeight = kPaneAsTallAsFrame);

// Pans the zoom pane so that its source is centred on the frame point, as far as the frame allows: the moved
// source is intersected with the frame and its top-left becomes the origin. Returns the centre of that
// intersected rectangle.
ViewPoint RecentreZoom(ZoomView* view, ViewPoint framePoint, std::int32_t frameWidth,
                       std::int32_t frameHeight, std::int32_t paneHeight = kPaneAsTallAsFrame);

// The rubber band between the button-down point and the current point, right and bottom one past both end
// points. A drag that began in the zoom pane without being converted (button-down y at or below the attached
// window's client height) is mapped to frame pixels; a negative client height means no window, and the band
// stays in client coordinates.
Rect GetBandRect(ViewPoint buttonDown, ViewPoint current, std::int32_t targetClientHeight,
                 const ZoomView& view);

// The intersection of two rectangles; all zeros when it is empty, as the band selection expects.
Rect IntersectRect(const Rect& a, const Rect& b);
