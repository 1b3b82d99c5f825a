// The main of a widget test program: GoogleTest reads its flags first, then the QApplication is built on
// the offscreen platform, with settings kept in a private folder so no test touches the user's own.
#pragma once

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

inline int RunWidgetTests(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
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
