// Windows stay on their screen: none grows past the area its screen leaves to windows (the desktop's panels
// excluded), the window manager's frame included, and a window that would reach past that area is moved back
// into it. What does not fit is scrolled. The rules are plain arithmetic on rectangles; the widget helpers
// only read the screen and the frame and apply the result.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// The outer rectangle (frame included) limited to the available area: no larger than the area, though never
// smaller than `minimum`, and moved as little as it takes to lie inside the area; what is still too large
// keeps its left or top edge on the area's. An invalid area limits nothing.
QRect FitOnScreen(const QRect& outer, const QRect& available, const QSize& minimum);

// The size of a scroll area that shows `content` (with the area's own frame) whole where the room allows,
// and otherwise as much of it as fits beside the scroll bars it then needs, each `scrollBar` pixels thick.
QSize ScrolledSize(const QSize& content, const QSize& room, int scrollBar);

// The most that the window can give the part of it that holds `inside`, once the window manager's frame and
// everything else the window holds beside that part are taken off its screen's available area. Very large
// where the window has no screen.
QSize RoomOnScreen(const QWidget& window, const QSize& inside);

// Gives the window the size (its inside, without the window manager's frame) as far as its screen allows and
// moves it onto the available area where it would reach past it. Nothing changes that needs no change.
void PlaceOnScreen(QWidget& window, const QSize& wanted);
