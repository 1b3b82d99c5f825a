/*
 * Plain integer arithmetic between the view's client coordinates, the zoom pane and frame pixels.
 * ConvertZoomPoint and GetBandRect both subtract the height above the pane and then go through
 * ImageFromZoomPoint. RecentreZoom builds on GetZoomSourceRect and IntersectRect and writes the
 * new origin into the ZoomView it is given. No function keeps any state of its own.
 */
#include "shell/zoom_geometry.h"

#include <algorithm>

ViewPoint ImageFromZoomPoint(const ZoomView& view, ViewPoint panePoint) {
    // Example: zoom 8, origin (100, 50), pane point (17, 9) gives (2 + 100, 1 + 50) = (102, 51); a
    // pane point of -7 divides to 0, not -1.
    return {panePoint.x / view.zoom + view.originX, panePoint.y / view.zoom + view.originY};
}

bool ConvertZoomPoint(const ZoomView& view, bool attached, std::int32_t frameHeight, ViewPoint* point) {
    if (!attached || point->y < frameHeight) return false;
    *point = ImageFromZoomPoint(view, {point->x, point->y - frameHeight});
    return true;
}

ViewPoint ClampPoint(ViewPoint point, const Rect& client, std::int32_t frameHeight) {
    ViewPoint out;
    out.x = std::max(client.left, std::min(point.x, client.right - 1));
    // When the client is narrower than one column, max picks client.left. A y at or above the top
    // is only limited by the frame's last row.
    out.y = point.y < client.top ? client.top : std::min(point.y, frameHeight - 1);
    return out;
}

Rect GetZoomSourceRect(const ZoomView& view, std::int32_t frameWidth, std::int32_t frameHeight,
                       std::int32_t paneHeight) {
    // kPaneAsTallAsFrame yields the frame's height; a negative pane height yields no rows.
    const std::int32_t rows = std::max(0, std::min(frameHeight, paneHeight));
    // Example: zoom 8, frame 800 x 600, origin (100, 50): the source is (100, 50, 200, 125) before
    // the clamp.
    const Rect source{view.originX, view.originY, view.originX + frameWidth / view.zoom,
                      view.originY + rows / view.zoom};
    Rect clipped;
    ClampRect(&clipped, source.left, source.top, source.right, source.bottom, 0, 0, frameWidth, frameHeight);
    return clipped;
}

ViewPoint RecentreZoom(ZoomView* view, ViewPoint framePoint, std::int32_t frameWidth,
                       std::int32_t frameHeight, std::int32_t paneHeight) {
    const Rect source = GetZoomSourceRect(*view, frameWidth, frameHeight, paneHeight);
    // The shift is taken from the centre of the clamped source. With the source above, centre
    // (150, 87) and point (400, 300) give dx 250, dy 213, moving it to (350, 263, 450, 338).
    const std::int32_t dx = framePoint.x - (source.left + source.right) / 2;
    const std::int32_t dy = framePoint.y - (source.top + source.bottom) / 2;
    const Rect moved{source.left + dx, source.top + dy, source.right + dx, source.bottom + dy};
    // Near an edge the intersection shrinks the source, and its top-left still becomes the origin.
    // A source moved wholly outside gives all zeros, so the origin becomes (0, 0).
    const Rect shown = IntersectRect(moved, Rect{0, 0, frameWidth, frameHeight});
    view->originX = shown.left;
    view->originY = shown.top;
    // Differs from framePoint whenever the frame edge cut the moved source.
    return {(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2};
}

Rect GetBandRect(ViewPoint buttonDown, ViewPoint current, std::int32_t targetClientHeight,
                 const ZoomView& view) {
    // Normalised, so a drag in any direction gives left <= right and top <= bottom.
    Rect band{std::min(buttonDown.x, current.x), std::min(buttonDown.y, current.y),
              std::max(buttonDown.x, current.x), std::max(buttonDown.y, current.y)};
    // Example: client height 600, zoom 8, origin (100, 50), button down at (16, 616). The pane
    // point (16, 16) maps to frame pixel (102, 52).
    if (targetClientHeight >= 0 && buttonDown.y >= targetClientHeight) {
        const ViewPoint topLeft = ImageFromZoomPoint(view, {band.left, band.top - targetClientHeight});
        const ViewPoint bottomRight =
            ImageFromZoomPoint(view, {band.right, band.bottom - targetClientHeight});
        band = Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    // One past the end points, so a click without movement gives a 1 x 1 band.
    band.right += 1;
    band.bottom += 1;
    return band;
}

Rect IntersectRect(const Rect& a, const Rect& b) {
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    // An empty or inverted overlap becomes all zeros rather than a rectangle with negative size.
    if (r.left >= r.right || r.top >= r.bottom) return Rect{0, 0, 0, 0};
    return r;
}
