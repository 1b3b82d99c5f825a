#include "shell/view_fit.h"

#include "dialogs/screen_fit.h"

#include <algorithm>

ViewFit FitCaptureView(const QSize& frame, const QSize& room, int scrollBar) {
    const int height = frame.height();
    // A frame wider than the room scrolls sideways, and that bar takes from the height.
    const int rows = room.height() - (frame.width() > room.width() ? scrollBar : 0);
    const int pane = height <= rows ? std::min(height, rows - height) : std::max(0, std::min(height, rows));
    ViewFit fit;
    fit.content = QSize(frame.width(), height + pane);
    fit.area = ScrolledSize(fit.content, room, scrollBar);
    return fit;
}
