// The capture view's picture as a function of its state: the frame 1:1 in the upper half, the hatched frame
// around the zoom pane's source, the regions, the rubber band, and the magnified lower half. Drawn into one
// image in device pixels, so one frame pixel is one screen pixel.
//
// The view keeps its picture (ViewCanvas) and brings it up to date on each paint, redrawing only what differs
// from the last picture: the rows of the frame that a capture changed, the frames of the regions that moved
// or changed colour (the blink of the edited region is its box alone), and what the zoom pane shows of those.
#pragma once

#include "platform/large_buffer.h"
#include "shell/drag_mode.h"
#include "shell/region_selection.h"
#include "shell/zoom_geometry.h"

#include <QImage>
#include <cstdint>
#include <vector>

class FrameGrabber;
class RegionTable;

// Colours as the image stores them (0xAARRGGBB).
inline constexpr std::uint32_t kRegionFrameColor = 0xFF00FF00;   // green
inline constexpr std::uint32_t kCautionFrameColor = 0xFFFFFF00;  // yellow
inline constexpr std::uint32_t kSelectedFrameColor = 0xFFFF0000; // red
inline constexpr std::uint32_t kEditedColorOdd = 0xFFFF0000;     // red on odd blink counts
inline constexpr std::uint32_t kEditedColorEven = 0xFFC80000;    // dark red on even ones
inline constexpr std::uint32_t kBandColor = 0xFFFF00FF;          // magenta, also the zoom pane's rest
inline constexpr std::uint32_t kHatchColor = 0xFF000000;         // black lines ...
inline constexpr std::uint32_t kHatchGapColor = 0xFFFFFFFF;      // ... on white

struct ViewDrawInput {
    std::int32_t clientWidth = 0; // device pixels
    std::int32_t clientHeight = 0;
    std::uint32_t background = 0xFFFFFFFF; // what shows where nothing is drawn

    const FrameGrabber* grabber = nullptr; // the frame; null or empty draws neither frame copy
    bool attached = false;
    ZoomView zoom;
    // The rows the zoom pane shows (the frame's height at most): the hatched source is what they magnify.
    std::int32_t paneHeight = kPaneAsTallAsFrame;
    bool showRegions = true;
    const RegionTable* regions = nullptr;       // null draws no regions
    const RegionSelection* selection = nullptr; // null selects nothing

    const char* editedName = ""; // the region editor's region: drawn blinking in place of the table's one
    Rect editedRect{0, 0, 0, 0};
    std::uint32_t blinkCounter = 0; // how many times the edited region has been drawn so far

    DragMode dragMode = DragMode::kNone;
    ViewPoint buttonDown;
    ViewPoint current;
    std::int32_t targetClientHeight = -1; // the attached window's client height; negative when unknown
};

// What one picture changed besides its pixels.
struct ViewChange {
    std::uint32_t blinkCounter = 0; // after this picture
    bool bandStored = false; // the band was computed (drag modes 2 and 7); `band` is then the view's new band
    Rect band{0, 0, 0, 0};
    std::vector<Rect> damage; // the rectangles of the picture that differ from the last one
};

struct ViewDrawResult : ViewChange {
    QImage image; // clientWidth x clientHeight, RGB32
};

// One item drawn over the frame: the one-pixel border just inside its box, in one colour or in the hatch.
struct OverlayFrame {
    std::int64_t left, top, right, bottom; // 64 bits: boxes one pixel outside regions at the 32-bit limits
    std::uint32_t color;
    bool hatched; // the hatch's two colours instead of `color`
    bool operator==(const OverlayFrame&) const = default;
};

// The view's picture, kept from one paint to the next.
class ViewCanvas {
public:
    // Brings the picture up to date with the input; the damage lists what changed (all of it the first time,
    // after a change of size, background or frame size, or when a window is attached or detached).
    ViewChange Draw(const ViewDrawInput& input);
    // The picture; it is at least the client's size and larger while the client is smaller than the frame.
    const QImage& Image() const { return image_; }

private:
    // What the picture depends on beyond the frame's pixels and the overlay; any change redraws it all.
    struct Layout {
        std::int32_t canvasWidth = -1, canvasHeight = -1;
        std::int32_t frameWidth = 0, frameHeight = 0;
        bool showFrame = false;
        std::uint32_t background = 0;
        bool operator==(const Layout&) const = default;
    };

    void Redraw(const Rect& area);
    void RedrawPlain(const Rect& area);
    void RedrawPane(const Rect& area);
    void FindFrameChanges(const FrameGrabber& grabber, std::vector<Rect>& damage);
    // The pane's rectangle that magnifies the given part of the upper half; empty when it shows none of it.
    Rect PaneOf(const Rect& upper) const;

    QImage image_; // its pixels come from platform::AllocateLarge
    Layout layout_;
    ZoomView zoom_{0, 0, 0};
    Rect source_{0, 0, 0, 0};           // the part of the frame the zoom pane shows
    platform::LargeBuffer frameWords_;  // the frame's words as last drawn, rows from the top
    std::uint32_t* frame_ = nullptr;    // in frameWords_
    std::vector<OverlayFrame> overlay_; // what was drawn over the frame, in drawing order
};

// One whole picture of the client, as a first paint draws it.
ViewDrawResult RenderView(const ViewDrawInput& input);

// The hatch of the zoom pane's source frame at a client pixel: true where a line crosses it.
bool HatchLineAt(std::int32_t x, std::int32_t y);
