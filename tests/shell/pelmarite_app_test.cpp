/*
 * Drives the whole application through CPelmariteApp. Each test builds an app with MakeApp and
 * starts it with InitInstance, with or without a command-line path. It then works the app through
 * its main frame's SendCommand, OpenDocumentFile and the recent file list, and checks the table
 * map, window title, profile and the messages ui_ recorded. The app and the checks share the
 * fixture's folder, Map(), Profile() and windows_, so a test may change the map or the profile
 * between steps and see the app act on it. Commands that ask for a file take the answer queued in
 * ui_.fileAnswers, so it is set before the command is sent.
 */
#include "shell/pelmarite_app.h"

#include "shell/capture_session.h"
#include "shell/main_frame.h"
#include "shell/pelmarite_doc.h"
#include "shell/pelmarite_view.h"
#include "shell/view_renderer.h"
#include "tests/shell/application_fixture.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/special_files.h"

#include <QAction>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <QWindow>
#include <memory>

namespace {

class Application : public ApplicationTest {};

TEST_F(Application, StartsWithAnEmptyTableMap) {
    auto owner = MakeApp();
    CPelmariteApp& app = *owner;
    // A region put in the shared map before start must be gone afterwards, because start begins
    // with an empty table map.
    AddRegion("left over", 0, 0, 1, 1);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->frameGeometry(), QRect(800, 0, 500, 200));
    // NewScrape is the title of a document that has no file; the window title pairs it with the
    // application name.
    EXPECT_EQ(frame->windowHandle()->title(), QStringLiteral("NewScrape - Pelmarite"));
    EXPECT_FALSE(frame->windowIcon().isNull());
    EXPECT_EQ(Map().regions.Count(), 0);

    // The document's, frame's and application's commands are live; the view's are not there yet.
    EXPECT_TRUE(frame->ActionFor(ID_FILE_NEW)->isEnabled());
    EXPECT_TRUE(frame->ActionFor(ID_FILE_EXPORT)->isEnabled());
    EXPECT_TRUE(frame->ActionFor(ID_VIEW_TOOLBAR)->isChecked());
    EXPECT_FALSE(frame->ActionFor(ID_SCRAPE_WINDOW)->isEnabled());
    // The recent list is empty at a first start, so its first entry is disabled.
    EXPECT_FALSE(frame->ActionFor(ID_FILE_MRU_FILE1)->isEnabled());

    // Status text reaches the frame's status pane as it is, blanks included.
    app.SetStatusText("(  1,  2) [00000000]  ");
    EXPECT_EQ(frame->StatusPane()->text(), QStringLiteral("(  1,  2) [00000000]  "));
}

TEST_F(Application, OpensTheFileNamedOnTheCommandLineBeforeShowing) {
    const std::string path = SavedTable("table.zv", "p0name");
    auto owner = MakeApp();
    CPelmariteApp& app = *owner;
    // The path is opened before the frame is shown, so the first title already names the file and
    // the recent list holds it.
    ASSERT_TRUE(app.InitInstance({path}));
    EXPECT_NE(Map().regions.Find("p0name"), 0);
    EXPECT_EQ(app.MainFrame()->windowHandle()->title(), QStringLiteral("table.zv - Pelmarite"));
    EXPECT_EQ(app.RecentFiles().Entries(), std::vector<std::string>{path});
}

TEST_F(Application, AFileThatCannotBeOpenedEndsTheStart) {
    auto owner = MakeApp();
    CPelmariteApp& app = *owner;
    // A command-line file that cannot be opened makes start fail, after exactly one message.
    EXPECT_FALSE(app.InitInstance({PathOf("missing.zv")}));
    EXPECT_EQ(ui_.messages.size(), 1u);
}

// Neither on the command line nor by File > Open does a named pipe or /dev/zero block or fill the memory.
TEST_F(Application, WhatIsNoRegularFileIsRefusedAtOnce) {
    const std::vector<SpecialFile> special = MakeSpecialFiles(folder_, "pipe.zv", "zero.zv");
    // Three special files are made, and each must be refused both on the command line and by File
    // > Open.
    ASSERT_EQ(special.size(), 3u);
    const std::string table = SavedTable("table.zv", "p0name");
    for (const SpecialFile& file : special) {
        const std::string path = file.path.string();
        // Messages are cleared for each file so that each refusal is checked alone, and each
        // start, expected to fail, gets an app of its own.
        ui_.messages.clear();
        const auto app = std::make_unique<CPelmariteApp>(ui_, windows_);
        EXPECT_FALSE(app->InitInstance({path}));
        ASSERT_EQ(ui_.messages.size(), 1u);
        EXPECT_EQ(ui_.messages[0].text, "Cannot open " + path + ":\n" + file.refusal);
    }

    auto owner = MakeApp();
    CPelmariteApp& app = *owner;
    ASSERT_TRUE(app.InitInstance({table}));
    // This is the map's text before the refused opens; each refusal must leave it, and the recent
    // list, as they were.
    const std::string before = TextOfMap();
    ui_.messages.clear();
    for (const SpecialFile& file : special) {
        // Each File > Open takes the queued answer as the file chosen in the dialog.
        ui_.fileAnswers = {file.path.string()};
        app.MainFrame()->SendCommand(ID_FILE_OPEN);
    }
    // There is one message for each special file and none from anything else.
    EXPECT_EQ(ui_.messages.size(), special.size());
    EXPECT_EQ(TextOfMap(), before);
    EXPECT_EQ(app.RecentFiles().Entries(), std::vector<std::string>{table});
}

TEST_F(Application, RecentFilesNewestFirstAndKept) {
    const std::string a = SavedTable("a.zv", "ra");
    const std::string b = SavedTable("b&c.zv", "rb");
    {
        auto owner = MakeApp();
        CPelmariteApp& app = *owner;
        ASSERT_TRUE(app.InitInstance({}));
        ASSERT_TRUE(app.OpenDocumentFile(a));
        ASSERT_TRUE(app.OpenDocumentFile(b));
        // Opening a again moves it back to the front instead of listing it twice, so the list is
        // a, b.
        ASSERT_TRUE(app.OpenDocumentFile(a));
        EXPECT_EQ(app.RecentFiles().Entries(), (std::vector<std::string>{a, b}));
        // The & in b&c.zv is doubled in the menu text so that Qt shows it as a character rather
        // than as a shortcut mark; the entry itself is numbered &2.
        EXPECT_EQ(app.MainFrame()->ActionFor(ID_FILE_MRU_FILE2)->text().toStdString(),
                  "&2 " + PathOf("b&&c.zv"));
        // UpdateCommandStates runs before the entry's enabled state is read.
        app.MainFrame()->UpdateCommandStates();
        EXPECT_TRUE(app.MainFrame()->ActionFor(ID_FILE_MRU_FILE2)->isEnabled());

        // Choosing the second entry opens b, which moves b to the front and makes the list b, a.
        app.MainFrame()->SendCommand(ID_FILE_MRU_FILE2);
        EXPECT_NE(Map().regions.Find("rb"), 0);
        EXPECT_EQ(app.MainFrame()->windowHandle()->title(), QStringLiteral("b&c.zv - Pelmarite"));
    }
    // The app has been destroyed by now, and its list was left in the profile with the newest
    // entry, b, as File1.
    EXPECT_EQ(Profile().value(QStringLiteral("Recent File List/File1")).toString().toStdString(), b);

    // The next start reads the list; an entry whose file has gone leaves it when chosen.
    std::filesystem::remove(a);
    auto owner = MakeApp();
    CPelmariteApp& app = *owner;
    ASSERT_TRUE(app.InitInstance({}));
    // The new app reads b, a back from the profile.
    EXPECT_EQ(app.RecentFiles().Entries(), (std::vector<std::string>{b, a}));
    // Entry 2 is a, whose file was removed; choosing it drops it from both the list and the
    // profile.
    app.MainFrame()->SendCommand(ID_FILE_MRU_FILE2);
    EXPECT_EQ(app.RecentFiles().Entries(), std::vector<std::string>{b});
    EXPECT_FALSE(Profile().contains(QStringLiteral("Recent File List/File2")));
}

// A file is remembered where it is: from another folder, the recent entry opens the file that was opened
// and a save writes that file, not one of the same name in the new current folder. Each file is listed once
// however it was named, and a relative entry left in the profile (it says nothing of its folder) is dropped.
TEST_F(Application, TheRecentListOpensTheFileThatWasOpened) {
    std::filesystem::create_directories(folder_ / "a" / "sub");
    std::filesystem::create_directories(folder_ / "b");
    const std::string inA = SavedTable("a/k.zv", "ra");
    const std::string inB = SavedTable("b/k.zv", "rb");
    const std::string keptInB = Contents(inB);
    {
        // While current lives, relative names resolve in folder a.
        const CurrentFolder current(folder_ / "a");
        auto owner = MakeApp();
        ASSERT_TRUE(owner->InitInstance({"k.zv"}));
        // The relative command-line name is kept as the absolute path of a/k.zv.
        EXPECT_EQ(owner->Document().PathName(), inA);
        // These are three spellings of one file; each resolves to inA, so the list still holds it
        // only once.
        for (const std::string& same : {std::string("./k.zv"), std::string("sub/../k.zv"), inA}) {
            ui_.fileAnswers = {same};
            owner->MainFrame()->SendCommand(ID_FILE_OPEN);
        }
        // A relative Save As name also lands in folder a and goes to the front of the list.
        ui_.fileAnswers = {"s.zv"};
        owner->MainFrame()->SendCommand(ID_FILE_SAVE_AS);
        EXPECT_EQ(owner->RecentFiles().Entries(), (std::vector<std::string>{PathOf("a/s.zv"), inA}));
    }
    // Two entries are written straight into the profile, a bare relative name and inA with a
    // trailing slash; the next start lists neither.
    Profile().setValue(QStringLiteral("Recent File List/File3"), QStringLiteral("k.zv"));
    Profile().setValue(QStringLiteral("Recent File List/File4"), QString::fromStdString(inA + "/"));

    // Relative names would now resolve in folder b, where a different k.zv exists.
    const CurrentFolder current(folder_ / "b");
    auto owner = MakeApp();
    CPelmariteApp& app = *owner;
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(app.RecentFiles().Entries(), (std::vector<std::string>{PathOf("a/s.zv"), inA}));
    // The menu shows the full path, so the two files named k.zv can be told apart.
    EXPECT_EQ(app.MainFrame()->ActionFor(ID_FILE_MRU_FILE2)->text().toStdString(), "&2 " + inA);
    app.MainFrame()->SendCommand(ID_FILE_MRU_FILE2);
    EXPECT_NE(Map().regions.Find("ra"), 0);
    EXPECT_EQ(Map().regions.Find("rb"), 0);
    // Saving after the open from b must write a/k.zv, so the added region appears there and b/k.zv
    // keeps its bytes.
    AddRegion("added", 1, 1, 5, 5);
    app.MainFrame()->SendCommand(ID_FILE_SAVE);
    EXPECT_NE(Contents(inA).find("added"), std::string::npos);
    EXPECT_EQ(Contents(inB), keptInB);
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(Application, RecentListHoldsFour) {
    RecentFileList list(kRecentFileCount);
    // Five adds go into four places: the oldest, /1, falls off, and the rest are kept newest
    // first.
    for (const char* path : {"/1", "/2", "/3", "/4", "/5"})
        list.Add(path);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/5", "/4", "/3", "/2"}));
    // Adding /3 again moves it to the front without growing the list.
    list.Add("/3");
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/3", "/5", "/4", "/2"}));
    // Menu text numbers entries from 1 and puts an & before the number.
    EXPECT_EQ(list.MenuText(0), "&1 /3");
    // Index 9 is past the end, so Remove leaves all four entries alone.
    list.Remove(9);
    EXPECT_EQ(list.Entries().size(), 4u);
}

TEST_F(Application, AboutNewAndExit) {
    auto owner = MakeApp();
    CPelmariteApp& app = *owner;
    ASSERT_TRUE(app.InitInstance({}));
    app.MainFrame()->SendCommand(ID_APP_ABOUT);
    ASSERT_EQ(ui_.aboutTexts.size(), 1u);
    // rfind with a start of 0 can only match at position 0, so this asserts that the about text
    // begins with the name and version lines.
    EXPECT_EQ(ui_.aboutTexts[0].rfind("Pelmarite\nv0.0(beta)\n", 0), 0u);

    AddRegion("p0name", 1, 1, 5, 5);
    app.MainFrame()->SendCommand(ID_FILE_NEW);
    EXPECT_EQ(Map().regions.Count(), 0);
    EXPECT_TRUE(ui_.messages.empty()); // nothing told the editor of a change: nothing to ask

    // Exit hides the frame and stops its timer, while the app object lives on until owner goes.
    app.MainFrame()->SendCommand(ID_APP_EXIT);
    EXPECT_FALSE(app.MainFrame()->isVisible());
    EXPECT_FALSE(app.MainFrame()->TimerActive());
}

// The number of pixels of the last painted picture that show a region's frame.
int RegionFramePixels(const CPelmariteView& view) {
    // Every pixel of the last paint is compared with the frame colour exactly; a pixel of any
    // other value is not counted.
    const QImage& image = view.LastPaint();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == kRegionFrameColor;
    return count;
}

// Lets the queued commands and the paints they cause run.
void Settle() {
    // Five 10 ms waits, about 50 ms in all, each give the event loop a turn.
    for (int i = 0; i < 5; ++i)
        QTest::qWait(10);
}

TEST_F(Application, NewAndOpenRepaintTheView) {
    const std::string regions = SavedTable("regions.zv", "p0name");
    const std::string other = PathOf("other.zv");
    // other.zv has a header and a symbol but no region, so a view of it paints no region frame.
    Write(other, ".zvdb2\r\ns$site somewhere\r\n");
    auto owner = MakeApp();
    CPelmariteApp& app = *owner;
    ASSERT_TRUE(app.InitInstance({}));
    // A 120 by 80 window is attached so that the view has a picture to paint the regions over.
    app.Capture().AttachTarget(windows_.AddWindow("Table", 0, 0, 120, 80));

    // Each pass first opens the file with regions and sees frames painted, then clears the map by
    // New or replaces it by Open, and expects the frames gone from the next paint.
    for (const bool byNew : {true, false}) {
        ASSERT_TRUE(app.OpenDocumentFile(regions));
        Settle();
        ASSERT_GT(RegionFramePixels(*app.View()), 0);
        if (byNew) {
            app.MainFrame()->SendCommand(ID_FILE_NEW);
        } else {
            ui_.fileAnswers = {other};
            app.MainFrame()->SendCommand(ID_FILE_OPEN);
        }
        Settle();
        EXPECT_EQ(RegionFramePixels(*app.View()), 0) << (byNew ? "New" : "Open");
    }
}

TEST_F(Application, AFileWithoutATableMapLineIsRefused) {
    const std::string table = SavedTable("table.zv", "p0name");
    const std::string notes = PathOf("hostname");
    Write(notes, "myhost\n");
    const std::string empty = PathOf("empty.zv");
    Write(empty, "");
    auto owner = MakeApp();
    CPelmariteApp& app = *owner;
    ASSERT_TRUE(app.InitInstance({table}));
    const std::string before = TextOfMap();

    ui_.fileAnswers = {notes};
    app.MainFrame()->SendCommand(ID_FILE_OPEN);
    ASSERT_EQ(ui_.messages.size(), 1u);
    // The refusal names the path and leaves the map, the recent list and the title as they were.
    EXPECT_EQ(ui_.messages[0].text, notes + " is not a table map");
    EXPECT_EQ(TextOfMap(), before);
    EXPECT_EQ(app.RecentFiles().Entries(), std::vector<std::string>{table});
    EXPECT_EQ(app.MainFrame()->windowHandle()->title(), QStringLiteral("table.zv - Pelmarite"));

    // An empty file is an empty table map.
    ASSERT_TRUE(app.OpenDocumentFile(empty));
    EXPECT_EQ(Map().regions.Count(), 0);
    EXPECT_EQ(app.RecentFiles().Entries(), (std::vector<std::string>{empty, table}));
    EXPECT_EQ(ui_.messages.size(), 1u);
}

} // namespace
