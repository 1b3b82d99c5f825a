#include "dialogs/screen_fit.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Room for a window without a screen to ask: more than any window gets, far from any overflow.
constexpr int kUnlimited = 1 << 24;

// Where the window's edge may start so that `length` lies within [low, low + extent); the edge `start`
// moves only as far as it must, and to `low` when the length is the larger.
int FitEdge(int start, int length, int low, int extent) {
    if (start + length > low + extent) start = low + extent - length;
    return std::max(start, low);
}

QRect AvailableArea(const QWidget& window) {
    const QScreen* screen = window.screen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The window manager's frame around the window: what the outer rectangle adds to the inside. Until the
// window manager has framed a window that is being shown, its frame is taken to be as its parent's.
QSize FrameMargins(const QWidget& window) {
    const QSize own = window.frameGeometry().size() - window.geometry().size();
    const QWidget* parent = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    if (!own.isNull() || parent == nullptr || !parent->isVisible()) return own;
    return parent->frameGeometry().size() - parent->geometry().size();
}

} // namespace

QRect FitOnScreen(const QRect& outer, const QRect& available, const QSize& minimum) {
    if (!available.isValid()) return outer;
    const QSize size = outer.size().boundedTo(available.size()).expandedTo(minimum);
    return QRect(FitEdge(outer.x(), size.width(), available.x(), available.width()),
                 FitEdge(outer.y(), size.height(), available.y(), available.height()), size.width(),
                 size.height());
}

QSize ScrolledSize(const QSize& content, const QSize& room, int scrollBar) {
    bool across = content.width() > room.width();
    const bool down = content.height() > room.height() - (across ? scrollBar : 0);
    // The bar down the side narrows the room, which may then need the bar across too.
    if (down && !across) across = content.width() > room.width() - scrollBar;
    return QSize(std::min(content.width() + (down ? scrollBar : 0), room.width()),
                 std::min(content.height() + (across ? scrollBar : 0), room.height()));
}

QSize RoomOnScreen(const QWidget& window, const QSize& inside) {
    const QRect available = AvailableArea(window);
    if (!available.isValid()) return QSize(kUnlimited, kUnlimited);
    const QSize besides = window.size() + FrameMargins(window) - inside;
    return (available.size() - besides).expandedTo(QSize(0, 0));
}

void PlaceOnScreen(QWidget& window, const QSize& wanted) {
    const QSize margins = FrameMargins(window);
    const QRect outer = window.frameGeometry();
    const QRect fitted = FitOnScreen(QRect(outer.topLeft(), wanted + margins), AvailableArea(window),
                                     window.minimumSize() + margins);
    const QSize inside = fitted.size() - margins;
    if (inside != window.size()) window.resize(inside);
    if (fitted.topLeft() != outer.topLeft()) window.move(fitted.topLeft());
}
