// The main of a widget test program: GoogleTest reads its flags first, then the QApplication is built on
// the offscreen platform, with settings kept in a private folder so no test touches the user's own.
#pragma once

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// `platform` is the Qt platform when the environment names none.
inline int RunWidgetTests(int argc, char** argv, const char* platform = "offscreen") {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (at build time, maybe without a display) needs no QApplication.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", platform);
    std::string config = "/tmp/pelmarite-widget-tests-XXXXXX";
    if (mkdtemp(config.data()) != nullptr) {
        qputenv("XDG_CONFIG_HOME", config.c_str());
        qputenv("XDG_RUNTIME_DIR", config.c_str());
    }
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    return result;
}
