/*
 * Tests the point dialog. The dialog shows the image CDataPoint holds as a grid of kCell-pixel
 * cells, and clicks on it add or remove points in the set chosen with H1 to H3. Each test works on
 * a real engine's point tables and fake UI and host services, and finds controls by their id used
 * as object name. A list entry or cell label gives the two coordinates, each right-aligned in
 * three characters with one blank between, as "  1   2", and the pixel label is eight hex digits.
 * The last test hands an image over before the dialog exists and checks that the dialog starts
 * with it.
 */
#include "dialogs/c_data_point_dialog.h"

#include "editing/c_data_point.h"
#include "engine/pelmariter.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/qt_printing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int kCell = CDataPoint::kCellSize;

// Builds a width x height image with its first PixelCount() pixels set to fill; the rest of the
// record is left as constructed.
std::unique_ptr<ImageRecord> MakeImage(std::int32_t width, std::int32_t height, std::uint32_t fill) {
    auto image = std::make_unique<ImageRecord>();
    image->width = width;
    image->height = height;
    for (std::int32_t i = 0; i < image->PixelCount(); ++i)
        image->pixels[i] = fill;
    return image;
}

class PointDialogTest : public ::testing::Test {
protected:
    // The engine holds a 9 MB table map: never on the stack.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    FakeUiServices ui;
    FakeEditorHost host;
    std::unique_ptr<CDataPoint> point = std::make_unique<CDataPoint>(*engine, ui, host);
    QWidget mainFrame;
    // Declared after mainFrame so it is destroyed before the parent that also owns it.
    std::unique_ptr<CDataPointDialog> dialog;

    void SetUp() override {
        // Set before the dialog is built, so the dialog first shows a 4 x 3 image of one colour.
        point->SetImage(*MakeImage(4, 3, 0x202020));
        dialog = std::make_unique<CDataPointDialog>(*point, &mainFrame);
    }

    template <class Widget = QWidget> Widget* Control(int id) const {
        auto* widget = dialog->findChild<Widget*>(QString::number(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }
    HashPointPicture* Picture() const { return Control<HashPointPicture>(CDataPoint::kPicture); }

    QString Text(int id) const { return Control<QLabel>(id)->text(); }
    std::vector<bool> Checked() const {
        std::vector<bool> checked;
        for (const int id : {CDataPoint::kH1, CDataPoint::kH2, CDataPoint::kH3})
            checked.push_back(Control<QAbstractButton>(id)->isChecked());
        return checked;
    }
    QStringList Listed() const {
        QStringList entries;
        auto* list = Control<QListWidget>(CDataPoint::kList);
        for (int i = 0; i < list->count(); ++i)
            entries.append(list->item(i)->text());
        return entries;
    }
    // The centre of cell (x, y); for example, (2, 1) gives (2 * kCell + kCell / 2, kCell + kCell /
    // 2).
    QPoint CellMiddle(int x, int y) const { return QPoint(x * kCell + kCell / 2, y * kCell + kCell / 2); }
};

// Set 0 is shown at start, and no button stands for it, so none of H1 to H3 is checked;
// OnInitDialog fills the list with set 0's one point.
TEST_F(PointDialogTest, StartsHiddenOnGroupZeroWithNoSetButtonChecked) {
    engine->tableMap.points[0].Add(PointRecord{1, 2});
    point->OnInitDialog();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->parentWidget(), &mainFrame);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Data Point Editor"));
    EXPECT_EQ(Checked(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("  1   2")});
    // Captions follow the ids: the button with id shows "H" and then id - kH1 + 1, so the three
    // ids must run consecutively from kH1.
    for (const int id : {CDataPoint::kH1, CDataPoint::kH2, CDataPoint::kH3})
        EXPECT_EQ(Control<QAbstractButton>(id)->text(), QStringLiteral("H%1").arg(id - CDataPoint::kH1 + 1));
}

TEST_F(PointDialogTest, ClicksOnThePictureAddAndRemoveThatCellsPointInTheChosenGroup) {
    dialog->show();
    HashPointPicture* picture = Picture();
    ASSERT_EQ(picture->size(), QSize(4 * kCell, 3 * kCell));

    // The click lands 3 and 15 pixels into a cell the test expects to be (2, 1) and adds that
    // point to set 0; both labels then describe that cell.
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(2 * kCell + 3, kCell + 15));
    EXPECT_EQ(engine->tableMap.points[0].Count(), 1);
    EXPECT_EQ(engine->tableMap.points[0].Find(PointRecord{2, 1}), 1);
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("  2   1")});
    EXPECT_EQ(Text(CDataPoint::kCellText), QStringLiteral("  2   1"));
    EXPECT_EQ(Text(CDataPoint::kPixelText), QStringLiteral("00202020"));
    // A white circle on the dark pixel: its leftmost points, then the block's own centre.
    EXPECT_EQ(picture->Image().pixel(2 * kCell, kCell + 7), 0xFFFFFFFFu);
    EXPECT_EQ(picture->Image().pixel(2 * kCell + 7, kCell + 7), 0xFF202020u);

    // H2 switches the list and circles to set 2, so the list empties and the circle drawn for set
    // 0's point on (2, 1) goes.
    QTest::mouseClick(Control(CDataPoint::kH2), Qt::LeftButton);
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_EQ(picture->Image().pixel(2 * kCell, kCell + 7), 0xFF202020u);

    QTest::mouseClick(picture, Qt::LeftButton, {}, CellMiddle(2, 1));
    QTest::mouseClick(picture, Qt::LeftButton, {}, CellMiddle(0, 0));
    // A right click on the same cell removes the point just added, which leaves (0, 0) in set 2
    // and set 0 untouched.
    QTest::mouseClick(picture, Qt::RightButton, {}, CellMiddle(2, 1));
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("  0   0")});
    EXPECT_EQ(engine->tableMap.points[2].Count(), 1);
    EXPECT_EQ(engine->tableMap.points[0].Count(), 1);

    QTest::mouseClick(Control(CDataPoint::kH1), Qt::LeftButton);
    EXPECT_EQ(Checked(), (std::vector<bool>{true, false, false}));
    // Button Hn chooses set n, which is also its index in tableMap.points.
    EXPECT_EQ(point->PointSet(), 1);
}

TEST_F(PointDialogTest, MovingOverThePictureShowsTheCellAndLeavingItShowsNone) {
    dialog->show();
    // x at exactly 3 * kCell is the first pixel of column 3, and y at 2 * kCell + 1 lies in row 2,
    // so the hover shows cell (3, 2).
    QMouseEvent move(QEvent::MouseMove, QPointF(3 * kCell, 2 * kCell + 1), QPointF(), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Picture(), &move);
    EXPECT_EQ(Text(CDataPoint::kCellText), QStringLiteral("  3   2"));
    EXPECT_EQ(Text(CDataPoint::kPixelText), QStringLiteral("00202020"));

    // Leaving the picture shows -1 -1 and a zero word; hovering never adds a point.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Picture(), &leave);
    EXPECT_EQ(Text(CDataPoint::kCellText), QStringLiteral(" -1  -1"));
    EXPECT_EQ(Text(CDataPoint::kPixelText), QStringLiteral("00000000"));
    EXPECT_EQ(engine->tableMap.points[0].Count(), 0);
}

TEST_F(PointDialogTest, EnterDoesNothing) {
    dialog->show();
    // With H3 chosen, Return and Enter on the buttons and the list must leave the set, the checks
    // and every point table unchanged.
    QTest::mouseClick(Control(CDataPoint::kH3), Qt::LeftButton);
    for (const int id : {CDataPoint::kH1, CDataPoint::kH2, CDataPoint::kList}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(id);
            QWidget* target = Control(id);
            target->setFocus();
            QTest::keyClick(target, key);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(point->PointSet(), 3);
            EXPECT_EQ(Checked(), (std::vector<bool>{false, false, true}));
        }
    }
    for (const PointList& set : engine->tableMap.points)
        EXPECT_EQ(set.Count(), 0);
}

TEST_F(PointDialogTest, APictureOfANewSizeGrowsTheWindowToShowItAsFarAsTheScreenAllows) {
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // The available geometry leaves out reserved screen areas; the window is checked to stay
    // inside it.
    const QRect screen = dialog->screen()->availableGeometry();
    auto* scroll = dialog->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // True once the scroll area's viewport is at least as large as the picture in both directions.
    const auto showsWhole = [&] {
        return scroll->viewport()->width() >= Picture()->width() &&
               scroll->viewport()->height() >= Picture()->height();
    };

    // Larger than the window's first size, smaller than the screen: shown whole.
    point->SetImage(*MakeImage(30, 20, 0x404040));
    ASSERT_EQ(Picture()->size(), QSize(30 * kCell, 20 * kCell));
    // Layout and window resizing settle asynchronously, so these checks poll for up to 5 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(showsWhole(), 5000);
    EXPECT_TRUE(screen.contains(dialog->frameGeometry()));

    // Larger than the screen: the window takes the screen and the picture scrolls.
    point->SetImage(*MakeImage(100, 80, 0x404040));
    // A 100 x 80 cell picture is taken to exceed the screen, so the frame grows to the full
    // available size and both scroll bars appear.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->frameGeometry().size(), screen.size(), 5000);
    EXPECT_TRUE(screen.contains(dialog->frameGeometry()));
    QTRY_VERIFY_WITH_TIMEOUT(scroll->horizontalScrollBar()->isVisible(), 5000);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());

    // Another image of that size keeps the size the user gave the window.
    dialog->resize(500, 400);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->size(), QSize(500, 400), 5000);
    point->SetImage(*MakeImage(100, 80, 0x808080));
    // The short wait lets any pending resize run before the size is checked.
    QTest::qWait(20);
    EXPECT_EQ(dialog->size(), QSize(500, 400));
}

// Closing only hides the window: the same dialog and picture widget come back with the same image
// and list.
TEST_F(PointDialogTest, EscapeAndTheCloseBoxHideTheWindowAndKeepItsPicture) {
    engine->tableMap.points[0].Add(PointRecord{1, 1});
    point->OnInitDialog();
    enum Way { kEscape, kCloseBox };
    for (const Way way : {kEscape, kCloseBox}) {
        SCOPED_TRACE(way);
        dialog->show();
        CDataPointDialog* const shown = dialog.get();
        HashPointPicture* const picture = Picture();
        const QImage before = picture->Image();
        ASSERT_FALSE(before.isNull());

        if (way == kEscape)
            QTest::keyClick(Control(CDataPoint::kList), Qt::Key_Escape);
        else
            dialog->close();
        EXPECT_FALSE(dialog->isVisible());

        dialog->show();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog.get(), shown);
        EXPECT_EQ(Picture(), picture);
        EXPECT_EQ(picture->Image(), before);
        EXPECT_EQ(Listed(), QStringList{QStringLiteral("  1   1")});
    }
}

} // namespace

// SetImage before the dialog exists changes only the editor's state, and the dialog picks it up
// when it is constructed.
TEST(PointDialogStart, AnImageHandedOverBeforeTheWindowExistsShowsOnceItIsCreated) {
    auto engine = std::make_unique<pelmariter>();
    FakeUiServices ui;
    FakeEditorHost host;
    CDataPoint point(*engine, ui, host);
    auto image = MakeImage(2, 1, 0);
    image->pixels[0] = 0x10A0C0;
    image->pixels[1] = 0xC0A010;
    point.SetImage(*image);

    QWidget mainFrame;
    CDataPointDialog dialog(point, &mainFrame);
    auto* picture = dialog.findChild<HashPointPicture*>(QString::number(CDataPoint::kPicture));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(2 * kCell, kCell));
    const QImage& shown = picture->Image();
    ASSERT_EQ(shown.size(), QSize(2 * kCell, kCell));
    // (7, 7) lies inside cell 0 and (kCell + 7, 7) inside cell 1; each shows its pixel word with
    // alpha 0xFF.
    EXPECT_EQ(shown.pixel(7, 7), 0xFF10A0C0u);
    EXPECT_EQ(shown.pixel(kCell + 7, 7), 0xFFC0A010u);
    EXPECT_EQ(shown.pixel(0, 7), 0xFF000000u); // the frame

    // What is painted is that picture, word for word.
    dialog.show();
    const QImage grabbed = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(grabbed.size(), shown.size());
    // The grab after show equals the stored image, so painting neither scales nor recolours it.
    EXPECT_EQ(grabbed, shown);
}
