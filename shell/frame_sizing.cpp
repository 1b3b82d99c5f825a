#include "shell/frame_sizing.h"

#include "dialogs/screen_fit.h"
#include "editing/ui_services.h"
#include "engine/frame_grabber.h"
#include "shell/main_frame.h"
#include "shell/pelmarite_view.h"
#include "shell/view_fit.h"

#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace {

// At most this many sizes are remembered as already asked.
constexpr std::size_t kRememberedSizes = 64;

// Device pixels of the frame in the view's own pixels, rounded up so that every frame pixel is shown.
int ViewPixels(std::int32_t devicePixels, qreal ratio) {
    return static_cast<int>(std::ceil(devicePixels / ratio));
}

} // namespace

FrameSizing::FrameSizing(const FrameGrabber& grabber, UiServices& ui) : grabber_(grabber), ui_(ui) {}

FrameSizing::~FrameSizing() {
    if (view_) view_->SetFrameFitting({});
}

void FrameSizing::Hold(CMainFrame& frame, CPelmariteView& view) {
    frame_ = &frame;
    view_ = &view;
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // Detached, the view fills the area; attached, it has the frame's size and the area scrolls it.
    area->setWidgetResizable(true);
    area->setWidget(&view);
    area_ = area;
    frame.SetViewWidget(area);
    view.SetFrameFitting([this] { SyncFrameSize(); });
}

int FrameSizing::SyncFrameSize() {
    if (!frame_ || !view_ || !area_) return 0;
    const std::int32_t width = grabber_.Width(), height = grabber_.Height();
    // Without a frame (detached, or the window was gone at attach time) there is nothing to fit, and the
    // view fills the area.
    if (grabber_.Target() == 0 || width <= 0 || height <= 0) {
        if (!area_->widgetResizable()) ApplyLater(QSize(), QSize());
        return 0;
    }
    const qreal ratio = view_->devicePixelRatioF();
    const int scrollBar = area_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_);
    const QSize shown = area_->size();
    const ViewFit fit = FitCaptureView(QSize(ViewPixels(width, ratio), ViewPixels(height, ratio)),
                                       RoomOnScreen(*frame_, shown), scrollBar);
    const bool contentFits = !area_->widgetResizable() && view_->size() == fit.content;
    if (fit.area == shown) {
        // Fitted: a later change of the window's or the frame's size may need any size again.
        sizesAsked_.clear();
        if (!contentFits) ApplyLater(fit.content, QSize());
        return 0;
    }
    // Asking again from the same size would resize and repaint without end.
    const SizeRequest request{shown, width, height};
    if (std::find(sizesAsked_.begin(), sizesAsked_.end(), request) != sizesAsked_.end()) {
        if (!contentFits) ApplyLater(fit.content, QSize());
        return 0;
    }
    if (sizesAsked_.size() == kRememberedSizes) sizesAsked_.erase(sizesAsked_.begin());
    sizesAsked_.push_back(request);
    ApplyLater(fit.content, fit.area - shown);
    if (resizeCount_ % kResizesPerBeep == 0) ui_.Beep();
    ++resizeCount_;
    return 1;
}

void FrameSizing::ApplyLater(QSize content, QSize grow) {
    // Resizing inside a paint is not allowed.
    QMetaObject::invokeMethod(
        area_,
        [frame = frame_, view = view_, area = area_, content, grow] {
            if (!frame || !view || !area) return;
            area->setWidgetResizable(content.isEmpty());
            if (!content.isEmpty()) view->resize(content);
            if (!grow.isNull()) PlaceOnScreen(*frame, frame->size() + grow);
        },
        Qt::QueuedConnection);
}

void FrameSizing::ToOpeningSize() {
    if (area_) area_->setWidgetResizable(true);
    if (frame_) frame_->SetFrameSize(CMainFrame::kOpeningWidth, CMainFrame::kOpeningHeight);
}
