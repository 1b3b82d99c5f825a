// The record editors of the running editor on a real X server: each is a top-level window that the window
// list shows with its title, hiding and showing keeps its X window, and the hash point editor's picture on
// screen is the image magnified 16 times with a circle per point.
#include "editing/c_data_image.h"
#include "editing/c_data_point.h"
#include "engine/pelmariter.h"
#include "platform/x11_window_system.h"
#include "shell/main_frame.h"
#include "shell/modeless_editors.h"
#include "shell/pelmarite_app.h"
#include "tests/shell_x11/xcb_screen.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/image_builders.h"
#include "tests/support/x_test_display.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(EditorsOnX, TopLevelWindowsWithTitlesThatKeepTheirWindowAndAPointPictureOnScreen) {
    XTestDisplay x;
    if (!OnTestScreen(x)) GTEST_SKIP() << "needs Qt on an X server with a 1280 x 1024 screen";
    platform::X11WindowSystem windows;
    ASSERT_TRUE(windows.Connected());
    FakeUiServices ui;
    CPelmariteApp app(ui, windows);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.MainFrame();
    frame->SendCommand(ID_CREATE_DIALOGS);

    // A 3 x 2 image: dark on the left, light on the right; a point on each kind.
    auto image = MakeImage("pair", 3, 2, [](int px, int) { return px < 2 ? 0x00102030u : 0x00F0E0D0u; });
    ASSERT_NE(app.Engine().tableMap.images.Add(*image), 0);
    app.Engine().tableMap.points[0].Add(PointRecord{0, 0});
    app.Engine().tableMap.points[0].Add(PointRecord{2, 1});
    app.ImageEditor().OnSelChange("pair");

    const struct {
        EditorDialog editor;
        CommandId show;
        const char* title; // the beginning of the window's title
    } editors[] = {
        {kImageEditorDialog, ID_IMAGE_EDITOR, "Data Image Editor"},
        {kPointEditorDialog, ID_POINTS_EDITOR, "Data Point Editor"},
        {kFontEditorDialog, ID_FONT_EDITOR, "Data Font Editor"},
        {kSymbolEditorDialog, ID_SYMBOLS_EDITOR, "Data Symbol Editor"},
        {kSizeEditorDialog, ID_SIZES_EDITOR, "Data Size Editor"},
    };
    for (const auto& e : editors) {
        SCOPED_TRACE(e.title);
        QDialog* dialog = app.Editors().Window(e.editor);
        ASSERT_NE(dialog, nullptr);
        frame->ActionFor(e.show)->trigger();
        const auto id = static_cast<platform::WindowId>(dialog->winId());
        QTRY_VERIFY_WITH_TIMEOUT(x.IsShown(id), 5000);
        const std::vector<platform::WindowId> listed = windows.TopLevelWindows();
        ASSERT_NE(std::find(listed.begin(), listed.end(), id), listed.end());
        EXPECT_EQ(windows.Title(id).rfind(e.title, 0), 0u) << windows.Title(id);

        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!x.IsShown(id), 5000);
        frame->ActionFor(e.show)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(x.IsShown(id), 5000);
        EXPECT_EQ(static_cast<platform::WindowId>(dialog->winId()), id);
    }

    // Hash hands the shown image to the point editor; its picture on screen: 16 x 16 blocks with circles.
    app.ImageEditor().OnButton(CDataImage::kHash);
    QDialog* points = app.Editors().Window(kPointEditorDialog);
    points->move(20, 20);
    points->raise();
    QTest::qWait(300);
    QWidget* picture = points->findChild<QWidget*>(QString::number(CDataPoint::kPicture));
    ASSERT_NE(picture, nullptr);
    const QPoint origin = picture->mapToGlobal(QPoint(0, 0));
    std::vector<std::uint32_t> shown(48 * 32);
    ASSERT_EQ(windows.CopyScreenRect(origin.x(), origin.y(), 48, 32, shown.data(), 48), platform::kCopyDone);
    const std::vector<std::uint32_t> expected =
        CDataPoint::DrawImage(app.PointEditor().Image(), app.Engine().tableMap.points[0]);
    ASSERT_EQ(expected.size(), shown.size());
    int mismatches = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        mismatches += shown[i] != (expected[i] & 0xFFFFFFu);
    EXPECT_EQ(mismatches, 0);
    // Inside a block away from its circle: the image's colour; the circles contrast with it.
    EXPECT_EQ(shown[8 * 48 + 8], 0x00102030u);
    EXPECT_EQ(shown[24 * 48 + 40], 0x00F0E0D0u);
    EXPECT_NE(std::count(shown.begin(), shown.begin() + 16 * 48, 0x00FFFFFFu), 0);
}
