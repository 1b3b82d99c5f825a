// The capture view's picture as a function of its state: the frame 1:1 in the upper half, the hatched frame
// around the zoom pane's source, the regions, the rubber band, and the magnified lower half. Drawn into one
// image of the client size in device pixels, so one frame pixel is one screen pixel.
#pragma once

#include "shell/drag_mode.h"
#include "shell/region_selection.h"
#include "shell/zoom_geometry.h"

#include <QImage>
#include <cstdint>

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

struct ViewDrawResult {
    QImage image;                   // clientWidth x clientHeight, RGB32
    std::uint32_t blinkCounter = 0; // after this picture
    bool bandStored = false; // the band was computed (drag modes 2 and 7); `band` is then the view's new band
    Rect band{0, 0, 0, 0};
};

ViewDrawResult RenderView(const ViewDrawInput& input);

// The hatch of the zoom pane's source frame at a client pixel: true where a line crosses it.
bool HatchLineAt(std::int32_t x, std::int32_t y);
