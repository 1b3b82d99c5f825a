/*
 * Drives the image editor's dialog with Qt's test tools against a real engine table and fake UI
 * and host services, and checks both what the window shows and what each user action does to the
 * image table. The fixture fills slots 1 to 3 before it builds the dialog. Every control is found
 * by an object name equal to its id in decimal, and the picture is read back by grabbing the
 * painted widget. CDataImage holds the state, and CDataPoint receives the image that Hash hands
 * over. The dialog only shows that state, so the last test builds the editor first and the window
 * after it.
 */
#include "dialogs/c_data_image_dialog.h"

#include "dialogs/c_data_rect_dialog.h"
#include "editing/c_data_image.h"
#include "editing/c_data_point.h"
#include "engine/pelmariter.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/image_builders.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class ImageDialogTest : public ::testing::Test {
protected:
    // The engine holds a 9 MB table map: never on the stack.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    // Bound to the engine's table, so it is valid only because engine is declared, and therefore
    // constructed, before this member.
    ImageTable& images = engine->tableMap.images;
    FakeUiServices ui;
    FakeEditorHost host;
    CDataPoint points{*engine, ui, host}; // where Hash hands the shown image
    // Constructed after points because it takes points by reference and hands images to it.
    CDataImage image{*engine, ui, host, points};
    QWidget mainFrame;
    // Declared after mainFrame so it is destroyed first: the dialog is mainFrame's child, and
    // destroying mainFrame first would delete the dialog out from under the unique_ptr.
    std::unique_ptr<CDataImageDialog> dialog;
    // Each value the dialog's visibility handler reports, in order; tests clear it just before the
    // step they check.
    std::vector<bool> visibility;

    void SetUp() override {
        // "a" is 3 x 2 and "caf\xE9" 2 x 1, of distinct pixels; "b" 1 x 1.
        images.Set(1, *MakeImage("b", 1, 1, [](int, int) { return 0x000001u; }));
        // Slots are filled 1, 2, 3 with "b", the escaped name and "a", and the list follows table
        // order, so it reads b, café, a until Sort runs.
        images.Set(2, *MakeImage("caf\xE9", 2, 1, [](int x, int) { return x == 0 ? 0xFF0000u : 0x0000FFu; }));
        // Every pixel of "a" differs: each step in x adds 0x100 and each step in y adds 1, so (0,
        // 0) is 0x102030 and (2, 1) is 0x102231.
        images.Set(3, *MakeImage("a", 3, 2, [](int x, int y) { return 0x102030u + 0x100u * x + y; }));
        // Built only after the table is filled, so the list is already filled with all three
        // images before the first show.
        dialog = std::make_unique<CDataImageDialog>(image, &mainFrame);
        dialog->SetVisibilityHandler([this](bool shown) { visibility.push_back(shown); });
    }

    // Looks a control up by its id used as object name; for a missing id the failure names the id
    // and null comes back.
    template <class Widget = QWidget> Widget* Control(int id) const {
        auto* widget = dialog->findChild<Widget*>(QString::number(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }
    QListWidget* List() const { return Control<QListWidget>(CDataImage::kList); }
    QString Text(int id) const { return Control<QLineEdit>(id)->text(); }
    void Type(const QString& name) { Control<QLineEdit>(CDataImage::kName)->setText(name); }

    // The list's row texts from top to bottom, as the user sees them.
    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < List()->count(); ++i)
            rows.append(List()->item(i)->text());
        return rows;
    }

    // With no position given, QTest::mouseClick clicks the widget's centre.
    void Click(int id) { QTest::mouseClick(Control(id), Qt::LeftButton); }
    // Clicks the middle of the row's rectangle in the viewport, so the list handles it as a user's
    // selection and not as a programmatic one.
    void ClickRow(int row) {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          List()->visualItemRect(List()->item(row)).center());
    }

    // What the picture shows, one word per device pixel (0x00RRGGBB).
    QImage Shown() const {
        auto* picture = Control<PixelPicture>(CDataImage::kPicture);
        // The grab converts to RGB32 so pixel() returns 0xAARRGGBB; the crop starts at the
        // contents' top-left to skip any frame and is exactly kPictureWidth by kPictureHeight.
        const QImage grabbed = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return grabbed.copy(QRect(picture->contentsRect().topLeft(),
                                  QSize(CDataImage::kPictureWidth, CDataImage::kPictureHeight)));
    }
};

TEST_F(ImageDialogTest, StartsHiddenWithItsCountInTheCaptionAndNamesEveryControlByItsId) {
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->parentWidget(), &mainFrame);
    EXPECT_TRUE(dialog->isWindow());
    // The caption counts the three filled slots out of 256.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Data Image Editor (3/256 images)"));
    EXPECT_EQ(Rows(), (QStringList{"b", QString::fromUtf8("café"), "a"}));
    for (const int id : {CDataImage::kWidth, CDataImage::kHeight})
        EXPECT_TRUE(Control<QLineEdit>(id)->isReadOnly()) << id;
    EXPECT_FALSE(Control<QLineEdit>(CDataImage::kName)->isReadOnly());
    // Only the name takes typing, at most 31 characters.
    EXPECT_EQ(Control<QLineEdit>(CDataImage::kName)->maxLength(), 31);
    const struct {
        int id;
        const char* caption;
    } buttons[] = {{CDataImage::kLoad, "&Load"},
                   {CDataImage::kSave, "&Save"},
                   {CDataImage::kDelete, "&Delete"},
                   {CDataImage::kSort, "Sort"},
                   {CDataImage::kHash, "Hash"}};
    // None of the five buttons may be default or auto-default; otherwise Enter anywhere in the
    // dialog would press one.
    for (const auto& b : buttons) {
        auto* button = Control<QPushButton>(b.id);
        EXPECT_EQ(button->text(), QString::fromLatin1(b.caption));
        EXPECT_FALSE(button->autoDefault()) << b.id;
        EXPECT_FALSE(button->isDefault()) << b.id;
    }
}

// Each step relies on the one before. Load fills width and height from "a". Save stores the shown
// image under the typed name "copy" as a fourth record, and the caption follows. Hash hands over
// an image the test expects to be named "a". Delete removes the record named in the field and
// empties the field. Sort reorders only the list.
TEST_F(ImageDialogTest, EachButtonRunsItsHandler) {
    dialog->show();
    Type(QStringLiteral("a"));
    Click(CDataImage::kLoad);
    EXPECT_EQ(Text(CDataImage::kWidth), QStringLiteral("3"));
    EXPECT_EQ(Text(CDataImage::kHeight), QStringLiteral("2"));

    Type(QStringLiteral("copy"));
    Click(CDataImage::kSave);
    EXPECT_EQ(images.Count(), 4);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Data Image Editor (4/256 images)"));
    EXPECT_EQ(Rows(), (QStringList{"b", QString::fromUtf8("café"), "a", "copy"}));

    Click(CDataImage::kHash);
    EXPECT_STREQ(points.Image().name, "a");

    Click(CDataImage::kDelete);
    EXPECT_EQ(images.Find("copy"), 0);
    EXPECT_EQ(Text(CDataImage::kName), QString());
    EXPECT_EQ(Rows(), (QStringList{"b", QString::fromUtf8("café"), "a"}));

    Click(CDataImage::kSort);
    EXPECT_EQ(Rows(), (QStringList{"a", "b", QString::fromUtf8("café")}));
    // No message reached the UI services at any step.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ImageDialogTest, AUserSelectionShowsThatImageWhileARefillRunsNoHandler) {
    dialog->show();
    ClickRow(1);
    EXPECT_EQ(Text(CDataImage::kName), QString::fromUtf8("café"));
    EXPECT_EQ(Text(CDataImage::kWidth), QStringLiteral("2"));
    EXPECT_EQ(Text(CDataImage::kHeight), QStringLiteral("1"));

    // Down moves the selection from row 1 to row 2, and a keyboard move counts as a user selection
    // too.
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(Text(CDataImage::kName), QStringLiteral("a"));
    EXPECT_EQ(Text(CDataImage::kWidth), QStringLiteral("3"));

    // Clicking the item already selected shows it again over what was typed.
    Type(QStringLiteral("typed"));
    ClickRow(2);
    EXPECT_EQ(Text(CDataImage::kName), QStringLiteral("a"));

    // The refills of Sort, Save and a new showing clear the list under a selection; none may select.
    Type(QStringLiteral("keep"));
    // Sort refills the list, but the typed name and the width shown for "a" stay, and no row is
    // left selected.
    Click(CDataImage::kSort);
    EXPECT_EQ(Rows(), (QStringList{"a", "b", QString::fromUtf8("café")}));
    EXPECT_EQ(Text(CDataImage::kName), QStringLiteral("keep"));
    EXPECT_EQ(Text(CDataImage::kWidth), QStringLiteral("3"));
    EXPECT_TRUE(List()->selectedItems().isEmpty());

    ClickRow(0);
    Type(QStringLiteral("keep"));
    dialog->hide();
    // Removed while the dialog is hidden, so only the refill on the next show can drop "a" from
    // the list.
    images.Remove(images.Find("a"));
    // The refill on show must not reselect row 0 or overwrite the typed name.
    dialog->show();
    EXPECT_EQ(Rows(), (QStringList{"b", QString::fromUtf8("café")}));
    EXPECT_EQ(Text(CDataImage::kName), QStringLiteral("keep"));
}

// Return and Enter go to each listed control in turn. The dialog must stay open, and nothing may
// be loaded, stored, handed over or retyped.
TEST_F(ImageDialogTest, EnterPressesNothing) {
    dialog->show();
    Type(QStringLiteral("fresh"));
    const QStringList rows = Rows();

    for (const int id : {CDataImage::kName, CDataImage::kList, CDataImage::kLoad, CDataImage::kSave,
                         CDataImage::kDelete, CDataImage::kSort, CDataImage::kHash}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(id);
            QWidget* target = Control(id);
            target->setFocus();
            QTest::keyClick(target, key);
            EXPECT_TRUE(dialog->isVisible());
        }
    }
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(images.Count(), 3);
    // A Save under "fresh" would make Find non-zero; 0 means no record has that name.
    EXPECT_EQ(images.Find("fresh"), 0);
    EXPECT_EQ(points.Image().width, 0); // nothing was handed over
    EXPECT_EQ(Text(CDataImage::kName), QStringLiteral("fresh"));
}

TEST_F(ImageDialogTest, EscapeAndTheCloseBoxHideTheWindowAndKeepItsListAndPicture) {
    enum Way { kEscape, kCloseBox };
    // Both ways of closing run the same checks on the same window, which is shown again each pass.
    for (const Way way : {kEscape, kCloseBox}) {
        SCOPED_TRACE(way);
        dialog->show();
        ClickRow(2);
        const QImage picture = Shown();
        // Row 2 is "a", whose (0, 0) pixel SetUp makes 0x102030; the alpha byte is masked off
        // before the comparison.
        ASSERT_EQ(picture.pixel(0, 0) & 0xFFFFFFu, 0x102030u);
        Type(QStringLiteral("typed"));
        visibility.clear();

        if (way == kEscape)
            QTest::keyClick(Control(CDataImage::kName), Qt::Key_Escape);
        else
            dialog->close();

        EXPECT_FALSE(dialog->isVisible());
        // Hiding reports false exactly once through the visibility handler.
        EXPECT_EQ(visibility, std::vector<bool>{false});
        EXPECT_EQ(image.GetValues().name, "a"); // nothing was pulled

        dialog->show();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Rows(), (QStringList{"b", QString::fromUtf8("café"), "a"}));
        EXPECT_EQ(Text(CDataImage::kName), QStringLiteral("typed"));
        // After showing again, the picture equals the grab taken before hiding, pixel for pixel.
        EXPECT_EQ(Shown(), picture);
    }
}

TEST_F(ImageDialogTest, ThePictureShowsTheExactWordsOnePerDevicePixel) {
    dialog->show();
    auto* picture = Control<PixelPicture>(CDataImage::kPicture);
    // A device pixel ratio other than 1 would scale the grab, so the word-per-pixel comparison
    // holds only at 1.
    ASSERT_EQ(picture->devicePixelRatioF(), 1.0);
    EXPECT_EQ(picture->contentsRect().size(), QSize(CDataImage::kPictureWidth, CDataImage::kPictureHeight));
    // Row 1 is the 2 x 1 image, whose fill makes x 0 red and x 1 blue.
    ClickRow(1);
    const QImage shown = Shown();
    EXPECT_EQ(qRed(shown.pixel(0, 0)), 0xFF);
    EXPECT_EQ(qGreen(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qBlue(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qBlue(shown.pixel(1, 0)), 0xFF);
    EXPECT_EQ(qRed(shown.pixel(1, 0)), 0);
    int wrong = 0;
    const CDataImage::PictureWords words = image.Picture();
    for (int y = 0; y < CDataImage::kPictureHeight; ++y)
        for (int x = 0; x < CDataImage::kPictureWidth; ++x)
            wrong += (shown.pixel(x, y) & 0xFFFFFFu) != words[static_cast<std::size_t>(y * 128 + x)];
    EXPECT_EQ(wrong, 0);
    // The image covers only x 0 and 1 of row 0, so (2, 0) and all of row 1 show the grey fill.
    EXPECT_EQ(shown.pixel(2, 0) & 0xFFFFFFu, CDataImage::kPictureGrey);
    EXPECT_EQ(shown.pixel(0, 1) & 0xFFFFFFu, CDataImage::kPictureGrey);
}

// With the window destroyed, the editor's handlers still run, and Hash still reaches points.
TEST_F(ImageDialogTest, TheEditorOutlivesItsWindow) {
    dialog->show();
    dialog.reset();
    image.OnSelChange("a");
    image.OnHash();
    EXPECT_STREQ(points.Image().name, "a");
}

} // namespace

// Calls made before the window exists change only the state; the new window starts with it, so that the
// first pull (the reset after a table map is opened) reads it back quietly.
TEST(ImageDialogStart, TheNewWindowShowsWhatWasDoneBeforeIt) {
    const struct {
        const char* what;
        bool reset;
        const char* name;
        const char* width;
        // The expected colour of picture pixel (0, 0), alpha masked off.
        std::uint32_t corner;
    } cases[] = {
        {"a selection", false, "a", "3", 0x0000FFu},
        {"a selection, then a reset", true, "", "0", CDataImage::kPictureGrey},
    };
    // Each case builds its own engine, services and editor, so no state carries over from one case
    // to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto engine = std::make_unique<pelmariter>();
        engine->tableMap.images.Set(1, *MakeImage("a", 3, 2, [](int, int) { return 0x0000FFu; }));
        FakeUiServices ui;
        FakeEditorHost host;
        CDataPoint points{*engine, ui, host};
        CDataImage image{*engine, ui, host, points};
        // No window exists yet, so this changes only the editor's state.
        image.OnSelChange("a");
        // A reset after the selection leaves an empty name, width 0 and an all-grey picture, as
        // the second case expects.
        if (c.reset) image.Reset();

        QWidget mainFrame;
        CDataImageDialog dialog(image, &mainFrame);
        auto text = [&dialog](int id) {
            return dialog.findChild<QLineEdit*>(QString::number(id))->text().toStdString();
        };
        EXPECT_EQ(text(CDataImage::kName), c.name);
        EXPECT_EQ(text(CDataImage::kWidth), c.width);
        const QImage& picture =
            dialog.findChild<PixelPicture*>(QString::number(CDataImage::kPicture))->Image();
        EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFFu, c.corner);
        // (127, 63) lies outside the 3 x 2 image in both cases, so it must be grey.
        EXPECT_EQ(picture.pixel(127, 63) & 0xFFFFFFu, CDataImage::kPictureGrey);

        // The first reset with the window open reads back the fields the window was built with and
        // raises no message.
        image.Reset();
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(text(CDataImage::kName), "");
    }
}
