// The running editor's windows, offscreen, after changes that another part made: the font list after the
// raw results' ReCalc sorted the fonts, the image and point editors after Save Image, Shorter Card Images,
// Delete and a typed Load, and the status bar and result windows after a capture of a window that has gone,
// is minimised, or may show what covered it.
#include "shell/pelmarite_app.h"

#include "dialogs/pixel_picture.h"
#include "editing/c_app_bruskavel.h"
#include "editing/c_bk_scraper.h"
#include "editing/c_data_font.h"
#include "editing/c_data_image.h"
#include "editing/c_data_point.h"
#include "editing/c_data_rect.h"
#include "editing/c_data_size.h"
#include "editing/c_data_string.h"
#include "editing/c_scraper.h"
#include "engine/pelmariter.h"
#include "shell/capture_session.h"
#include "shell/main_frame.h"
#include "shell/modeless_editors.h"
#include "shell/pelmarite_doc.h"
#include "shell/pelmarite_view.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/glyph_builders.h"
#include "tests/support/image_builders.h"
#include "tests/support/record_builders.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr std::uint32_t kInk = 0x00FFFFFFu;
constexpr std::uint32_t kPaper = 0x00202020u;

class FollowingEditors : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<CPelmariteApp>(ui, windows);
        ASSERT_TRUE(app->InitInstance({}));
        Frame()->SendCommand(ID_CREATE_DIALOGS);
        ASSERT_TRUE(app->Editors().Created());
        ASSERT_TRUE(ui.messages.empty()) << "every window was made";
        ASSERT_TRUE(files.isValid());
    }

    CMainFrame* Frame() const { return app->MainFrame(); }
    TableMap& Map() { return app->Engine().tableMap; }

    // The editor's window, shown by its command.
    QDialog* Show(CommandId show) {
        Frame()->SendCommand(show);
        QDialog* window = app->Editors().Window(show);
        EXPECT_NE(window, nullptr) << show;
        EXPECT_TRUE(window != nullptr && window->isVisible()) << show;
        return window;
    }
    template <class Widget = QWidget> Widget* Control(CommandId show, int id) {
        auto* widget = app->Editors().Window(show)->findChild<Widget*>(QString::number(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }
    void Click(CommandId show, int id) { QTest::mouseClick(Control(show, id), Qt::LeftButton); }
    void Type(CommandId show, int id, const char* text) {
        Control<QLineEdit>(show, id)->setText(QString::fromUtf8(text));
    }
    QString Text(CommandId show, int id) { return Control<QLineEdit>(show, id)->text(); }

    // The Region Editor's preview shows no region: every pixel is the empty grey.
    bool RegionPreviewIsGrey() {
        const auto* preview = Control<PixelPicture>(ID_REGION_EDITOR, CDataRect::kPreview);
        for (int y = 0; y < CDataRect::kPreviewHeight; ++y)
            for (int x = 0; x < CDataRect::kPreviewWidth; ++x)
                if ((preview->Image().pixel(x, y) & 0xFFFFFFu) != CDataRect::kPreviewGrey) return false;
        return true;
    }
    std::string RegionText(int id) { return Text(ID_REGION_EDITOR, id).toStdString(); }
    QString RegionPicture() {
        return Control<QPlainTextEdit>(ID_REGION_EDITOR, CDataRect::kTextPicture)->toPlainText().trimmed();
    }
    // The Region Editor shows what Scrape found of the region "frank" (the one region, first in the list).
    void ShowScrapedFrank() {
        auto* list = Control<QListWidget>(ID_REGION_EDITOR, CDataRect::kList);
        app->RegionEditor().RefillList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        Click(ID_REGION_EDITOR, CDataRect::kScrape);
        ASSERT_EQ(RegionText(CDataRect::kName), "frank");
        ASSERT_NE(RegionText(CDataRect::kResult), "");
        ASSERT_NE(RegionText(CDataRect::kSampledColor), "");
        ASSERT_NE(RegionText(CDataRect::kDistance), "0");
        ASSERT_NE(RegionPicture(), QString());
        ASSERT_FALSE(RegionPreviewIsGrey());
    }
    // Nothing of a region is left in the Region Editor.
    void ExpectEmptyRegionEditor() {
        EXPECT_EQ(RegionText(CDataRect::kName), "");
        EXPECT_EQ(RegionText(CDataRect::kImageName), "");
        EXPECT_EQ(RegionText(CDataRect::kResult), "");
        EXPECT_EQ(RegionText(CDataRect::kSampledColor), "");
        EXPECT_EQ(RegionText(CDataRect::kDistance), "0");
        EXPECT_EQ(RegionPicture(), QString());
        EXPECT_TRUE(RegionPreviewIsGrey());
    }

    // A window of the card room, its client painted with paper, attached as the user would.
    platform::WindowId AttachTable() {
        const platform::WindowId window = windows.AddWindow("Table", 0, 0, 64, 24);
        windows.FillScreen(0, 0, 64, 24, kPaper);
        app->Capture().AttachTarget(window);
        return window;
    }

    // ReScrape clicked in each result window, the status bar set back to "Ready" before: the status bar and
    // the window's own notice tell `told`, and the frame's pixel is then `frame`.
    void ExpectReScrapeInBothResultWindowsTells(const std::string& told, std::uint32_t frame) {
        QLabel* message = Frame()->IdlePane();
        for (const auto& [show, reScrape, notice] :
             {std::tuple{ID_MORVELLANE_DIALOG, int{CScraper::kReScrape}, int{CScraper::kNotice}},
              std::tuple{ID_BKSCRAPER, int{CBKScraper::kReScrape}, int{CBKScraper::kNotice}}}) {
            SCOPED_TRACE(show);
            Show(show);
            message->setText(QStringLiteral("Ready"));
            Click(show, reScrape);
            EXPECT_EQ(message->text().toStdString(), told);
            EXPECT_TRUE(Control<QLabel>(show, notice)->isVisible());
            EXPECT_EQ(Control<QLabel>(show, notice)->text().toStdString(), told);
            EXPECT_EQ(app->Engine().grabber.PixelAt(0, 0) & 0xFFFFFFu, frame);
        }
    }

    // File New, or File Open of an empty table map file: another table map either way.
    void ReplaceTableMap(bool byNew) {
        if (byNew) {
            Frame()->SendCommand(ID_FILE_NEW);
        } else {
            const std::string empty = files.filePath(QStringLiteral("empty.zv")).toStdString();
            std::ofstream(empty, std::ios::binary) << "";
            ui.fileAnswers = {empty};
            Frame()->SendCommand(ID_FILE_OPEN);
        }
        ui.saveChangesAnswers.clear();
    }

    FakeUiServices ui;
    FakeWindowSystem windows;
    QTemporaryDir files;
    std::unique_ptr<CPelmariteApp> app;
};

// Named glyphs are in the font group; the wizard collects balance and name glyphs as '?', the font editor
// lists them, then ReCalc sorts the group widest first. Each entry clicked shows the glyph it names, and Save
// names the glyph shown.
TEST_F(FollowingEditors, AfterReCalcEachFontEntryShowsAndNamesItsOwnGlyph) {
    Map().fonts[0].Add(MakeGlyph('1', {0x1F}));
    Map().fonts[0].Add(MakeGlyph('F', {0x1F, 0x5}));
    AttachTable();
    // A balance of two ink runs, three and four columns wide, and a name of five.
    for (const auto& [left, width] : {std::pair{2, 3}, std::pair{7, 4}, std::pair{22, 5}})
        windows.FillScreen(left, 2, width, 5, kInk);
    Map().regions.Add(MakeRegion("p0balance", 0, 0, 14, 10, "T0", kInk));
    Map().regions.Add(MakeRegion("p0name", 20, 0, 30, 10, "T0", kInk));
    Frame()->SendCommand(ID_SCRAPE_WINDOW);
    app->Wizard().OnCollectBalanceText();
    app->Wizard().OnCollectNameText();

    Show(ID_FONT_EDITOR);
    auto* list = Control<QListWidget>(ID_FONT_EDITOR, CDataFont::kList);
    ASSERT_EQ(list->count(), 5);
    auto clickRow = [list](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    };
    clickRow(0);

    Show(ID_MORVELLANE_DIALOG);
    Click(ID_MORVELLANE_DIALOG, CScraper::kReCalc);

    const CDataFont& font = app->FontEditor();
    QString listed;
    for (int row = 0; row < list->count(); ++row)
        listed += list->item(row)->text();
    EXPECT_EQ(listed, QStringLiteral("???F1"));
    const std::string typed = "ABCGI";
    for (int row = list->count() - 1; row >= 0; --row) {
        SCOPED_TRACE(row);
        clickRow(row);
        ASSERT_EQ(font.SelectedEntry(), row);
        const GlyphRecord shown = font.Glyph();
        const FontTable& group = Map().fonts[0];
        const int slot = font.ListEntries()[static_cast<std::size_t>(row)].slot;
        EXPECT_EQ(std::memcmp(shown.columns, group.Slot(slot).columns, sizeof shown.columns), 0);
        EXPECT_EQ(Text(ID_FONT_EDITOR, CDataFont::kCharText), list->item(row)->text());
        auto* picture = Control<PixelPicture>(ID_FONT_EDITOR, CDataFont::kPicture);
        EXPECT_EQ(picture->Image().pixel(0, CDataFont::kPictureHeight - 1) & 0xFFFFFFu, CDataFont::kInk);

        Type(ID_FONT_EDITOR, CDataFont::kCharText, typed.substr(static_cast<std::size_t>(row), 1).c_str());
        Click(ID_FONT_EDITOR, CDataFont::kSave);
        EXPECT_EQ(group.CharAt(group.FindIdentical(shown)), static_cast<unsigned char>(typed[row]));
    }
    // Widest first: the name's glyph, the balance's two, then F and 1.
    EXPECT_EQ(Map().fonts[0].Slot(1).width, 5);
    EXPECT_EQ(Map().fonts[0].CharAt(1), 'A');
    EXPECT_EQ(Map().fonts[0].CharAt(4), 'G');
    EXPECT_TRUE(ui.messages.empty());
}

// The image editor and the point editor show the image table as it is after changes made elsewhere.
TEST_F(FollowingEditors, TheImageAndPointEditorsFollowTheImageTable) {
    for (int i = 0; i < 60; ++i)
        Map().images.Add(
            *MakeImage(("img" + std::to_string(100 + i)).c_str(), 2, 2, [](int, int) { return 1u; }));
    Map().images.Add(*MakeImage("As", 4, 40, [](int x, int y) { return static_cast<std::uint32_t>(x + y); }));
    Show(ID_IMAGE_EDITOR);
    Show(ID_POINTS_EDITOR);
    auto* list = Control<QListWidget>(ID_IMAGE_EDITOR, CDataImage::kList);
    auto visible = [list](int row) {
        return row >= 0 && list->viewport()->rect().contains(list->visualItemRect(list->item(row)));
    };
    ASSERT_EQ(list->count(), 61);

    // A typed Load selects the image and scrolls to it; Hash hands it to the point editor.
    Type(ID_IMAGE_EDITOR, CDataImage::kName, "As");
    Click(ID_IMAGE_EDITOR, CDataImage::kLoad);
    EXPECT_EQ(list->currentRow(), 60);
    EXPECT_TRUE(list->item(60)->isSelected());
    EXPECT_TRUE(visible(60));
    Click(ID_IMAGE_EDITOR, CDataImage::kHash);
    EXPECT_EQ(app->PointEditor().PictureHeight(), 40 * CDataPoint::kCellSize);

    // Shorter Card Images: the size shown and the point editor's picture follow.
    ui.valueAnswers = {"30"};
    app->Wizard().OnShorterCardImages();
    EXPECT_EQ(Text(ID_IMAGE_EDITOR, CDataImage::kWidth), QStringLiteral("4"));
    EXPECT_EQ(Text(ID_IMAGE_EDITOR, CDataImage::kHeight), QStringLiteral("30"));
    EXPECT_EQ(Control(ID_POINTS_EDITOR, CDataPoint::kPicture)->height(), 30 * CDataPoint::kCellSize);

    // Save Image in the region editor: the image editor lists it at once.
    Map().regions.Add(MakeRegion("probe", 0, 0, 3, 3, "I"));
    AttachTable();
    app->RegionEditor().SelectRegion("probe");
    Show(ID_REGION_EDITOR);
    Type(ID_REGION_EDITOR, CDataRect::kImageName, "probed");
    Click(ID_REGION_EDITOR, CDataRect::kSaveImage);
    EXPECT_EQ(app->Editors().Window(ID_IMAGE_EDITOR)->windowTitle(),
              QStringLiteral("Data Image Editor (62/256 images)"));
    ASSERT_EQ(list->count(), 62);
    EXPECT_EQ(list->item(61)->text(), QStringLiteral("probed"));

    // A new image saved by the image editor is selected and in view.
    list->scrollToTop();
    Type(ID_IMAGE_EDITOR, CDataImage::kName, "saved");
    Click(ID_IMAGE_EDITOR, CDataImage::kSave);
    ASSERT_EQ(list->count(), 63);
    EXPECT_EQ(list->currentRow(), 62);
    EXPECT_TRUE(visible(62));

    // Delete of the shown image: nothing is shown any more, here and in the point editor.
    Type(ID_IMAGE_EDITOR, CDataImage::kName, "As");
    Click(ID_IMAGE_EDITOR, CDataImage::kDelete);
    EXPECT_EQ(Text(ID_IMAGE_EDITOR, CDataImage::kWidth), QStringLiteral("0"));
    EXPECT_EQ(Text(ID_IMAGE_EDITOR, CDataImage::kHeight), QStringLiteral("0"));
    EXPECT_EQ(app->ImageEditor().ShownImage().width, 0);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(app->PointEditor().PictureHeight(), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "1 card images modified to height 30\n");
}

// The attached window has gone: F6 and ReScrape in both result windows keep the frame and say so.
TEST_F(FollowingEditors, ACaptureOfAWindowThatHasGoneKeepsTheFrameAndSaysSo) {
    const platform::WindowId window = AttachTable();
    QLabel* message = Frame()->IdlePane();
    EXPECT_EQ(message->text(), QStringLiteral("Ready"));
    const std::string gone = "Capture failed: the window is gone. The last frame is shown.";

    windows.DestroyWindow(window);
    windows.FillScreen(0, 0, 64, 24, kInk);
    Frame()->SendCommand(ID_SCRAPE_WINDOW);
    EXPECT_EQ(message->text().toStdString(), gone);
    EXPECT_EQ(app->Engine().grabber.PixelAt(0, 0) & 0xFFFFFFu, kPaper);
    // Scrape Window is disabled now; the message stays to say why.
    EXPECT_FALSE(Frame()->ActionFor(ID_SCRAPE_WINDOW)->isEnabled());

    ExpectReScrapeInBothResultWindowsTells(gone, kPaper);

    // A new table attached: the capture works, and the failure goes wherever it was shown.
    AttachTable();
    EXPECT_EQ(message->text(), QStringLiteral("Ready"));
    EXPECT_FALSE(Control<QLabel>(ID_MORVELLANE_DIALOG, CScraper::kNotice)->isVisible());
    EXPECT_FALSE(Control<QLabel>(ID_BKSCRAPER, CBKScraper::kNotice)->isVisible());
}

// A capture of a minimised window gives no frame; one after a program that did not repaint what covered its
// window may show the cover. F6 and ReScrape in both result windows say so (keeping the last frame, or
// taking the new one), and a capture that is right again clears it everywhere.
TEST_F(FollowingEditors, AHiddenWindowOrAnUnrepaintedCoverIsToldWhereverTheCaptureIsShown) {
    struct Case {
        const char* name;
        void (FakeWindowSystem::*set)(platform::WindowId, bool);
        void (FakeWindowSystem::*setAll)(bool);
        std::string text;
        std::uint32_t frame; // the frame's pixel after the capture
    };
    const Case cases[] = {
        {"minimised", &FakeWindowSystem::SetShown, nullptr,
         "Capture failed: the window is minimised or hidden. The last frame is shown.", kPaper},
        {"cover", nullptr, &FakeWindowSystem::SetCoverMayShow,
         "The part of the window that was covered may still show what lay over it until its program repaints "
         "it. F6 captures again.",
         kInk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::WindowId window = AttachTable();
        QLabel* message = Frame()->IdlePane();
        ASSERT_EQ(message->text(), QStringLiteral("Ready"));
        const auto set = [&](bool on) { c.set ? (windows.*c.set)(window, !on) : (windows.*c.setAll)(on); };

        set(true);
        windows.FillScreen(0, 0, 64, 24, kInk); // what the screen shows at the window's place
        Frame()->SendCommand(ID_SCRAPE_WINDOW);
        EXPECT_EQ(message->text().toStdString(), c.text);
        EXPECT_EQ(app->Engine().grabber.PixelAt(0, 0) & 0xFFFFFFu, c.frame);
        EXPECT_TRUE(Frame()->ActionFor(ID_SCRAPE_WINDOW)->isEnabled());
        ExpectReScrapeInBothResultWindowsTells(c.text, c.frame);

        // Shown again, or repainted: F6 captures it.
        set(false);
        Frame()->SendCommand(ID_SCRAPE_WINDOW);
        EXPECT_EQ(message->text(), QStringLiteral("Ready"));
        EXPECT_EQ(app->Engine().grabber.PixelAt(0, 0) & 0xFFFFFFu, kInk);
        EXPECT_FALSE(Control<QLabel>(ID_MORVELLANE_DIALOG, CScraper::kNotice)->isVisible());
        EXPECT_FALSE(Control<QLabel>(ID_BKSCRAPER, CBKScraper::kNotice)->isVisible());
    }
}

// What the editors and result windows show after File New or File Open: the new table map's tables, not
// the old one's, and no results of the old one.
TEST_F(FollowingEditors, AnotherTableMapEmptiesWhatTheWindowsShow) {
    for (const bool byNew : {true, false}) {
        SCOPED_TRACE(byNew ? "New" : "Open");
        Map().images.Add(*MakeImage("a", 2, 2, [](int, int) { return 1u; }));
        Map().fonts[0].Add(MakeGlyph('x', {0x3}));
        Map().sizes.Add(MakeSize("clientsize", 640, 480));
        Map().symbols.Add(MakeSymbol("pixelmask", "ffffff"));
        Map().regions.Add(MakeRegion("p0name", 1, 1, 5, 5, "N"));
        for (const CommandId show :
             {ID_IMAGE_EDITOR, ID_FONT_EDITOR, ID_SIZES_EDITOR, ID_SYMBOLS_EDITOR, ID_MORVELLANE_DIALOG})
            Show(show);
        // Added behind the editor's back: the windows are brought up to date by hand.
        app->ImageEditor().Refill();
        app->SizeEditor().Refill();
        app->ImageEditor().OnSelChange("a");
        Type(ID_SYMBOLS_EDITOR, CDataString::kName, "pixelmask");
        Click(ID_SYMBOLS_EDITOR, CDataString::kLoad);
        Click(ID_MORVELLANE_DIALOG, CScraper::kReCalc);
        ASSERT_EQ(Control<QListWidget>(ID_IMAGE_EDITOR, CDataImage::kList)->count(), 1);
        ASSERT_EQ(Control<QListWidget>(ID_SIZES_EDITOR, CDataSize::kList)->count(), 1);
        ASSERT_EQ(Text(ID_SYMBOLS_EDITOR, CDataString::kText), QStringLiteral("ffffff"));
        ASSERT_FALSE(
            Control<QPlainTextEdit>(ID_MORVELLANE_DIALOG, CScraper::kResult)->toPlainText().isEmpty());

        ReplaceTableMap(byNew);
        EXPECT_EQ(Control<QListWidget>(ID_IMAGE_EDITOR, CDataImage::kList)->count(), 0);
        EXPECT_EQ(Text(ID_IMAGE_EDITOR, CDataImage::kWidth), QStringLiteral("0"));
        EXPECT_EQ(Control<QListWidget>(ID_FONT_EDITOR, CDataFont::kList)->count(), 0);
        EXPECT_EQ(Control<QListWidget>(ID_SIZES_EDITOR, CDataSize::kList)->count(), 0);
        EXPECT_EQ(Text(ID_SYMBOLS_EDITOR, CDataString::kName), QString());
        EXPECT_EQ(Text(ID_SYMBOLS_EDITOR, CDataString::kText), QString());
        EXPECT_EQ(app->Editors().Window(ID_SYMBOLS_EDITOR)->windowTitle(),
                  QStringLiteral("Data Symbol Editor (0/256 symbols)"));
        EXPECT_TRUE(
            Control<QPlainTextEdit>(ID_MORVELLANE_DIALOG, CScraper::kResult)->toPlainText().isEmpty());
    }
}

// After New and Open the Region Editor shows nothing of the previous table map: neither its region nor what
// Scrape showed of it, nor what the person typed into the image name and the text picture.
TEST_F(FollowingEditors, TheRegionEditorForgetsThePreviousTableMap) {
    AttachTable();
    windows.FillScreen(2, 2, 3, 5, kInk);
    Frame()->SendCommand(ID_SCRAPE_WINDOW);
    Show(ID_REGION_EDITOR);
    auto* picture = Control<QPlainTextEdit>(ID_REGION_EDITOR, CDataRect::kTextPicture);
    auto* list = Control<QListWidget>(ID_REGION_EDITOR, CDataRect::kList);
    for (const bool byNew : {true, false}) {
        SCOPED_TRACE(byNew ? "New" : "Open");
        Map().regions.Add(MakeRegion("frank", 0, 0, 12, 10, "C", kInk));
        ASSERT_NO_FATAL_FAILURE(ShowScrapedFrank());
        // What the person typed belongs to the previous table map as well.
        picture->setPlainText(QStringLiteral("X X"));
        Type(ID_REGION_EDITOR, CDataRect::kImageName, "typed");

        ReplaceTableMap(byNew);
        ExpectEmptyRegionEditor();
        EXPECT_EQ(list->count(), 0);
        EXPECT_EQ(app->RegionEditor().GetValues().listSelection, "");
    }
    EXPECT_TRUE(ui.messages.empty());
}

// F8, the commands that change many regions and a band selection in the view all reset the Region Editor:
// it shows the empty slot and nothing of the region it showed before (result, sampled colour, distance,
// preview, text picture, image name found, list highlight), never the fields of one region beside what
// another showed.
TEST_F(FollowingEditors, EveryResetOfTheRegionEditorLeavesNothingOfTheRegionShownBefore) {
    AttachTable();
    windows.FillScreen(2, 2, 3, 5, kInk);
    Frame()->SendCommand(ID_SCRAPE_WINDOW);
    Show(ID_REGION_EDITOR);
    Show(ID_BRUSKAVEL_DIALOG);
    auto* list = Control<QListWidget>(ID_REGION_EDITOR, CDataRect::kList);
    CPelmariteView* view = app->View();
    ASSERT_NE(view, nullptr);

    const struct {
        const char* what;
        std::function<void()> route;
    } routes[] = {
        {"F8", [&] { Frame()->SendCommand(ID_REFRESH_EDITORS); }},
        {"Tools > Regions > Set All Flags to Zero", [&] { Frame()->SendCommand(ID_REGIONS_CLEAR_FLAGS); }},
        {"the wizard's Create Anchors", [&] { Click(ID_BRUSKAVEL_DIALOG, CAppBruskavel::kCreateAnchors); }},
        {"the wizard's Chair 0", [&] { Click(ID_BRUSKAVEL_DIALOG, CAppBruskavel::kCreateChair0); }},
        {"a band selection in the view",
         [&] {
             const Qt::KeyboardModifiers keys = Qt::ShiftModifier | Qt::ControlModifier;
             QTest::mousePress(view, Qt::RightButton, keys, QPoint(1, 1));
             QTest::mouseMove(view, QPoint(30, 20));
             QTest::mouseRelease(view, Qt::RightButton, keys, QPoint(30, 20));
         }},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.what);
        Map().regions.Clear();
        Map().regions.Add(MakeRegion("frank", 0, 0, 12, 10, "C", kInk, 0, kRegionCaution));
        Map().images.Clear();
        app->RegionEditor().RefillList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        Type(ID_REGION_EDITOR, CDataRect::kImageName, "frankimg");
        Click(ID_REGION_EDITOR, CDataRect::kSaveImage);
        ASSERT_NO_FATAL_FAILURE(ShowScrapedFrank());
        ASSERT_EQ(RegionText(CDataRect::kImageName), "frankimg") << "found by its pixels";
        ASSERT_EQ(list->selectedItems().size(), 1);
        ui.messages.clear();

        route.route();
        ExpectEmptyRegionEditor();
        EXPECT_EQ(RegionText(CDataRect::kRight), "0");
        EXPECT_TRUE(list->selectedItems().isEmpty());
        EXPECT_EQ(list->currentItem(), nullptr);
        EXPECT_GE(list->count(), 1);
    }
}

// Tools > Regions > Rename of the region the Region Editor shows: its name follows (the other fields keep
// what was typed), and Save stores the region under its new name instead of bringing the old one back.
TEST_F(FollowingEditors, TheRegionEditorsNameFollowsARename) {
    Map().regions.Add(MakeRegion("frank", 1, 1, 5, 5, "N"));
    Map().regions.Add(MakeRegion("other", 2, 2, 6, 6, "N"));
    Show(ID_REGION_EDITOR);
    app->RegionEditor().RefillList();
    auto* list = Control<QListWidget>(ID_REGION_EDITOR, CDataRect::kList);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    ASSERT_EQ(Text(ID_REGION_EDITOR, CDataRect::kName), QStringLiteral("frank"));
    Type(ID_REGION_EDITOR, CDataRect::kRadius, "7");

    ui.valueAnswers = {"fr*", "bob*"};
    Frame()->SendCommand(ID_REGIONS_RENAME);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"1 regions renamed. 0 regions refused\n"});
    EXPECT_EQ(Text(ID_REGION_EDITOR, CDataRect::kName), QStringLiteral("bobank"));
    EXPECT_EQ(Text(ID_REGION_EDITOR, CDataRect::kRadius), QStringLiteral("7"));
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("bobank"));

    Click(ID_REGION_EDITOR, CDataRect::kSave);
    EXPECT_EQ(Map().regions.Count(), 2);
    EXPECT_EQ(Map().regions.Find("frank"), 0);
    const int slot = Map().regions.Find("bobank");
    ASSERT_NE(slot, 0);
    EXPECT_EQ(Map().regions.Get(slot).radius, 7);
    EXPECT_EQ(list->count(), 2);
}

// Save writes the regions sorted, and sorts the table to do so: the Region Editor's list follows at once.
TEST_F(FollowingEditors, TheRegionListFollowsTheSortOfASave) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"b", "c", "a"})
        Map().regions.Add(MakeRegion(name, 1, 1, 5, 5, "N"));
    Show(ID_REGION_EDITOR);
    app->RegionEditor().RefillList();
    auto* list = Control<QListWidget>(ID_REGION_EDITOR, CDataRect::kList);
    const auto listed = [list] {
        std::string names;
        for (int row = 0; row < list->count(); ++row)
            names += list->item(row)->text().toStdString();
        return names;
    };
    ASSERT_EQ(listed(), "bca");
    ASSERT_TRUE(app->Document().OnSaveDocument(folder.filePath(QStringLiteral("t.zv")).toStdString()));
    EXPECT_NE(listed(), "bca");
    EXPECT_EQ(app->RegionEditor().ListEntries().size(), 3u);
    std::string inSlots;
    for (int slot = 1; slot <= 3; ++slot)
        inSlots += Map().regions.Get(slot).name;
    EXPECT_EQ(listed(), inSlots);
}

} // namespace
