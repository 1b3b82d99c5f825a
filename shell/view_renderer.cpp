#include "shell/view_renderer.h"

#include "dialogs/pixel_words.h"
#include "engine/frame_grabber.h"
#include "model/region_table.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsEmpty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// The part of a box (64-bit edges) inside the rectangle; empty when there is none.
Rect Clip(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, const Rect& within) {
    return Rect{static_cast<std::int32_t>(std::max<std::int64_t>(left, within.left)),
                static_cast<std::int32_t>(std::max<std::int64_t>(top, within.top)),
                static_cast<std::int32_t>(std::min<std::int64_t>(right, within.right)),
                static_cast<std::int32_t>(std::min<std::int64_t>(bottom, within.bottom))};
}

Rect Clip(const Rect& r, const Rect& within) {
    return Clip(r.left, r.top, r.right, r.bottom, within);
}

// A picture whose pixels come from platform::AllocateLarge and go back to it with the last copy of it.
QImage LargeImage(std::int32_t width, std::int32_t height) {
    const std::size_t bytes = 4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    void* pixels = width > 0 && height > 0 ? platform::AllocateLarge(bytes) : nullptr;
    if (pixels == nullptr) return QImage(width, height, QImage::Format_RGB32);
    return QImage(
        static_cast<uchar*>(pixels), width, height, 4 * static_cast<qsizetype>(width), QImage::Format_RGB32,
        [](void* memory) { platform::FreeLarge(memory); }, pixels);
}

bool HasFrame(const ViewDrawInput& input) {
    return input.attached && input.grabber != nullptr && input.grabber->Width() > 0 &&
           input.grabber->Height() > 0;
}

OverlayFrame Inflated(const Rect& r, std::uint32_t color, bool hatched = false) {
    return {std::int64_t{r.left} - 1,
            std::int64_t{r.top} - 1,
            std::int64_t{r.right} + 1,
            std::int64_t{r.bottom} + 1,
            color,
            hatched};
}

// The four one-pixel strips of an item's border, in the order they are drawn.
template <class Visit> void ForEachStrip(const OverlayFrame& f, Visit visit) {
    if (f.right <= f.left || f.bottom <= f.top) return;
    visit(f.left, f.top, f.right, f.top + 1);
    visit(f.left, f.bottom - 1, f.right, f.bottom);
    visit(f.left, f.top, f.left + 1, f.bottom);
    visit(f.right - 1, f.top, f.right, f.bottom);
}

// What is drawn over the frame, in drawing order: the hatched frame of the zoom pane's source, the regions,
// the edited region, the band.
std::vector<OverlayFrame> Overlay(const ViewDrawInput& input, std::int32_t frameWidth,
                                  std::int32_t frameHeight, ViewChange& change) {
    std::vector<OverlayFrame> overlay;
    overlay.push_back(Inflated(GetZoomSourceRect(input.zoom, frameWidth, frameHeight, input.paneHeight),
                               kHatchColor, true));
    if (input.showRegions) {
        const bool selecting = input.selection != nullptr && input.selection->Count() != 0;
        if (input.regions != nullptr) {
            for (int slot = 1; slot < kTableSlots; ++slot) {
                if (!input.regions->IsUsed(slot)) continue;
                const RegionRecord& record = input.regions->Slot(slot);
                if (std::strncmp(record.name, input.editedName, kNameWidth) == 0) continue;
                std::uint32_t color =
                    (record.flags & kRegionCaution) != 0 ? kCautionFrameColor : kRegionFrameColor;
                if (selecting && input.selection->Contains(record.name)) color = kSelectedFrameColor;
                overlay.push_back(
                    Inflated(Rect{record.left, record.top, record.right, record.bottom}, color));
            }
        }
        if (!selecting) {
            ++change.blinkCounter;
            overlay.push_back(Inflated(input.editedRect,
                                       change.blinkCounter % 2 != 0 ? kEditedColorOdd : kEditedColorEven));
        }
    }
    if (DrawsBand(input.dragMode)) {
        change.band = GetBandRect(input.buttonDown, input.current, input.targetClientHeight, input.zoom);
        change.bandStored = true;
        const Rect& b = change.band;
        overlay.push_back({b.left, b.top, b.right, b.bottom, kBandColor, false});
    }
    return overlay;
}

} // namespace

bool HatchLineAt(std::int32_t x, std::int32_t y) {
    // Both diagonals of an 8 x 8 pattern anchored at the client's top-left corner.
    return ((x - y) & 7) == 0 || ((x + y) & 7) == 7;
}

// The layers, in the order a whole picture draws them: the background, the frame 1:1 in the upper half, the
// overlay, and then the zoom pane over the lower half, which magnifies what the upper half shows. Any part
// of the picture is redrawn by drawing these layers within it (RedrawPlain, then RedrawPane).
void ViewCanvas::RedrawPlain(const Rect& wanted) {
    const Rect area = Clip(wanted, Rect{0, 0, layout_.canvasWidth, layout_.canvasHeight});
    if (IsEmpty(area)) return;
    const std::int32_t w = layout_.frameWidth, h = layout_.frameHeight;
    // The pane covers its area whole when it looks at the frame from a point inside it, as the view's does.
    const bool paneCovers = layout_.showFrame && zoom_.originX >= 0 && zoom_.originY >= 0;
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image_.scanLine(y));
        std::int32_t x = area.left;
        const std::int32_t frameEnd = std::min(area.right, w);
        if (layout_.showFrame && y < h && x < frameEnd) {
            const std::uint32_t* words = frame_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            PixelWordsToRow(words + x, frameEnd - x, row + x);
            x = frameEnd;
        } else if (paneCovers && y >= h && y < 2 * h && x < frameEnd) {
            x = frameEnd;
        }
        std::fill(row + x, row + area.right, layout_.background);
    }
    for (const OverlayFrame& item : overlay_) {
        ForEachStrip(item, [&](std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
            const Rect strip = Clip(left, top, right, bottom, area);
            for (std::int32_t y = strip.top; y < strip.bottom; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(image_.scanLine(y));
                for (std::int32_t x = strip.left; x < strip.right; ++x)
                    row[x] = item.hatched ? (HatchLineAt(x, y) ? kHatchColor : kHatchGapColor) : item.color;
            }
        });
    }
}

void ViewCanvas::RedrawPane(const Rect& wanted) {
    if (!layout_.showFrame) return;
    const std::int32_t w = layout_.frameWidth, h = layout_.frameHeight;
    const Rect area =
        Clip(wanted, Rect{0, h, std::min(w, layout_.canvasWidth), std::min(2 * h, layout_.canvasHeight)});
    if (IsEmpty(area)) return;
    const std::int64_t z = zoom_.zoom;
    const std::int64_t shownWidth = z * std::max(0, source_.right - source_.left);
    const std::int64_t shownHeight = z * std::max(0, source_.bottom - source_.top);
    const std::int32_t pictureEnd = static_cast<std::int32_t>(std::min<std::int64_t>(area.right, shownWidth));
    std::int64_t previousSourceY = -1; // the source row the row above was magnified from, -1 for none
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image_.scanLine(y));
        const std::int64_t dy = y - h;
        std::int64_t sourceY = -1;
        if (dy < shownHeight && area.left < pictureEnd) {
            sourceY = zoom_.originY + dy / z;
            if (sourceY == previousSourceY && zoom_.originX >= 0) {
                // The same source row as the row above: a copy of it.
                std::memcpy(row + area.left,
                            image_.constScanLine(y - 1) + 4 * static_cast<std::size_t>(area.left),
                            4 * static_cast<std::size_t>(pictureEnd - area.left));
            } else if (sourceY >= 0 && sourceY < h) {
                const auto* from = reinterpret_cast<const std::uint32_t*>(
                    image_.constScanLine(static_cast<std::int32_t>(sourceY)));
                // One source pixel fills a run of z pixels (the first run may start inside it).
                for (std::int32_t x = area.left; x < pictureEnd;) {
                    const std::int64_t sourceX = zoom_.originX + x / z;
                    const auto runEnd =
                        static_cast<std::int32_t>(std::min<std::int64_t>(pictureEnd, (x / z + 1) * z));
                    if (sourceX >= 0 && sourceX < layout_.canvasWidth)
                        std::fill(row + x, row + runEnd, from[sourceX]);
                    x = runEnd;
                }
            } else {
                sourceY = -1; // nothing to magnify: the row keeps what lies under the pane
            }
        }
        previousSourceY = sourceY;
        const std::int32_t restStart = dy < shownHeight ? std::max(area.left, pictureEnd) : area.left;
        std::fill(row + restStart, row + area.right, kBandColor);
    }
}

void ViewCanvas::Redraw(const Rect& area) {
    RedrawPlain(area);
    RedrawPane(area);
}

Rect ViewCanvas::PaneOf(const Rect& upper) const {
    const Rect shown = Clip(upper, source_);
    if (!layout_.showFrame || IsEmpty(shown)) return Rect{0, 0, 0, 0};
    const std::int32_t z = zoom_.zoom, h = layout_.frameHeight;
    return Rect{(shown.left - zoom_.originX) * z, h + (shown.top - zoom_.originY) * z,
                (shown.right - zoom_.originX) * z, h + (shown.bottom - zoom_.originY) * z};
}

void ViewCanvas::FindFrameChanges(const FrameGrabber& grabber, std::vector<Rect>& damage) {
    const std::int32_t w = layout_.frameWidth, h = layout_.frameHeight;
    Rect changed{0, 0, 0, 0}; // the rows changed so far that are still next to each other
    for (std::int32_t y = 0; y < h; ++y) {
        const std::uint32_t* now = grabber.Row(y);
        std::uint32_t* drawn = frame_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        if (std::memcmp(now, drawn, 4 * static_cast<std::size_t>(w)) == 0) continue;
        // Only the colour shows: a top byte (the server's padding) that changed alone changes nothing.
        const auto shownDiffers = [&](std::int32_t x) { return ((now[x] ^ drawn[x]) & 0x00FFFFFFu) != 0; };
        std::int32_t first = 0, last = w;
        while (first < w && !shownDiffers(first))
            ++first;
        while (last > first && !shownDiffers(last - 1))
            --last;
        std::memcpy(drawn, now, 4 * static_cast<std::size_t>(w));
        if (first == last) continue;
        if (!IsEmpty(changed) && changed.bottom == y) {
            changed.left = std::min(changed.left, first);
            changed.right = std::max(changed.right, last);
            changed.bottom = y + 1;
        } else {
            if (!IsEmpty(changed)) damage.push_back(changed);
            changed = Rect{first, y, last, y + 1};
        }
    }
    if (!IsEmpty(changed)) damage.push_back(changed);
}

ViewChange ViewCanvas::Draw(const ViewDrawInput& input) {
    ViewChange change;
    change.blinkCounter = input.blinkCounter;

    Layout layout;
    layout.showFrame = HasFrame(input);
    layout.frameWidth = input.grabber != nullptr ? input.grabber->Width() : 0;
    layout.frameHeight = input.grabber != nullptr ? input.grabber->Height() : 0;
    // The zoom pane magnifies what the upper half shows, so the upper half is drawn whole even while the
    // client is still smaller than the frame.
    layout.canvasWidth =
        std::max(layout.showFrame ? std::max(input.clientWidth, layout.frameWidth) : input.clientWidth, 0);
    layout.canvasHeight = static_cast<std::int32_t>(std::max<std::int64_t>(
        layout.showFrame ? std::max<std::int64_t>(input.clientHeight, std::int64_t{2} * layout.frameHeight)
                         : input.clientHeight,
        0));
    layout.background = input.background;

    std::vector<OverlayFrame> overlay = Overlay(input, layout.frameWidth, layout.frameHeight, change);
    const Rect source =
        GetZoomSourceRect(input.zoom, layout.frameWidth, layout.frameHeight, input.paneHeight);
    // A pane of other rows magnifies another source, as a moved zoom does.
    const bool zoomMoved = input.zoom.originX != zoom_.originX || input.zoom.originY != zoom_.originY ||
                           input.zoom.zoom != zoom_.zoom || source.bottom != source_.bottom;
    zoom_ = input.zoom;
    source_ = source;
    const Rect whole{0, 0, layout.canvasWidth, layout.canvasHeight};
    const Rect pane{0, layout.frameHeight, layout.frameWidth, 2 * layout.frameHeight};

    std::vector<Rect> changed;
    if (!(layout == layout_)) {
        if (image_.width() != layout.canvasWidth || image_.height() != layout.canvasHeight)
            image_ = LargeImage(layout.canvasWidth, layout.canvasHeight);
        layout_ = layout;
        frame_ = nullptr;
        if (layout.showFrame)
            frame_ = static_cast<std::uint32_t*>(
                frameWords_.Reserve(4 * static_cast<std::size_t>(layout.frameWidth) *
                                    static_cast<std::size_t>(layout.frameHeight)));
        // Without memory for them the picture shows less, or nothing, rather than fail.
        if (frame_ == nullptr) layout_.showFrame = false;
        if (image_.isNull()) layout_.canvasWidth = layout_.canvasHeight = 0;
        if (frame_ != nullptr) {
            for (std::int32_t y = 0; y < layout.frameHeight; ++y)
                std::memcpy(frame_ +
                                static_cast<std::size_t>(y) * static_cast<std::size_t>(layout.frameWidth),
                            input.grabber->Row(y), 4 * static_cast<std::size_t>(layout.frameWidth));
        }
        overlay_ = std::move(overlay);
        Redraw(whole);
        changed.push_back(whole);
    } else {
        if (layout.showFrame) FindFrameChanges(*input.grabber, changed);
        // Items compared place by place: a pixel outside every item that differs keeps the same items over
        // it in the same order, so only the borders of the items that differ can change.
        const std::size_t items = std::max(overlay.size(), overlay_.size());
        for (std::size_t i = 0; i < items; ++i) {
            const bool hadOld = i < overlay_.size(), hasNew = i < overlay.size();
            if (hadOld && hasNew && overlay_[i] == overlay[i]) continue;
            const auto addStrip = [&](std::int64_t left, std::int64_t top, std::int64_t right,
                                      std::int64_t bottom) {
                const Rect strip = Clip(left, top, right, bottom, whole);
                if (!IsEmpty(strip)) changed.push_back(strip);
            };
            if (hadOld) ForEachStrip(overlay_[i], addStrip);
            if (hasNew) ForEachStrip(overlay[i], addStrip);
        }
        overlay_ = std::move(overlay);
        for (const Rect& area : changed)
            RedrawPlain(area);
        // The pane after the upper half, which it magnifies.
        std::vector<Rect> paneChanged;
        if (layout.showFrame && zoomMoved) {
            paneChanged.push_back(pane);
        } else {
            for (const Rect& area : changed) {
                for (const Rect& part : {Clip(area, pane), PaneOf(area)})
                    if (!IsEmpty(part)) paneChanged.push_back(part);
            }
        }
        for (const Rect& area : paneChanged)
            Redraw(area);
        changed.insert(changed.end(), paneChanged.begin(), paneChanged.end());
    }

    const Rect client{0, 0, input.clientWidth, input.clientHeight};
    for (const Rect& area : changed) {
        const Rect shown = Clip(area, client);
        if (!IsEmpty(shown)) change.damage.push_back(shown);
    }
    return change;
}

ViewDrawResult RenderView(const ViewDrawInput& input) {
    ViewCanvas canvas;
    ViewDrawResult result;
    static_cast<ViewChange&>(result) = canvas.Draw(input);
    const QImage& image = canvas.Image();
    if (image.width() == input.clientWidth && image.height() == input.clientHeight) {
        result.image = image;
    } else {
        result.image = image.copy(0, 0, std::max(input.clientWidth, 0), std::max(input.clientHeight, 0));
    }
    return result;
}
