// How the widget tests print Qt's geometry in their failure messages.
#pragma once

#include <QRect>
#include <QSize>
#include <ostream>

inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

inline void PrintTo(const QSize& s, std::ostream* out) {
    *out << s.width() << "x" << s.height();
}
