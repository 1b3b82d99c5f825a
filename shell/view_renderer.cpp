#include "shell/view_renderer.h"

#include "dialogs/pixel_words.h"
#include "engine/frame_grabber.h"
#include "model/region_table.h"

#include <algorithm>
#include <cstring>

namespace {

// Edges in 64 bits: region rectangles come from files and may sit at the 32-bit limits, where inflating
// them by one pixel must not overflow.
struct Box {
    std::int64_t left, top, right, bottom;
};

Box Inflated(const Rect& r) {
    return {std::int64_t{r.left} - 1, std::int64_t{r.top} - 1, std::int64_t{r.right} + 1,
            std::int64_t{r.bottom} + 1};
}

class Canvas {
public:
    Canvas(std::int32_t width, std::int32_t height, std::uint32_t background)
        : image_(width, height, QImage::Format_RGB32) {
        image_.fill(background);
    }

    std::int32_t Width() const { return image_.width(); }
    std::int32_t Height() const { return image_.height(); }
    std::uint32_t* Row(std::int32_t y) { return reinterpret_cast<std::uint32_t*>(image_.scanLine(y)); }
    QImage& Image() { return image_; }

    // Right and bottom exclusive; clipped to the canvas.
    void Fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
              std::uint32_t color) {
        const auto x0 = static_cast<std::int32_t>(std::max<std::int64_t>(left, 0));
        const auto y0 = static_cast<std::int32_t>(std::max<std::int64_t>(top, 0));
        const auto x1 = static_cast<std::int32_t>(std::min<std::int64_t>(right, Width()));
        const auto y1 = static_cast<std::int32_t>(std::min<std::int64_t>(bottom, Height()));
        for (std::int32_t y = y0; y < y1; ++y)
            std::fill(Row(y) + x0, Row(y) + std::max(x0, x1), color);
    }

    // The one-pixel border just inside the box, each pixel in colorAt(x, y); nothing for an empty box.
    template <class ColorAt> void Frame(const Box& box, ColorAt colorAt) {
        if (box.right <= box.left || box.bottom <= box.top) return;
        auto line = [&](std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
            const auto x0 = static_cast<std::int32_t>(std::max<std::int64_t>(left, 0));
            const auto y0 = static_cast<std::int32_t>(std::max<std::int64_t>(top, 0));
            const auto x1 = static_cast<std::int32_t>(std::min<std::int64_t>(right, Width()));
            const auto y1 = static_cast<std::int32_t>(std::min<std::int64_t>(bottom, Height()));
            for (std::int32_t y = y0; y < y1; ++y)
                for (std::int32_t x = x0; x < x1; ++x)
                    Row(y)[x] = colorAt(x, y);
        };
        line(box.left, box.top, box.right, box.top + 1);
        line(box.left, box.bottom - 1, box.right, box.bottom);
        line(box.left, box.top, box.left + 1, box.bottom);
        line(box.right - 1, box.top, box.right, box.bottom);
    }

    void Frame(const Box& box, std::uint32_t color) {
        Frame(box, [color](std::int32_t, std::int32_t) { return color; });
    }

private:
    QImage image_;
};

void DrawFrame1To1(Canvas& canvas, const FrameGrabber& grabber) {
    const std::int32_t w = grabber.Width(), h = grabber.Height();
    for (std::int32_t y = 0; y < h; ++y)
        PixelWordsToRow(grabber.Row(y), w, canvas.Row(y));
}

void DrawRegions(Canvas& canvas, const ViewDrawInput& input, ViewDrawResult& result) {
    const bool selecting = input.selection != nullptr && input.selection->Count() != 0;
    if (input.regions != nullptr) {
        for (int slot = 1; slot < kTableSlots; ++slot) {
            if (!input.regions->IsUsed(slot)) continue;
            const RegionRecord record = input.regions->Get(slot);
            if (std::strncmp(record.name, input.editedName, kNameWidth) == 0) continue;
            std::uint32_t color =
                (record.flags & kRegionCaution) != 0 ? kCautionFrameColor : kRegionFrameColor;
            if (selecting && input.selection->Contains(record.name)) color = kSelectedFrameColor;
            canvas.Frame(Inflated(Rect{record.left, record.top, record.right, record.bottom}), color);
        }
    }
    if (!selecting) {
        ++result.blinkCounter;
        canvas.Frame(Inflated(input.editedRect),
                     result.blinkCounter % 2 != 0 ? kEditedColorOdd : kEditedColorEven);
    }
}

void DrawZoomPane(Canvas& canvas, const ViewDrawInput& input) {
    const std::int32_t w = input.grabber->Width(), h = input.grabber->Height();
    const Rect source = GetZoomSourceRect(input.zoom, w, h);
    const std::int32_t z = input.zoom.zoom;
    const std::int64_t shownWidth = std::int64_t{z} * std::max(0, source.right - source.left);
    const std::int64_t shownHeight = std::int64_t{z} * std::max(0, source.bottom - source.top);
    for (std::int64_t dy = 0; dy < shownHeight; ++dy) {
        const std::int64_t sourceY = input.zoom.originY + dy / z;
        if (sourceY < 0 || sourceY >= h) continue;
        const std::uint32_t* from = canvas.Row(static_cast<std::int32_t>(sourceY));
        std::uint32_t* to = canvas.Row(static_cast<std::int32_t>(h + dy));
        for (std::int64_t dx = 0; dx < shownWidth; ++dx) {
            const std::int64_t sourceX = input.zoom.originX + dx / z;
            if (sourceX >= 0 && sourceX < canvas.Width()) to[dx] = from[sourceX];
        }
    }
    canvas.Fill(shownWidth, h, w, std::int64_t{2} * h, kBandColor);
    canvas.Fill(0, h + shownHeight, w, std::int64_t{2} * h, kBandColor);
}

} // namespace

bool HatchLineAt(std::int32_t x, std::int32_t y) {
    // Both diagonals of an 8 x 8 pattern anchored at the client's top-left corner.
    return ((x - y) & 7) == 0 || ((x + y) & 7) == 7;
}

ViewDrawResult RenderView(const ViewDrawInput& input) {
    ViewDrawResult result;
    result.blinkCounter = input.blinkCounter;

    const bool showFrame = input.attached && input.grabber != nullptr && input.grabber->Bits() != nullptr;
    const std::int32_t frameWidth = input.grabber != nullptr ? input.grabber->Width() : 0;
    const std::int32_t frameHeight = input.grabber != nullptr ? input.grabber->Height() : 0;
    // The zoom pane magnifies what the upper half shows, so the upper half is drawn whole even while the
    // client is still smaller than the frame; the picture is cut to the client at the end.
    const std::int32_t canvasWidth = showFrame ? std::max(input.clientWidth, frameWidth) : input.clientWidth;
    const std::int32_t canvasHeight = showFrame ? static_cast<std::int32_t>(std::max<std::int64_t>(
                                                      input.clientHeight, std::int64_t{2} * frameHeight))
                                                : input.clientHeight;
    Canvas canvas(std::max(canvasWidth, 0), std::max(canvasHeight, 0), input.background);

    if (showFrame) DrawFrame1To1(canvas, *input.grabber);
    canvas.Frame(
        Inflated(GetZoomSourceRect(input.zoom, frameWidth, frameHeight)),
        [](std::int32_t x, std::int32_t y) { return HatchLineAt(x, y) ? kHatchColor : kHatchGapColor; });
    if (input.showRegions) DrawRegions(canvas, input, result);
    if (DrawsBand(input.dragMode)) {
        result.band = GetBandRect(input.buttonDown, input.current, input.targetClientHeight, input.zoom);
        result.bandStored = true;
        const Rect& b = result.band;
        canvas.Frame(Box{b.left, b.top, b.right, b.bottom}, kBandColor);
    }
    if (showFrame) DrawZoomPane(canvas, input);

    if (canvas.Width() == input.clientWidth && canvas.Height() == input.clientHeight) {
        result.image = std::move(canvas.Image());
    } else {
        result.image =
            canvas.Image().copy(0, 0, std::max(input.clientWidth, 0), std::max(input.clientHeight, 0));
    }
    return result;
}
