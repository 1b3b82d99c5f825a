// How the capture view shares the room its screen leaves: the captured frame 1:1 first, then the zoom pane
// below it, as tall as the frame where there is room for that and as tall as what is left otherwise; where
// even the frame does not fit, the view scrolls, and the pane is then at most as tall as the room.
#pragma once

#include <QSize>

struct ViewFit {
    QSize content; // the view: the frame's width, and the frame's height plus the pane's
    QSize area;    // what shows the view: all of it, or as much as the room holds beside the scroll bars
};

// `frame` is the captured frame's size and `room` the most the view may take, both in the view's pixels;
// the scroll bars are `scrollBar` pixels thick.
ViewFit FitCaptureView(const QSize& frame, const QSize& room, int scrollBar);
