// The record editors of the running editor on a real X server: each is a top-level window that the window
// list shows with its title, hiding and showing keeps its X window and the place and size the user gave
// it, and the hash point editor's picture on screen is the image magnified 16 times with a circle per point.
#include "editing/c_data_image.h"
#include "editing/c_data_point.h"
#include "engine/pelmariter.h"
#include "shell/main_frame.h"
#include "shell/modeless_editors.h"
#include "shell/update_rules.h"
#include "tests/shell_x11/editor_on_x.h"
#include "tests/support/image_builders.h"
#include "tests/support/qt_printing.h"

#include <QAction>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The running editor on the test screen, its windows made.
class EditorsOnX : public EditorOnX {
protected:
    void SetUp() override {
        EditorOnX::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(StartEditor());
        app = running.get();
        frame = app->MainFrame();
        frame->SendCommand(ID_CREATE_DIALOGS);
    }

    CPelmariteApp* app = nullptr;
    CMainFrame* frame = nullptr;
};

} // namespace

TEST_F(EditorsOnX, TopLevelWindowsWithTitlesThatKeepTheirWindowAndAPointPictureOnScreen) {
    // A 3 x 2 image: dark on the left, light on the right; a point on each kind.
    auto image = MakeImage("pair", 3, 2, [](int px, int) { return px < 2 ? 0x00102030u : 0x00F0E0D0u; });
    ASSERT_NE(app->Engine().tableMap.images.Add(*image), 0);
    app->Engine().tableMap.points[0].Add(PointRecord{0, 0});
    app->Engine().tableMap.points[0].Add(PointRecord{2, 1});
    app->ImageEditor().OnSelChange("pair");

    const struct {
        CommandId show;
        const char* title; // the beginning of the window's title
    } editors[] = {
        {ID_IMAGE_EDITOR, "Data Image Editor"}, {ID_POINTS_EDITOR, "Data Point Editor"},
        {ID_FONT_EDITOR, "Data Font Editor"},   {ID_SYMBOLS_EDITOR, "Data Symbol Editor"},
        {ID_SIZES_EDITOR, "Data Size Editor"},
    };
    for (const auto& e : editors) {
        SCOPED_TRACE(e.title);
        QDialog* dialog = app->Editors().Window(e.show);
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
    app->ImageEditor().OnButton(CDataImage::kHash);
    QDialog* points = app->Editors().Window(ID_POINTS_EDITOR);
    points->move(20, 20);
    points->raise();
    QTest::qWait(300);
    QWidget* picture = points->findChild<QWidget*>(QString::number(CDataPoint::kPicture));
    ASSERT_NE(picture, nullptr);
    const QPoint origin = picture->mapToGlobal(QPoint(0, 0));
    std::vector<std::uint32_t> shown(48 * 32);
    ASSERT_EQ(windows.CopyScreenRect(origin.x(), origin.y(), 48, 32, shown.data(), 48), platform::kCopyDone);
    const std::vector<std::uint32_t> expected =
        CDataPoint::DrawImage(app->PointEditor().Image(), app->Engine().tableMap.points[0]);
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

TEST_F(EditorsOnX, EachComesBackWhereAndAsLargeAsTheUserLeftIt) {
    const std::vector<CommandId> shows = app->Editors().ShowCommands();
    for (int i = 0; i < static_cast<int>(shows.size()); ++i) {
        const CommandId command = shows[static_cast<std::size_t>(i)];
        QDialog* dialog = app->Editors().Window(command);
        ASSERT_NE(dialog, nullptr);
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        QAction* show = frame->ActionFor(command);
        show->trigger();
        const auto id = static_cast<platform::WindowId>(dialog->winId());
        QTRY_VERIFY_WITH_TIMEOUT(x.IsShown(id), 5000);

        // Moved and sized by another client, as a window manager does for the user: no placement of the
        // program's own.
        std::int32_t width = 0;
        std::int32_t height = 0;
        ASSERT_TRUE(windows.ClientSize(id, &width, &height));
        const QRect left(30 + 10 * i, 40 + 10 * i, width + 40, height + 30);
        x.Move(id, left.x(), left.y());
        x.Resize(id, left.width(), left.height());
        QTRY_COMPARE_WITH_TIMEOUT(dialog->geometry(), left, 5000);

        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!x.IsShown(id), 5000);
        show->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(x.IsShown(id), 5000);
        QTest::qWait(100);
        std::int32_t originX = 0;
        std::int32_t originY = 0;
        ASSERT_TRUE(windows.ClientOrigin(id, &originX, &originY));
        ASSERT_TRUE(windows.ClientSize(id, &width, &height));
        EXPECT_EQ(QRect(originX, originY, width, height), left);
        EXPECT_EQ(dialog->geometry(), left);
        dialog->hide();
    }
}
