/*
 * Tests CPelmariteDoc on its own, with no frame. doc_ reads and writes the shared table map and
 * engine (Map(), Engine()). It reports through ui_, which records messages and file prompts and
 * hands out the queued fileAnswers and yesNoAnswers, and through host_, which records each table
 * change it is told as a string. OnOpenDocument, OnSaveDocument and OnNewDocument are called
 * directly, while OnFileSave, OnFileSaveAs, OnFileExport and OnImportOcrdb go through a prompt
 * first. Several tests open a file the map cannot hold whole and follow the state this leaves: the
 * next save over that file asks first, and a Yes, another open or a new map ends that state.
 */
#include "shell/pelmarite_doc.h"

#include "dialogs/name_filters.h"

#include "tests/shell/document_fixture.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/special_files.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

class Document : public DocumentTest {
protected:
    FakeUiServices ui_;
    FakeEditorHost host_;
    // doc_ is built last because members are constructed in declaration order; ui_ and host_,
    // which it is given, must already exist, so moving it above them would hand it unbuilt
    // objects.
    CPelmariteDoc doc_{ui_, Engine(), host_};
};

// What a new or opened table map tells: every table changed, too much for an editor to follow.
const std::vector<std::string> kWholeMap = {
    "tables regions+images+fonts+points+many+sizes+symbols+hashes+replaced"};

TEST_F(Document, NewEmptiesTheTableMap) {
    // The map is filled and a path is set so that New is seen to clear all three: the tables, the
    // title and the path.
    AddRegion("p0name", 1, 2, 30, 12);
    AddSymbol("site", "here");
    std::string changed = "unset";
    // The handler records the last path the document reports; "unset" tells a call with an empty
    // path apart from no call at all.
    doc_.SetPathChangedHandler([&](const std::string& path) { changed = path; });
    doc_.SetPathName(PathOf("a.zv"));
    EXPECT_TRUE(doc_.OnNewDocument());
    EXPECT_EQ(Map().regions.Count(), 0);
    EXPECT_EQ(Map().symbols.Count(), 0);
    EXPECT_EQ(doc_.Title(), "NewScrape");
    EXPECT_EQ(doc_.PathName(), "");
    EXPECT_EQ(changed, "");
    EXPECT_EQ(host_.calls, kWholeMap);
}

TEST_F(Document, SaveAndOpenRoundTrip) {
    AddRegion("p0name", 1, 2, 30, 12);
    AddRegion("c0cardface0", 100, 50, 120, 80);
    AddSymbol("site", "somewhere");
    AddImage("ace", 12, 7, 0);
    const std::string before = TextOfMap();

    const std::string path = PathOf("table.zv");
    // The saved text uses CRLF line ends.
    ASSERT_TRUE(doc_.OnSaveDocument(path));
    EXPECT_NE(Contents(path).find("\r\n"), std::string::npos);
    // The map is cleared and given a leftover region, so the open must replace the map rather than
    // merge into it.
    Map().Clear(0);
    AddRegion("leftover", 0, 0, 1, 1);
    ASSERT_TRUE(doc_.OnOpenDocument(path));
    EXPECT_EQ(TextOfMap(), before);
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(Document, FullImageTableSavesAndReopensWhole) {
    char name[8];
    // The names i001 to i255 fit the 8-byte buffer with their terminator, and each image is 128 by
    // 64, or 8192 pixels.
    for (int i = 1; i <= 255; ++i) {
        std::snprintf(name, sizeof name, "i%03d", i);
        AddImage(name, 128, 64, 0);
    }
    ASSERT_EQ(Map().images.Count(), 255);
    const std::string before = TextOfMap();
    ASSERT_GT(before.size(), 8u * 1024 * 1024); // more than the fixed 8 MiB buffer could hold

    const std::string path = PathOf("big.zv");
    ASSERT_TRUE(doc_.OnSaveDocument(path));
    Map().Clear(0);
    ASSERT_TRUE(doc_.OnOpenDocument(path));
    EXPECT_EQ(Map().images.Count(), 255);
    // The texts are compared with == inside EXPECT_TRUE, so a failure does not print the many
    // megabytes of both.
    EXPECT_TRUE(TextOfMap() == before);
}

TEST_F(Document, EmptyFileOpensAsEmptyTableMap) {
    AddRegion("p0name", 1, 2, 30, 12);
    Write(PathOf("empty.zv"), "");
    // A zero-length file is a valid, empty table map and not an error.
    ASSERT_TRUE(doc_.OnOpenDocument(PathOf("empty.zv")));
    EXPECT_EQ(Map().regions.Count(), 0);
}

TEST_F(Document, FailedOpenKeepsTheTableMap) {
    AddRegion("p0name", 1, 2, 30, 12);
    const std::string before = TextOfMap();
    // A missing file and a folder both fail, leave the map unchanged and tell the host nothing.
    for (const std::string& path : {PathOf("missing.zv"), folder_.string()}) {
        EXPECT_FALSE(doc_.OnOpenDocument(path));
        EXPECT_EQ(TextOfMap(), before);
    }
    ASSERT_EQ(ui_.messages.size(), 2u);
    EXPECT_NE(ui_.messages[0].text.find("missing.zv"), std::string::npos);
    EXPECT_TRUE(host_.calls.empty());
}

TEST_F(Document, FailedSaveKeepsTheOldFileAndReports) {
    const std::string path = PathOf("table.zv");
    Write(path, "previous contents\r\n");
    // The image makes the saved text larger than the file size limit set below.
    AddImage("big", 128, 64, 0);

    // With RLIMIT_FSIZE at 8192 bytes, writes past that size fail. SIGXFSZ is ignored so that the
    // write returns an error instead of the signal ending the process. Both the limit and the
    // signal handler are restored right after this one save.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 8192;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = doc_.OnSaveDocument(path);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved);
    // The failed write left the old file whole.
    EXPECT_EQ(Contents(path), "previous contents\r\n");
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_NE(ui_.messages[0].text.find("table.zv"), std::string::npos);

    // A folder that is not there.
    EXPECT_FALSE(doc_.OnSaveDocument(PathOf("gone/table.zv")));
    EXPECT_EQ(ui_.messages.size(), 2u);
}

// Root may write any file, yet a read-only one is refused; a save through a link writes the file it names.
TEST_F(Document, SaveRefusesAReadOnlyFileAndWritesThroughALink) {
    AddSymbol("site", "somewhere");
    const std::string kept = PathOf("kept.zv");
    Write(kept, "previous contents\r\n");
    // Mode 0444 makes the file read-only; the save is refused with a message before anything is
    // written, and the file keeps its bytes.
    ASSERT_EQ(::chmod(kept.c_str(), 0444), 0);
    EXPECT_FALSE(doc_.OnSaveDocument(kept));
    EXPECT_EQ(Contents(kept), "previous contents\r\n");
    EXPECT_EQ(ui_.MessageTexts(),
              std::vector<std::string>{"Cannot save " + kept +
                                       ": it is read-only. The previous file is unchanged."});

    const std::string real = PathOf("real.zv"), link = PathOf("link.zv");
    Write(real, "previous contents\r\n");
    // The link is relative and names real.zv in the same folder; the save must keep the link and
    // write real.zv.
    std::filesystem::create_symlink("real.zv", link);
    ASSERT_TRUE(doc_.OnSaveDocument(link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(Contents(real).find("somewhere"), std::string::npos);
    // Only the read-only message from before is there, because the save through the link raised
    // none.
    EXPECT_EQ(ui_.messages.size(), 1u);
}

TEST_F(Document, OpenTellsTheWholeTableMapChangedOnceItIsRead) {
    AddRegion("p0name", 1, 2, 30, 12);
    const std::string path = PathOf("table.zv");
    // The writer sorts the regions: whoever keeps a slot hears of it, but nothing new is to be saved.
    ASSERT_TRUE(doc_.OnSaveDocument(path));
    // A host call string names the changed tables, joined by +.
    EXPECT_EQ(host_.calls, std::vector<std::string>{"tables regions+order"});
    ASSERT_TRUE(doc_.OnSaveDocument(path));
    EXPECT_EQ(host_.calls.size(), 1u); // sorted already

    // The host hears of it after the table map and the pixel mask are in place.
    class WatchingHost : public FakeEditorHost {
    public:
        // The host keeps a reference to the shared map so that it can read the map at the moment
        // it is called.
        explicit WatchingHost(const TableMap& map) : map_(map) {}
        void TablesChanged(unsigned changes) override {
            FakeEditorHost::TablesChanged(changes);
            // This is the region count at the moment of the notification; it stays -1 until a call
            // comes.
            regions = map_.regions.Count();
        }
        int regions = -1;

    private:
        const TableMap& map_;
    } watching(Map());
    // A second document works over the same map and engine and reports to watching.
    CPelmariteDoc doc(ui_, Engine(), watching);
    Map().Clear(0);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(watching.calls, kWholeMap);
    // A count of 1 means the saved region was already loaded when the host was told.
    EXPECT_EQ(watching.regions, 1);
}

TEST_F(Document, PixelMaskOfOneFileDoesNotReachTheNext) {
    // Mask ffffff clears the top byte, so 0xFF123456 read through it becomes 0x00123456.
    AddSymbol("pixelmask", "ffffff");
    AddImage("masked", 2, 2, 0xFF123456u);
    const std::string first = PathOf("first.zv");
    ASSERT_TRUE(doc_.OnSaveDocument(first));
    Map().Clear(0);
    AddImage("plain", 2, 2, 0xFF654321u);
    const std::string second = PathOf("second.zv");
    ASSERT_TRUE(doc_.OnSaveDocument(second));

    // Opening first sets the engine mask from its pixelmask symbol and applies it to the images.
    ASSERT_TRUE(doc_.OnOpenDocument(first));
    EXPECT_EQ(Engine().GetPixelMask(), 0x00FFFFFFu);
    EXPECT_EQ(Map().images.Get(Map().images.Find("masked")).pixels[3], 0x00123456u);

    // second has no pixelmask symbol, so the mask goes back to all ones and its pixel keeps 0xFF
    // in its top byte.
    ASSERT_TRUE(doc_.OnOpenDocument(second));
    EXPECT_EQ(Engine().GetPixelMask(), 0xFFFFFFFFu);
    EXPECT_EQ(Map().images.Get(Map().images.Find("plain")).pixels[3], 0xFF654321u);
}

// The mask of a file's "pixelmask" symbol is applied to its images at Open: where that changes a stored
// pixel, Open says how many images it changed, and a save over the file asks first. Saved, the file holds
// the masked images, and opens without a word.
TEST_F(Document, APixelMaskThatChangesStoredImagesIsToldAndASaveOverItAsks) {
    const std::string path = PathOf("masked.zv");
    // Mask 0 clears every bit, so both images change (2) and the opaque pixel becomes 0. Mask
    // ffffff clears only the top byte, so opaque changes but clear, already 0x00123456, does not
    // (1).
    for (const char* mask : {"0", "ffffff"}) {
        SCOPED_TRACE(mask);
        Map().Clear(0);
        AddSymbol("pixelmask", mask);
        AddImage("opaque", 2, 2, 0xFF123456u);
        AddImage("clear", 2, 1, 0x00123456u);
        // The images were added to the map unmasked, so the file holds the unmasked pixels.
        ASSERT_TRUE(doc_.OnSaveDocument(path));
        const std::string original = Contents(path);
        const bool zero = mask[0] == '0';
        const std::string lost = std::string("images: ") + (zero ? "2" : "1") +
                                 " as stored (the pixel mask " + mask + " cleared bits of their pixels)\n";

        ui_.messages.clear();
        ASSERT_TRUE(doc_.OnOpenDocument(path));
        ASSERT_EQ(ui_.messages.size(), 1u);
        EXPECT_EQ(ui_.messages[0].text, path +
                                            " has a pixel mask that changes its images. It was opened "
                                            "without:\n" +
                                            lost + "A save over this file asks first.");
        // pixels[3] is the last pixel of the 2 by 2 image.
        EXPECT_EQ(Map().images.Get(Map().images.Find("opaque")).pixels[3], zero ? 0u : 0x00123456u);

        ui_.yesNoAnswers = {false};
        // No leaves the file byte for byte as it was saved.
        EXPECT_FALSE(doc_.OnSaveDocument(path));
        EXPECT_TRUE(Contents(path) == original);
        ASSERT_EQ(ui_.messages.size(), 2u);
        EXPECT_EQ(ui_.messages[1].text, path + " was opened without:\n" + lost +
                                            "Saving over it keeps only what the table map holds; the rest of "
                                            "the file is lost.\nSave over it?");
        ui_.yesNoAnswers = {true};
        // Yes writes the masked images, so reopening changes nothing and brings no message.
        EXPECT_TRUE(doc_.OnSaveDocument(path));
        ui_.messages.clear();
        ASSERT_TRUE(doc_.OnOpenDocument(path));
        EXPECT_TRUE(ui_.messages.empty());
        EXPECT_EQ(ui_.unanswered, 0);
    }
}

TEST_F(Document, ExportRefusesMasterFilesAndLeavesImagesForTheNextSave) {
    AddRegion("p0name", 1, 2, 30, 12);
    AddImage("ace", 4, 3, 0);

    // The first answer names a master file, which is refused after the prompt, with an empty
    // caption and no file written.
    ui_.fileAnswers = {PathOf("table.master.zv")};
    doc_.OnFileExport();
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "You cannot export to master files");
    EXPECT_EQ(ui_.messages[0].caption, "");
    EXPECT_FALSE(std::filesystem::exists(PathOf("table.master.zv")));
    ASSERT_EQ(ui_.filePrompts.size(), 1u);
    EXPECT_TRUE(ui_.filePrompts[0].save);
    EXPECT_EQ(ui_.filePrompts[0].title, "Save As");
    EXPECT_EQ(ui_.filePrompts[0].initialName, "*.zv");
    const std::vector<std::string> filters = {"PelmariteFile (*.zv)", "All Files (*.*)"};
    EXPECT_EQ(ui_.filePrompts[0].filters, filters);
    // The file dialog shows those two, the first chosen, and no filter of the initial name's own.
    QString chosen;
    EXPECT_EQ(NameFiltersFor(ui_.filePrompts[0], &chosen),
              QStringList({QStringLiteral("PelmariteFile (*.zv)"), QStringLiteral("All Files (*.*)")}));
    EXPECT_EQ(chosen, QStringLiteral("PelmariteFile (*.zv)"));

    // The test is case-sensitive.
    ui_.fileAnswers = {PathOf("Master.zv")};
    doc_.OnFileExport();
    const std::string exported = Contents(PathOf("Master.zv"));
    EXPECT_NE(exported.find("p0name"), std::string::npos);
    // The image lines, which start with i$, are left out of an export.
    EXPECT_EQ(exported.find("i$"), std::string::npos);
    // After the export the omit-images flag is back to 0.
    EXPECT_EQ(Map().OmitImages(), 0u);
    EXPECT_EQ(doc_.PathName(), ""); // the document keeps its own path

    // A failed export puts the flag back as well.
    ui_.fileAnswers = {PathOf("gone/export.zv")};
    doc_.OnFileExport();
    EXPECT_EQ(Map().OmitImages(), 0u);

    ui_.fileAnswers = {PathOf("saved.zv")};
    doc_.OnFileSave();
    // A later save still writes the images.
    EXPECT_NE(Contents(PathOf("saved.zv")).find("i$"), std::string::npos);
}

TEST_F(Document, SaveAsksForANameOnlyWithoutAPath) {
    std::vector<std::string> changes;
    doc_.SetPathChangedHandler([&](const std::string& path) { changes.push_back(path); });
    // A nullopt answer is a cancelled prompt, so nothing is written and no path change is
    // reported.
    ui_.fileAnswers = {std::nullopt};
    doc_.OnFileSave(); // cancelled: nothing written
    EXPECT_TRUE(changes.empty());
    ASSERT_EQ(ui_.filePrompts.size(), 1u);
    // Without a path, the suggested name is the title plus .zv.
    EXPECT_EQ(ui_.filePrompts[0].initialName, "NewScrape.zv");

    ui_.fileAnswers = {PathOf("mine.zv")};
    doc_.OnFileSave();
    EXPECT_EQ(doc_.PathName(), PathOf("mine.zv"));
    EXPECT_EQ(doc_.Title(), "mine.zv");
    EXPECT_EQ(changes, std::vector<std::string>{PathOf("mine.zv")});

    AddRegion("p1name", 1, 2, 30, 12);
    doc_.OnFileSave(); // has a path now: no prompt
    EXPECT_EQ(ui_.filePrompts.size(), 2u);
    EXPECT_NE(Contents(PathOf("mine.zv")).find("p1name"), std::string::npos);

    ui_.fileAnswers = {PathOf("other.zv")};
    doc_.OnFileSaveAs();
    EXPECT_EQ(doc_.Title(), "other.zv");
    // Save As of a document that has a file starts from that file, in its own folder.
    ASSERT_EQ(ui_.filePrompts.size(), 3u);
    EXPECT_EQ(ui_.filePrompts[2].title, "Save As");
    EXPECT_EQ(ui_.filePrompts[2].initialName, PathOf("mine.zv"));
}

// One ocrdb block: the first line, 16 rows and a separator; the first `ink` rows are `inkRow`.
std::string OcrdbBlock(const std::string& first, int ink, const std::string& inkRow = "#..............") {
    // Each block is 18 lines: the first line, 16 rows of 15 characters and an empty separator. The
    // first ink rows are inkRow, and the others are all dots.
    std::string block = first + "\n";
    for (int row = 0; row < 16; ++row)
        block += (row < ink ? inkRow : "...............") + "\n";
    return block + "\n";
}

// Import OCRDB says how many glyphs it imported into font group 0, and why any block added none.
TEST_F(Document, ImportOcrdbSaysWhatItImported) {
    // Cancelling the prompt imports nothing and says nothing.
    ui_.fileAnswers = {std::nullopt};
    doc_.OnImportOcrdb();
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(ui_.filePrompts.at(0).initialName, "ocrdb*.txt");
    EXPECT_FALSE(ui_.filePrompts.at(0).save);

    // This is the report for text that holds no whole ocrdb block.
    const std::string notOcrdb = "No glyph was imported: PATH is not an ocrdb file (blocks of 18 lines: a "
                                 "character and its code, 16 rows of 15 columns, a separator line).";
    const struct {
        const char* label;
        std::string text;
        bool groupFull;
        int added;
        std::string report; // PATH stands for the file's path
    } cases[] = {
        {"one glyph", OcrdbBlock("A 65", 1), false, 1, "Imported 1 glyph from PATH into font group 0."},
        {"glyphs, one twice, and lines after the last block",
         OcrdbBlock("A 65", 1) + OcrdbBlock("B 66", 2) + OcrdbBlock("A", 1) + "C 67\n#\n", false, 2,
         "Imported 2 glyphs from PATH into font group 0.\n1 glyph was there already\nthe last 2 lines make "
         "no whole block"},
        {"a glyph with an empty column inside, one with its first columns, a blank character",
         OcrdbBlock("\" 34", 2, "#.#............") + OcrdbBlock("| 124", 2) + OcrdbBlock("l", 2) +
             OcrdbBlock("  32", 2),
         false, 1,
         "Imported 1 glyph from PATH into font group 0.\n1 glyph keeps only the columns before the first "
         "empty one, where a table map ends a glyph: '\"' (34)\n'|' (124) was not imported: it has the "
         "columns of '\"' (34)\n'l' (108) was not imported: it has the columns of '\"' (34)\nthe block at "
         "line 55, \"  32\", was refused: a table map cannot keep a blank as a glyph's character"},
        {"a glyph cut to the columns of one before it",
         OcrdbBlock("| 124", 2) + OcrdbBlock("\" 34", 2, "#.#............"), false, 1,
         "Imported 1 glyph from PATH into font group 0.\n'\"' (34) was not imported: up to its first empty "
         "column it has the columns of '|' (124)"},
        {"only blocks that add nothing",
         OcrdbBlock("A 66", 1) + OcrdbBlock("B 66", 0) + OcrdbBlock("C 0", 0) + OcrdbBlock("D", 3), true, 0,
         "No glyph was imported from PATH into font group 0:\n1 glyph found the group full (1023 glyphs)\n2 "
         "blocks have no ink\nthe block at line 1, \"A 66\", was refused: the first line is not a character "
         "and its code"},
        {"a table map", ".zvdb1\r\n" + std::string(40, '\n') + "r$a 1 2 3 4\r\n", false, 0, notOcrdb},
        {"an empty file", "", false, 0, notOcrdb},
        {"less than a block", "A 65\n#\n#\n", false, 0, notOcrdb},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Map().Clear(0);
        if (c.groupFull)
            for (std::uint32_t i = 1; i < kFontSlots; ++i) {
                GlyphRecord glyph{};
                glyph.character = 'x';
                glyph.columns[0] = 1;
                glyph.columns[1] = i;
                ASSERT_NE(Map().fonts[0].Add(glyph), 0);
            }
        // This counts the slots of group 0 that hold a character; slot 0 is not counted.
        const auto glyphs = [&] {
            int count = 0;
            for (int slot = 1; slot < kFontSlots; ++slot)
                count += Map().fonts[0].CharAt(slot) != 0;
            return count;
        };
        const int before = glyphs();
        const std::string path = PathOf("ocrdb16.txt");
        Write(path, c.text);
        ui_.messages.clear();
        host_.calls.clear();
        ui_.fileAnswers = {path};

        doc_.OnImportOcrdb();
        EXPECT_EQ(glyphs(), before + c.added);
        // The import touches only font group 0.
        EXPECT_EQ(Map().fonts[1].CharAt(1), 0);
        // The host hears of a font change only when a glyph was added.
        EXPECT_EQ(host_.calls,
                  c.added > 0 ? std::vector<std::string>{"tables fonts"} : std::vector<std::string>{});
        ASSERT_EQ(ui_.messages.size(), 1u);
        std::string report = c.report;
        // PATH in the report is replaced by the real path before the comparison.
        report.replace(report.find("PATH"), 4, path);
        EXPECT_EQ(ui_.messages[0].text, report);
    }
}

// Opening a named pipe waits for a writer and /dev/zero never ends: both are refused before they are opened.
TEST_F(Document, WhatIsNoRegularFileIsRefusedAtOnceAndChangesNothing) {
    AddRegion("p0name", 1, 2, 30, 12);
    const std::string before = TextOfMap();
    // MakeSpecialFiles gives three files, and each must be refused by both Open and Import before
    // anything is read.
    const std::vector<SpecialFile> cases = MakeSpecialFiles(folder_, "pipe.zv", "ocrdb.txt");
    ASSERT_EQ(cases.size(), 3u);
    for (const SpecialFile& c : cases) {
        const std::string path = c.path.string();
        ui_.messages.clear();
        EXPECT_FALSE(doc_.OnOpenDocument(path));
        // The import prompt is answered with the same path.
        ui_.fileAnswers = {path};
        doc_.OnImportOcrdb();
        ASSERT_EQ(ui_.messages.size(), 2u) << path;
        EXPECT_EQ(ui_.messages[0].text, "Cannot open " + path + ":\n" + c.refusal);
        EXPECT_EQ(ui_.messages[1].text, "Cannot import " + path + ":\n" + c.refusal);
        EXPECT_EQ(TextOfMap(), before) << path;
    }
    // No refusal told the host of any change.
    EXPECT_TRUE(host_.calls.empty());
}

// A table map whose text holds more than the tables: 301 regions, then text after a zero byte.
std::string OversizedTable(TableMap& map) {
    map.Clear(0);
    std::string text;
    TextStamp stamp;
    stamp.timeStamp = "2010-05-16 22:12:14";
    stamp.buildDate = "2010 May 16 22:12:14";
    // The empty map's own text comes first, and 301 region lines follow it.
    map.WriteText(text, 32, stamp);
    for (int i = 0; i < 301; ++i)
        text += "r$region" + std::to_string(1000 + i) + " 1 2 3 4 0 0 T0\r\n";
    // The length 14 makes the string keep its leading zero byte, where a plain literal would end.
    return text + std::string("\0s$site lost\r\n", 14);
}

TEST_F(Document, OpenSaysWhatTheTablesCouldNotHoldAndASaveOverItAsksFirst) {
    const std::string path = PathOf("big.zv");
    const std::string original = OversizedTable(Map());
    const std::size_t zeroAt = original.find('\0');
    Write(path, original);
    // 46 is 301 region lines minus the 255 the table holds.
    const std::string lost =
        "regions: 46 past the 255 the table holds\nthe text after the zero byte at offset " +
        std::to_string(zeroAt) + "\n";

    // Open succeeds though the file does not fit, and its message lists each loss.
    ASSERT_TRUE(doc_.OnOpenDocument(path));
    // The path is set so that OnFileSave saves over this file without a prompt.
    doc_.SetPathName(path);
    EXPECT_EQ(Map().regions.Count(), 255);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, path +
                                        " holds more than a table map can hold and holds lines that the "
                                        "editor cannot take as they stand. It was opened without:\n" +
                                        lost + "A save over this file asks first.");

    // No: the file stays as it was, byte for byte; so does an export over it.
    ui_.yesNoAnswers = {false};
    // Save and then export over the same file are each answered No; each adds one question with
    // the same text, and neither writes.
    doc_.OnFileSave();
    ui_.yesNoAnswers = {false};
    ui_.fileAnswers = {path};
    doc_.OnFileExport();
    EXPECT_TRUE(Contents(path) == original);
    ASSERT_EQ(ui_.messages.size(), 3u);
    EXPECT_EQ(ui_.messages[1].text, path + " was opened without:\n" + lost +
                                        "Saving over it keeps only what the table map holds; the rest of the "
                                        "file is lost.\nSave over it?");
    EXPECT_EQ(ui_.messages[2].text, ui_.messages[1].text);

    // Another file is written without a question.
    ui_.fileAnswers = {PathOf("copy.zv")};
    // Save As to another file writes the 255 regions the map holds without asking, so the region
    // that would be 1255 is absent.
    doc_.OnFileSaveAs();
    EXPECT_EQ(ui_.messages.size(), 3u);
    EXPECT_NE(Contents(PathOf("copy.zv")).find("region1254"), std::string::npos);
    EXPECT_EQ(Contents(PathOf("copy.zv")).find("region1255"), std::string::npos);

    // Yes writes what the table map holds; the file then holds nothing more, and the next save asks nothing.
    ASSERT_TRUE(doc_.OnOpenDocument(path));
    ui_.messages.clear();
    ui_.yesNoAnswers = {true};
    EXPECT_TRUE(doc_.OnSaveDocument(path));
    EXPECT_EQ(ui_.messages.size(), 1u);
    const std::string written = Contents(path);
    EXPECT_NE(written.find("region1254"), std::string::npos);
    EXPECT_EQ(written.find("lost"), std::string::npos);
    // The file now matches the map, so the second save asks nothing.
    EXPECT_TRUE(doc_.OnSaveDocument(path));
    EXPECT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.unanswered, 0);

    // Once a file that fits is open, or a new table map, there is nothing to ask about.
    for (const bool byNew : {false, true}) {
        Write(path, original);
        ASSERT_TRUE(doc_.OnOpenDocument(path));
        if (byNew)
            doc_.OnNewDocument();
        else
            ASSERT_TRUE(doc_.OnOpenDocument(PathOf("copy.zv")));
        ui_.messages.clear();
        EXPECT_TRUE(doc_.OnSaveDocument(path));
        EXPECT_TRUE(ui_.messages.empty()) << byNew;
    }
}

// Fields longer than theirs, a line cut at a control byte, an image short of pixels: Open says what was
// left out, and a save over the file asks first; No keeps it byte for byte.
TEST_F(Document, FieldsAndLinesCutShortAreToldAndASaveOverThemAsks) {
    // 1 << 20 gives 1,048,576 name bytes with no line end, and 17 * 8 characters give 17 pixels of
    // the 1200 that 40 by 30 needs.
    const struct {
        const char* label;
        std::string text;
        std::string lost;
    } cases[] = {
        {"a symbol text of 200,000 characters", "s$title " + std::string(200000, 't') + "\r\n",
         "symbol texts: 1 cut to the 255 bytes a text holds"},
        {"a region line of 1 MB without a line end",
         "r$" + std::string(std::size_t{1} << 20, 'n') + " 1 2 3 4",
         "names: 1 cut to the 31 bytes a name holds"},
        {"a line cut at an escape", "s$t\x1b[31mred\x07 x\r\n", "lines: 1 cut at a control byte"},
        {"40 x 30 pixels with 17 given", ".zvdb1\r\ni$img 40 30 \r\n" + std::string(17 * 8, 'c') + "\r\n",
         "images: 1 with fewer pixels than their size (the rest are 0)"},
    };
    const std::string path = PathOf("cut.zv");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Write(path, c.text);
        ui_.messages.clear();
        // Open succeeds and reports what it left out, and the save that follows is answered No.
        ASSERT_TRUE(doc_.OnOpenDocument(path));
        doc_.SetPathName(path);
        ui_.yesNoAnswers = {false};
        doc_.OnFileSave();

        // No keeps the file byte for byte.
        EXPECT_TRUE(Contents(path) == c.text);
        ASSERT_EQ(ui_.messages.size(), 2u);
        EXPECT_EQ(ui_.messages[0].text,
                  path + " holds lines that the editor cannot take as they stand. It was opened without:\n" +
                      c.lost + "\nA save over this file asks first.");
        // The question repeats what was left out, and only its start is checked.
        EXPECT_TRUE(ui_.messages[1].text.starts_with(path + " was opened without:\n" + c.lost + "\n"));
    }
}

TEST_F(Document, SavesUnderANameOf250Bytes) {
    AddRegion("p0name", 1, 2, 30, 12);
    // 247 characters plus .zv make a file name of 250 bytes.
    const std::string path = PathOf(std::string(247, 'n') + ".zv");
    // The save must succeed without a message and leave no other file in the folder, as the count
    // of one below checks.
    ASSERT_TRUE(doc_.OnSaveDocument(path));
    EXPECT_TRUE(ui_.messages.empty());
    Map().Clear(0);
    ASSERT_TRUE(doc_.OnOpenDocument(path));
    EXPECT_EQ(Map().regions.Count(), 1);
    // Nothing else was left in the folder.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()),
        1);
}

} // namespace
