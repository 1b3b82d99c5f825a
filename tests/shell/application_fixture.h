// The application under test, offscreen, with a clean profile and small saved table maps: the fixture's
// table-map helpers work on the application's engine once it is made.
#pragma once

#include "shell/pelmarite_app.h"
#include "shell/pelmarite_doc.h"
#include "tests/shell/document_fixture.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/fake_window_system.h"

#include <QSettings>
#include <memory>
#include <string>

class ApplicationTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        ClearSettings();
    }
    void TearDown() override {
        ClearSettings();
        DocumentTest::TearDown();
    }
    static QSettings Profile() {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                         QString::fromLatin1(CPelmariteApp::kProfileKey),
                         QString::fromLatin1(CPelmariteApp::kApplicationName));
    }
    static void ClearSettings() {
        QSettings settings = Profile();
        settings.clear();
        settings.sync();
    }
    // A saved table map with one region; the table map is left empty.
    std::string SavedTable(const std::string& name, const char* region, std::uint32_t flags = 0) {
        Map().Clear(0);
        EXPECT_NE(Map().regions.Add(MakeRegion(region, 1, 1, 10, 10, "T0", 0x00ff8800u, 0, flags)), 0);
        FakeUiServices quiet;
        FakeEditorHost host;
        CPelmariteDoc writer(quiet, Engine(), host);
        const std::string path = PathOf(name);
        EXPECT_TRUE(writer.OnSaveDocument(path));
        Map().Clear(0);
        return path;
    }

    // The application's engine becomes the one the fixture's helpers work on.
    std::unique_ptr<CPelmariteApp> MakeApp() {
        auto app = std::make_unique<CPelmariteApp>(ui_, windows_);
        UseEngine(app->Engine());
        return app;
    }

    FakeUiServices ui_;
    FakeWindowSystem windows_;
};
