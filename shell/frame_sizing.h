// The main frame around the capture view. The view sits in a scroll area, the frame's central widget, and
// before every draw of the view the frame is fitted to the captured frame as far as its screen allows (see
// FitCaptureView): the frame 1:1 first, the zoom pane with what is left, scroll bars where even the frame
// does not fit. The main frame keeps its top-left corner unless that would take it past the screen's
// available area. The first resize beeps, and every thousandth after it.
#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QSize>
#include <cstdint>
#include <vector>

class CMainFrame;
class CPelmariteView;
class FrameGrabber;
class UiServices;

class FrameSizing {
public:
    // Every this many resizes of the main frame, the first one included, beeps.
    static constexpr std::uint32_t kResizesPerBeep = 1000;

    // The grabber's frame is what the view shows; both must outlive the sizing.
    FrameSizing(const FrameGrabber& grabber, UiServices& ui);
    ~FrameSizing();
    FrameSizing(const FrameSizing&) = delete;
    FrameSizing& operator=(const FrameSizing&) = delete;

    // Puts the view into a scroll area that becomes the frame's central widget (the frame owns both), and
    // has the view call SyncFrameSize before each of its draws. Once.
    void Hold(CMainFrame& frame, CPelmariteView& view);

    // While a window with a frame is attached: sizes the view to the frame and its pane, and asks the main
    // frame for the size that shows it; 1 when it asked. Both follow right after, outside the paint that
    // called. A size the frame did not take (a window manager may refuse one) is not asked for again from
    // the same client and frame size.
    int SyncFrameSize();
    // Another window is attached: any size may be asked for again.
    void Rearm() { sizesAsked_.clear(); }
    // The main frame back to its opening size, the view filling it again.
    void ToOpeningSize();

    std::uint32_t ResizeCount() const { return resizeCount_; }
    // What shows the view; null before Hold.
    QScrollArea* Area() const { return area_; }

private:
    struct SizeRequest {
        QSize area;
        std::int32_t frameWidth, frameHeight;
        bool operator==(const SizeRequest&) const = default;
    };

    // The view at its content size (or filling the area when `content` is empty) and the main frame grown
    // by `grow`, after the current event.
    void ApplyLater(QSize content, QSize grow);

    const FrameGrabber& grabber_;
    UiServices& ui_;
    QPointer<CMainFrame> frame_;
    QPointer<CPelmariteView> view_;
    QPointer<QScrollArea> area_;
    std::vector<SizeRequest> sizesAsked_;
    std::uint32_t resizeCount_ = 0;
};
