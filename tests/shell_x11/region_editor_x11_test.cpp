// The region editor's window in the running editor, on a real X server: made hidden on the first tick as
// a transient window of the main frame, mapped by the Edit menu, unmapped by Escape, shown again in its
// place, showing the captured frame's pixels as they are, and pasting the primary selection.
#include "dialogs/c_data_rect_dialog.h"
#include "editing/c_data_rect.h"
#include "engine/pelmariter.h"
#include "shell/capture_session.h"
#include "shell/main_frame.h"
#include "shell/modeless_editors.h"
#include "shell/pelmarite_view.h"
#include "tests/shell_x11/editor_on_x.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

std::uint32_t Pattern(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>((x * 13 & 0xFF) << 16 | (y * 7 & 0xFF) << 8 | ((x + 3 * y) & 0xFF));
}

// The screen's pixel words (0x00RRGGBB) at the widget's contents, top row first.
std::vector<std::uint32_t> OnScreen(platform::WindowSystem& windows, const QWidget* widget, int width,
                                    int height) {
    const QPoint origin = widget->mapToGlobal(widget->contentsRect().topLeft());
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    windows.CopyScreenRect(origin.x(), origin.y(), width, height, pixels.data(), width);
    return pixels;
}

} // namespace

using RegionEditorOnX = EditorOnX;

TEST_F(RegionEditorOnX, MadeHiddenShownByTheMenuHiddenByEscapeAndShowsTheFramesPixels) {
    // The table to capture, away from the editor's windows.
    const platform::WindowId table = TableWindow(1050, 880, 200, 120, Pattern, "Region editor fixture");

    ASSERT_NO_FATAL_FAILURE(StartEditor());
    CPelmariteApp& app = *running;
    CMainFrame* frame = app.MainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));

    // The first tick makes the window; it is not mapped.
    QTRY_VERIFY_WITH_TIMEOUT(app.Editors().Created(), 5000);
    QDialog* dialog = app.Editors().Window(ID_REGION_EDITOR);
    ASSERT_NE(dialog, nullptr);
    const auto dialogId = static_cast<platform::WindowId>(dialog->winId());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(x.IsShown(dialogId));

    // The Edit menu's item maps it, transient for the main frame.
    frame->ActionFor(ID_REGION_EDITOR)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(x.IsShown(dialogId), 5000);
    EXPECT_EQ(x.TransientFor(dialogId), static_cast<platform::WindowId>(frame->winId()));
    EXPECT_TRUE(frame->ActionFor(ID_REGION_EDITOR)->isChecked());

    // Escape unmaps it; shown again, it is where it was.
    dialog->move(40, 40);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->pos(), QPoint(40, 40), 5000);
    const QPoint place = dialog->pos();
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!x.IsShown(dialogId), 5000);
    EXPECT_FALSE(frame->ActionFor(ID_REGION_EDITOR)->isChecked());
    frame->ActionFor(ID_REGION_EDITOR)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(x.IsShown(dialogId), 5000);
    EXPECT_EQ(dialog->pos(), place);

    // The table captured, a region of it scraped: the preview shows the frame's pixels, the swatches the
    // colours, red and blue where they belong.
    app.Capture().AttachTarget(table);
    ASSERT_EQ(app.Engine().grabber.Width(), 200);
    CDataRect& rect = app.RegionEditor();
    rect.ApplyRect(Rect{30, 20, 90, 60});
    rect.EditValues().color = "00123456";
    rect.Push();
    rect.OnScrape();
    QTest::qWait(200); // the paints
    QWidget* preview = dialog->findChild<QWidget*>(QStringLiteral("1040"));
    QWidget* colorSwatch = dialog->findChild<QWidget*>(QStringLiteral("1041"));
    QWidget* sampledSwatch = dialog->findChild<QWidget*>(QStringLiteral("1042"));
    ASSERT_TRUE(preview && colorSwatch && sampledSwatch);
    x.Raise(static_cast<platform::WindowId>(dialog->winId()));
    QTest::qWait(100);

    const std::vector<std::uint32_t> shown =
        OnScreen(windows, preview, CDataRect::kPreviewWidth, CDataRect::kPreviewHeight);
    int mismatches = 0;
    for (int py = 0; py < CDataRect::kPreviewHeight; ++py) {
        for (int px = 0; px < CDataRect::kPreviewWidth; ++px) {
            const std::uint32_t expected = px < 60 && py < 40 ? Pattern(30 + px, 20 + py) : 0x808080u;
            const std::uint32_t seen = shown[static_cast<std::size_t>(py * CDataRect::kPreviewWidth + px)];
            if (seen != expected && mismatches++ < 5)
                ADD_FAILURE() << px << "," << py << ": " << std::hex << seen << " not " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(OnScreen(windows, colorSwatch, 8, 8)[0], 0x00123456u);
    EXPECT_EQ(OnScreen(windows, sampledSwatch, 8, 8)[0], rect.SampledSwatch());
    EXPECT_NE(rect.SampledSwatch(), 0u);
}

// A middle click pastes the primary selection, which only an X server has: data without text leaves the text
// picture as it was (Qt's own paste of data without any format ends the program), text goes in where
// the click was.
TEST_F(RegionEditorOnX, AMiddleClickPastesIntoTheTextPictureOnlyText) {
    ASSERT_NO_FATAL_FAILURE(StartEditor());
    CPelmariteApp& app = *running;
    QTRY_VERIFY_WITH_TIMEOUT(app.Editors().Created(), 5000);
    app.MainFrame()->ActionFor(ID_REGION_EDITOR)->trigger();
    QDialog* dialog = app.Editors().Window(ID_REGION_EDITOR);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto* picture = dialog->findChild<QPlainTextEdit*>(QString::number(CDataRect::kTextPicture));
    ASSERT_NE(picture, nullptr);
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard->supportsSelection());

    const struct {
        const char* what;
        const char* text; // null: none
        bool image;
        bool pastes;
    } selections[] = {
        {"no format at all", nullptr, false, false},
        {"an image only", nullptr, true, false},
        {"an empty text", "", false, false},
        {"text", "new", false, true},
    };
    for (const auto& selection : selections) {
        SCOPED_TRACE(selection.what);
        app.RegionEditor().EditValues().textPicture = "X X\r\n XX\r\n";
        app.RegionEditor().ApplyRect(app.RegionEditor().GetRect());
        ASSERT_EQ(picture->toPlainText(), QStringLiteral("X X\n XX\n"));
        auto* data = new QMimeData;
        if (selection.text != nullptr) data->setText(QString::fromLatin1(selection.text));
        if (selection.image) data->setImageData(QImage(2, 2, QImage::Format_RGB32));
        clipboard->setMimeData(data, QClipboard::Selection);
        QTest::mouseClick(picture->viewport(), Qt::MiddleButton, {}, QPoint(2, 2));
        if (selection.pastes)
            EXPECT_TRUE(picture->toPlainText().contains(QStringLiteral("new")));
        else
            EXPECT_EQ(picture->toPlainText(), QStringLiteral("X X\n XX\n"));
    }
    EXPECT_TRUE(dialog->isVisible());
}
