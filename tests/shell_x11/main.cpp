// Widget tests on the X server itself: Qt draws through xcb, so mapping, transient windows and the pixels
// on screen are real. Without a display they skip.
#include "tests/support/widget_test_main.h"
#include "tests/support/x_test_display.h"

int main(int argc, char** argv) {
    const bool haveX = XTestDisplay().IsOpen();
    qputenv("QT_QPA_PLATFORM", haveX ? "xcb" : "offscreen");
    return RunWidgetTests(argc, argv);
}
