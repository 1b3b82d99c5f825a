// When the editor's windows can be tested on the X server itself: Qt runs on it (xcb), and the screen is
// the test screen of 1280 x 1024 that the fixture windows are placed for.
#pragma once

#include "tests/support/x_test_display.h"

#include <QGuiApplication>

inline bool OnTestScreen(const XTestDisplay& x) {
    return x.IsOpen() && QGuiApplication::platformName() == QStringLiteral("xcb") &&
           x.ScreenWidth() >= 1280 && x.ScreenHeight() >= 1024;
}
