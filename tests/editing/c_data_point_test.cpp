// The hash point editor: cells under the mouse, adding and removing points by clicks in the table map's
// point sets, the set buttons, the image copy, and the picture as pixel words.
#include "editing/c_data_point.h"

#include "engine/pelmariter.h"
#include "tests/support/fake_dialog_fields.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The tests treat a cell as 16 pixels square: a 3 x 2 image gives a 48 x 32 picture, and mouse x
// 16 falls in cell 1.
constexpr int kCell = CDataPoint::kCellSize;

// An image of that size with the words row by row; the rest of its pixels zero.
std::unique_ptr<ImageRecord> MakeImage(std::int32_t width, std::int32_t height,
                                       const std::vector<std::uint32_t>& words = {}) {
    // Width and height are stored as given, even zero, negative or beyond what the pixels hold, so
    // the tests can hand the editor sizes it must reject.
    auto image = std::make_unique<ImageRecord>();
    image->width = width;
    image->height = height;
    // The copy stops at kImageMaxPixels, so a longer word list is cut instead of written past the
    // record's pixels.
    for (std::size_t i = 0; i < words.size() && i < static_cast<std::size_t>(kImageMaxPixels); ++i)
        image->pixels[i] = words[i];
    return image;
}

// Each test gets a fresh engine and an editor bound to it and to the fake services; the editor has
// no fields until OpenWindow attaches them, which lets tests drive it before a window exists.
class PointEditorTest : public ::testing::Test {
protected:
    // The engine holds a 9 MB table map: never on the stack.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    FakeDialogFields fields;
    FakeUiServices ui;
    FakeEditorHost host;
    std::unique_ptr<CDataPoint> editor = std::make_unique<CDataPoint>(*engine, ui, host);

    void OpenWindow() {
        editor->SetFields(&fields);
        editor->OnInitDialog();
        // Zeroing after the dialog's own set-up means stateChanges counts only the repaints caused
        // by the test's later calls.
        fields.stateChanges = 0;
    }

    // The table map's point set by index; the set buttons pick 1 to 3, and a newly opened window
    // uses 0.
    PointList& Set(int set) { return engine->tableMap.points[set]; }

    std::vector<std::string> Listed(int set) {
        std::vector<std::string> entries;
        // Points are read with indices from 1 to Count and formatted as the editor's list is: %3d
        // pads to three columns, so {7, 123} reads "  7 123", and a wider number such as 1000 just
        // widens the entry.
        for (int i = 1; i <= Set(set).Count(); ++i) {
            char text[32];
            std::snprintf(text, sizeof text, "%3d %3d", Set(set).Get(i).x, Set(set).Get(i).y);
            entries.push_back(text);
        }
        return entries;
    }

    // The middle of the picture's square of cell (x, y).
    static std::int32_t Mid(std::int32_t cell) { return cell * kCell + kCell / 2; }
};

TEST_F(PointEditorTest, TheCellUnderTheMouseAndItsPixel) {
    editor->SetImage(*MakeImage(3, 2, {0x00a1b2c3, 0x11, 0x22, 0x33, 0x44, 0xFF000055}));
    OpenWindow();
    // Cells are 16 pixels: x 47 is cell 2 and y 31 is cell 1, so the pixel is word 1 * 3 + 2 = 5,
    // shown as eight lower-case hex digits including its top byte. Mouse x 48 or y 32 is past the
    // 48 x 32 picture, and any outside position reads cell -1, -1 and pixel zero.
    const struct {
        std::int32_t x, y;
        std::int32_t cellX, cellY;
        const char* cellText;
        const char* pixelText;
    } cases[] = {
        {0, 0, 0, 0, "  0   0", "00a1b2c3"},    {15, 15, 0, 0, "  0   0", "00a1b2c3"},
        {16, 16, 1, 1, "  1   1", "00000044"},  {47, 31, 2, 1, "  2   1", "ff000055"},
        {48, 0, -1, -1, " -1  -1", "00000000"}, {0, 32, -1, -1, " -1  -1", "00000000"},
        {-1, 5, -1, -1, " -1  -1", "00000000"}, {5, -16, -1, -1, " -1  -1", "00000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        editor->CellAt(c.x, c.y);
        EXPECT_EQ(editor->CellX(), c.cellX);
        EXPECT_EQ(editor->CellY(), c.cellY);
        EXPECT_EQ(fields.texts[CDataPoint::kCellText], c.cellText);
        EXPECT_EQ(fields.texts[CDataPoint::kPixelText], c.pixelText);
    }
    EXPECT_EQ(fields.stateChanges, 0) << "a move repaints nothing";

    // Clicks outside the image neither add nor remove, whichever the button, and the last one
    // still updates the cell text.
    for (const bool add : {true, false}) {
        editor->ClickAt(48, 0, add);
        editor->ClickAt(-16, -16, add);
    }
    EXPECT_EQ(Set(0).Count(), 0);
    EXPECT_EQ(fields.texts[CDataPoint::kCellText], " -1  -1");
}

TEST_F(PointEditorTest, ClicksAddAndRemoveOnePointPerCell) {
    editor->SetImage(*MakeImage(4, 3));
    OpenWindow();

    editor->ClickAt(Mid(2), Mid(1), true);
    // x 47, y 16 is still cell (2, 1): a second add of a point already in the set adds nothing and
    // does not repaint.
    editor->ClickAt(2 * kCell + kCell - 1, kCell, true); // the same cell again
    EXPECT_EQ(Listed(0), std::vector<std::string>{"  2   1"});
    EXPECT_EQ(editor->ListEntries(), Listed(0));
    EXPECT_EQ(fields.stateChanges, 1);

    editor->ClickAt(Mid(3), Mid(1), false); // not a point
    EXPECT_EQ(Listed(0), std::vector<std::string>{"  2   1"});
    // A removal that finds no point repaints nothing either.
    EXPECT_EQ(fields.stateChanges, 1);

    editor->ClickAt(Mid(2), Mid(1), false);
    EXPECT_EQ(Set(0).Count(), 0);
    EXPECT_TRUE(editor->ListEntries().empty());
    EXPECT_EQ(fields.stateChanges, 2);
}

TEST_F(PointEditorTest, AFullSetTakesNoMore) {
    OpenWindow();
    editor->SetImage(*MakeImage(64, 64));
    // The 255 points are i % 64, i / 64: rows 0 to 2 whole and row 3 up to x 62, so (63, 63) is a
    // new point the full set must refuse.
    for (std::int32_t i = 0; i < 255; ++i)
        ASSERT_NE(Set(0).Add(PointRecord{i % 64, i / 64}), 0);
    // The points went into the set directly, so the list is filled by hand to match before the
    // click.
    editor->FillList();

    editor->ClickAt(Mid(63), Mid(63), true);
    EXPECT_EQ(Set(0).Count(), 255);
    EXPECT_EQ(Set(0).Find(PointRecord{63, 63}), 0);
    EXPECT_EQ(editor->ListEntries().size(), 255u);
}

TEST_F(PointEditorTest, RemovingAPointMovesTheLastIntoItsPlace) {
    OpenWindow();
    editor->SetImage(*MakeImage(4, 1));
    for (std::int32_t x = 0; x < 4; ++x)
        editor->ClickAt(Mid(x), Mid(0), true);
    // Removing point 1 of 0, 1, 2, 3 moves the last point, 3, into its place instead of shifting
    // the rest, in the set and in the list alike.
    editor->ClickAt(Mid(1), Mid(0), false);
    const std::vector<std::string> expected = {"  0   0", "  3   0", "  2   0"};
    EXPECT_EQ(editor->ListEntries(), expected);
    EXPECT_EQ(Listed(0), expected);
}

TEST_F(PointEditorTest, AnImageWithoutAValidSizeHasNoInside) {
    const struct {
        std::int32_t width, height;
    } sizes[] = {{0, 5}, {5, 0}, {-1, -1}, {kImageMaxPixels + 1, 1}, {-3, 4}};
    OpenWindow();
    // Zero or negative sides, or a width beyond kImageMaxPixels, give an empty picture, a zero
    // pixel and no cell under any click, so nothing is added to set 0.
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        editor->SetImage(*MakeImage(size.width, size.height, {0x123456}));
        EXPECT_EQ(editor->PictureWidth() * editor->PictureHeight(), 0);
        EXPECT_TRUE(editor->Picture().empty());
        EXPECT_EQ(editor->PixelAt(0, 0), 0u);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{8, 8}, std::pair{-8, -8}}) {
            editor->ClickAt(x, y, true);
            EXPECT_EQ(editor->CellX(), -1);
            EXPECT_EQ(editor->CellY(), -1);
        }
        EXPECT_EQ(Set(0).Count(), 0);
    }
}

TEST_F(PointEditorTest, TheSetButtonsChooseTheGroupListedAndEdited) {
    Set(0).Add(PointRecord{1, 1});
    Set(2).Add(PointRecord{7, 123});
    Set(2).Add(PointRecord{1000, -5});
    editor->SetImage(*MakeImage(4, 4));
    editor->OnH3(); // before the window: the window starts on group 0 all the same

    OpenWindow();
    EXPECT_EQ(editor->PointSet(), 0);
    EXPECT_EQ(editor->ListEntries(), std::vector<std::string>{"  1   1"});

    // Button ids map to sets by id - kH1 + 1, so kH1, kH2 and kH3 pick sets 1, 2 and 3; the switch
    // refills the list with one repaint.
    ASSERT_TRUE(editor->OnButton(CDataPoint::kH2));
    EXPECT_EQ(editor->PointSet(), 2);
    EXPECT_EQ(editor->ListEntries(), (std::vector<std::string>{"  7 123", "1000  -5"}));
    EXPECT_EQ(fields.stateChanges, 1);

    // The click lands in the chosen set 2 and leaves set 0 alone.
    editor->ClickAt(Mid(3), Mid(0), true);
    EXPECT_EQ(Set(2).Count(), 3);
    EXPECT_EQ(Set(0).Count(), 1);

    editor->SetImage(*MakeImage(2, 2));
    // A new image keeps the chosen set.
    EXPECT_EQ(editor->PointSet(), 2);
    for (const int id : {CDataPoint::kH1, CDataPoint::kH3, CDataPoint::kH2}) {
        ASSERT_TRUE(editor->OnButton(id));
        EXPECT_EQ(editor->PointSet(), id - CDataPoint::kH1 + 1);
    }
    // OnButton returns false for an id that is not a set button, such as the list.
    EXPECT_FALSE(editor->OnButton(CDataPoint::kList));
}

TEST_F(PointEditorTest, SetImageKeepsItsOwnCopy) {
    auto image = MakeImage(2, 1, {0x111111, 0x222222});
    editor->SetImage(*image); // no window: the state only
    // Changing the source after SetImage changes neither the pixel read nor the picture size,
    // which still follows width 2: 2 * kCell.
    image->pixels[1] = 0x999999;
    image->width = 1;
    EXPECT_EQ(editor->PixelAt(1, 0), 0x222222u);
    EXPECT_EQ(editor->PictureWidth(), 2 * kCell);

    OpenWindow();
    // With a window, the same call repaints once, and the picture now follows the source's width
    // 1.
    editor->SetImage(*image);
    EXPECT_EQ(fields.stateChanges, 1);
    EXPECT_EQ(editor->PictureWidth(), kCell);
}

// The picture.

class PointPictureTest : public ::testing::Test {
protected:
    std::unique_ptr<ImageRecord> image;
    PointList points;
    std::vector<std::uint32_t> words;
    std::int32_t width = 0;

    // The drawing functions are static and take the image and points directly; the size check
    // makes every At index below fall inside words.
    void Draw() {
        words = CDataPoint::DrawImage(*image, points);
        width = CDataPoint::PictureWidth(*image);
        ASSERT_EQ(words.size(), static_cast<std::size_t>(width) * CDataPoint::PictureHeight(*image));
    }
    // Words are stored row by row, width words to a row.
    std::uint32_t At(std::int32_t x, std::int32_t y) const {
        return words[static_cast<std::size_t>(y) * width + x];
    }
};

TEST_F(PointPictureTest, EachPixelIsABlockInsideAOnePixelBlackFrame) {
    // Red and blue differ in every word, so a swap cannot go unseen; the top byte is not a colour.
    image = MakeImage(3, 2, {0x10A0C0, 0xC0A010, 0xFF204060, 0x608040, 0x00FF01, 0x0100FF});
    Draw();
    ASSERT_EQ(width, 48);
    ASSERT_EQ(CDataPoint::PictureHeight(*image), 32);
    int wrong = 0;
    // A 3 x 2 image at 16 pixels a cell gives 48 x 32; the outermost ring of pixels is black (0),
    // and every other pixel shows image pixel (x / 16, y / 16) with its top byte cleared.
    for (std::int32_t y = 0; y < 32; ++y) {
        for (std::int32_t x = 0; x < 48; ++x) {
            const bool frame = x == 0 || y == 0 || x == 47 || y == 31;
            const std::uint32_t expected = frame ? 0u : image->pixels[(y / 16) * 3 + x / 16] & 0xFFFFFFu;
            wrong += At(x, y) != expected;
        }
    }
    EXPECT_EQ(wrong, 0);
    // x 33, y 1 lies in cell (2, 0), word 2, so 0xFF204060 shows as 0x204060.
    EXPECT_EQ(At(33, 1), 0x204060u);
}

TEST_F(PointPictureTest, EachPointIsACircleInTheContrastColourOfItsPixel) {
    // Red + green + blue of 382 lies nearer black than white, of 383 nearer white.
    const std::uint32_t dark = 0xFF7F7F80, light = 0x7F8080, grey = 0x404040;
    // Words 5 and 6 are pixels (1, 1) and (2, 1), the two points: 0x7F + 0x7F + 0x80 = 382 gets a
    // white circle and 0x7F + 0x80 + 0x80 = 383 a black one, the dark word's top byte 0xFF left
    // out of the sum.
    image = MakeImage(4, 3, {grey, grey, grey, grey, grey, dark, light, grey, grey, grey, grey, grey});
    points.Add(PointRecord{1, 1});
    points.Add(PointRecord{2, 1});
    Draw();

    const struct {
        std::int32_t left, top;
        std::uint32_t block, circle;
    } cells[] = {{16, 16, 0x7F7F80, CDataPoint::kWhite}, {32, 16, light, CDataPoint::kBlack}};
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.left);
        // The circle touches each side of its square in the middle, leaves the corners and the centre.
        for (const auto& [x, y] : {std::pair{0, 7}, std::pair{0, 8}, std::pair{15, 7}, std::pair{15, 8},
                                   std::pair{7, 0}, std::pair{8, 0}, std::pair{7, 15}, std::pair{8, 15}})
            EXPECT_EQ(At(cell.left + x, cell.top + y), cell.circle) << x << ", " << y;
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{15, 15}, std::pair{7, 7}, std::pair{8, 8}})
            EXPECT_EQ(At(cell.left + x, cell.top + y), cell.block) << x << ", " << y;
        // Round: the same under every mirror and the diagonal; closed: every row meets it.
        for (int y = 0; y < 16; ++y) {
            int inRow = 0;
            for (int x = 0; x < 16; ++x) {
                const bool on = At(cell.left + x, cell.top + y) == cell.circle;
                inRow += on;
                EXPECT_EQ(on, At(cell.left + 15 - x, cell.top + y) == cell.circle) << x << ", " << y;
                EXPECT_EQ(on, At(cell.left + x, cell.top + 15 - y) == cell.circle) << x << ", " << y;
                EXPECT_EQ(on, At(cell.left + y, cell.top + x) == cell.circle) << x << ", " << y;
            }
            EXPECT_GE(inRow, 2) << y;
        }
    }
    // y 15 is the last row of the grey cell above the first point's square.
    EXPECT_EQ(At(16 + 7, 15), grey) << "nothing outside the point's square";
}

TEST_F(PointPictureTest, PointsOutsideTheImageDrawNothing) {
    image = MakeImage(3, 2, {0x808080, 0x808080, 0x808080, 0x808080, 0x808080, 0x808080});
    Draw();
    const std::vector<std::uint32_t> plain = words;
    // 16 times 0x10000001 wraps to 16 in 32 bits, right onto the picture.
    for (const PointRecord point : {PointRecord{3, 0}, PointRecord{0, 2}, PointRecord{-1, 1},
                                    PointRecord{0x10000001, 0}, PointRecord{0, -0x0FFFFFFF}})
        points.Add(point);
    // (3, 0) and (0, 2) sit just past the 3 x 2 image, and -0x0FFFFFFF times 16 wraps to 16 as
    // well, so both large values would reach the picture if scaled before their bounds were
    // checked; the words must match the drawing without points.
    Draw();
    EXPECT_EQ(words, plain);
}

} // namespace

// Points changed elsewhere (the hash commands, the wizard) show in the list and the picture at once.
TEST_F(PointEditorTest, RefillShowsPointsChangedElsewhere) {
    OpenWindow();
    // The point goes into the set directly, unseen by the editor, so only Refill brings it into
    // the list, with one repaint per call.
    Set(0).Add(PointRecord{3, 4});
    editor->Refill();
    EXPECT_EQ(editor->ListEntries(), std::vector<std::string>{"  3   4"});
    EXPECT_EQ(fields.stateChanges, 1);
    // Clearing the set likewise shows only after the next Refill.
    Set(0).Clear();
    editor->Refill();
    EXPECT_TRUE(editor->ListEntries().empty());
    EXPECT_EQ(fields.stateChanges, 2);
}
