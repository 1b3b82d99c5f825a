// The running editor on the X server itself: Qt runs on it (xcb), and the screen is the test screen of
// 1280 x 1024 that the fixture windows are placed for. Elsewhere the tests skip.
#pragma once

#include "platform/x11_window_system.h"
#include "shell/pelmarite_app.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/x_test_display.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <memory>
#include <string>

inline bool OnTestScreen(const XTestDisplay& x) {
    return x.IsOpen() && QGuiApplication::platformName() == QStringLiteral("xcb") &&
           x.ScreenWidth() >= 1280 && x.ScreenHeight() >= 1024;
}

class EditorOnX : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnTestScreen(x)) GTEST_SKIP() << "needs Qt on an X server with a 1280 x 1024 screen";
        ASSERT_TRUE(windows.Connected());
    }

    // A window of known pixels for the editor to capture, on top of the others.
    platform::WindowId TableWindow(std::int32_t left, std::int32_t top, std::int32_t width,
                                   std::int32_t height, const XTestDisplay::PixelFunction& pixel,
                                   const std::string& title) {
        const platform::WindowId table = x.CreateWindow(left, top, width, height, pixel, title);
        x.Raise(table);
        return table;
    }

    // Starts the editor with an empty table map, after the windows the test made for it to capture.
    void StartEditor() {
        running = std::make_unique<CPelmariteApp>(ui, windows);
        ASSERT_TRUE(running->InitInstance({}));
    }

    XTestDisplay x;
    platform::X11WindowSystem windows;
    FakeUiServices ui;
    std::unique_ptr<CPelmariteApp> running;
};
