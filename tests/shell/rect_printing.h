// Comparison and printing of rectangles and view points for the view's tests.
#pragma once

#include "model/text_helpers.h"
#include "shell/zoom_geometry.h"

#include <ostream>

inline bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

inline void PrintTo(const ViewPoint& p, std::ostream* out) {
    *out << "(" << p.x << "," << p.y << ")";
}
