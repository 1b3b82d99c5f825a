// The editor asks before it throws changed work away: New, Open, a recent file and closing the main window.
#include "editing/c_app_bruskavel.h"
#include "editing/c_data_rect.h"
#include "editing/c_data_size.h"
#include "editing/c_data_string.h"
#include "shell/main_frame.h"
#include "tests/shell/application_fixture.h"
#include "tests/support/image_builders.h"

#include <QWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A nonzero flag value saved with each region, so clearing all flags is a real change.
constexpr std::uint32_t kFlagged = 1;

class UnsavedChanges : public ApplicationTest {
protected:
    // The table file holds p0name and the other file holds c0pot0, so a region lookup shows which
    // map is loaded. saved_ keeps the table file's bytes for later comparison and restore.
    void SetUp() override {
        ApplicationTest::SetUp();
        table_ = SavedTable("table.zv", "p0name", kFlagged);
        other_ = SavedTable("other.zv", "c0pot0", kFlagged);
        app_ = MakeApp();
        ASSERT_TRUE(app_->InitInstance({other_}));
        // The recent list: the table first, the other file second.
        ASSERT_TRUE(app_->OpenDocumentFile(table_));
        saved_ = Contents(table_);
    }
    void TearDown() override {
        // The app goes before the base teardown runs.
        app_.reset();
        ApplicationTest::TearDown();
    }

    // A change as the person makes it a table map: Tools > Regions > Set All Flags to Zero.
    void ClearFlags() {
        app_->MainFrame()->SendCommand(ID_REGIONS_CLEAR_FLAGS);
        // Cleared so that later checks see only the save prompt.
        ui_.messages.clear();
    }
    std::uint32_t FlagsOf(const char* name) {
        const int slot = Map().regions.Find(name);
        // A missing region reads as all ones rather than 0, so it cannot pass as a region whose
        // flags were cleared.
        return slot == 0 ? 0xFFFFFFFFu : Map().regions.Get(slot).flags;
    }
    // The title gets a "*" after the file name while the map is marked changed.
    std::string Title() const { return app_->MainFrame()->windowHandle()->title().toStdString(); }

    std::unique_ptr<CPelmariteApp> app_;
    std::string table_;
    std::string other_;
    std::string saved_;
};

// One way to leave the table map, and how to see that it was left.
struct Step {
    const char* name;
    // The other path lets Open answer its file prompt with it.
    std::function<void(CPelmariteApp&, FakeUiServices&, const std::string& other)> run;
};

const Step kSteps[] = {
    {"New", [](CPelmariteApp& app, FakeUiServices&,
               const std::string&) { app.MainFrame()->SendCommand(ID_FILE_NEW); }},
    {"Open",
     [](CPelmariteApp& app, FakeUiServices& ui, const std::string& other) {
         ui.fileAnswers = {other};
         app.MainFrame()->SendCommand(ID_FILE_OPEN);
     }},
    {"recent file",
     [](CPelmariteApp& app, FakeUiServices&, const std::string&) {
         // The second recent entry, which the setup made the other file.
         app.MainFrame()->SendCommand(static_cast<CommandId>(ID_FILE_MRU_FILE1 + 1));
     }},
    {"close", [](CPelmariteApp& app, FakeUiServices&, const std::string&) { app.MainFrame()->close(); }},
};

// No prompt appears for any of the four steps when nothing changed, and each step leaves the map
// or hides the window.
TEST_F(UnsavedChanges, AnUnchangedTableMapIsLeftWithoutAQuestion) {
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        // Reopened on each round because the step before replaced the map or closed the window.
        ASSERT_TRUE(app_->OpenDocumentFile(table_));
        // Shown so that the close step can be checked through visibility.
        app_->MainFrame()->show();
        EXPECT_EQ(Title(), "table.zv - Pelmarite");
        step.run(*app_, ui_, other_);
        EXPECT_TRUE(ui_.messages.empty());
        EXPECT_EQ(ui_.unanswered, 0);
        if (std::string(step.name) == "close")
            EXPECT_FALSE(app_->MainFrame()->isVisible());
        else
            EXPECT_EQ(Map().regions.Find("p0name"), 0); // the table map was replaced
    }
}

// Every step is tried with every answer, 4 by 3, which makes 12 rounds from the same saved file.
TEST_F(UnsavedChanges, AChangedTableMapAsksAndEachAnswerDoesWhatItSays) {
    const SaveChangesAnswer answers[] = {SaveChangesAnswer::kSave, SaveChangesAnswer::kDiscard,
                                         SaveChangesAnswer::kCancel};
    for (const Step& step : kSteps) {
        for (const SaveChangesAnswer answer : answers) {
            SCOPED_TRACE(std::string(step.name) + " answered " + std::to_string(static_cast<int>(answer)));
            // Restores the file, because a Save answer in the round before wrote the cleared flags
            // into it.
            Write(table_, saved_);
            ASSERT_TRUE(app_->OpenDocumentFile(table_));
            app_->MainFrame()->show();
            ClearFlags();
            ASSERT_EQ(FlagsOf("p0name"), 0u);
            EXPECT_EQ(Title(), "table.zv* - Pelmarite");

            ui_.saveChangesAnswers = {answer};
            step.run(*app_, ui_, other_);
            // The step asks exactly once, naming the file.
            ASSERT_EQ(ui_.MessageTexts(), std::vector<std::string>{"Save changes to table.zv?"});
            ui_.messages.clear();

            // Both Save and Discard let the step go on; only Cancel stops it.
            const bool stepped = answer != SaveChangesAnswer::kCancel;
            const bool close = std::string(step.name) == "close";
            // Save wrote the changed table map; the others left the file as it was.
            EXPECT_EQ(Contents(table_) == saved_, answer != SaveChangesAnswer::kSave);
            if (close) {
                // Closing hides the window unless the answer was Cancel.
                EXPECT_EQ(app_->MainFrame()->isVisible(), !stepped);
            } else {
                // Cancel leaves everything as it was: the changed map, still marked.
                EXPECT_EQ(Map().regions.Find("p0name") == 0, stepped);
                if (!stepped) {
                    EXPECT_EQ(FlagsOf("p0name"), 0u);
                    EXPECT_EQ(Title(), "table.zv* - Pelmarite");
                }
            }
            EXPECT_EQ(ui_.unanswered, 0);
        }
    }
}

TEST_F(UnsavedChanges, ASaveThatFailsOrIsCancelledCancelsTheStep) {
    // A new table map has no file: Save asks for one, and a cancelled prompt keeps the map.
    app_->MainFrame()->SendCommand(ID_FILE_NEW);
    // Adding the region directly marks nothing; the note below is what marks the map changed.
    Map().regions.Add(MakeRegion("p0name", 1, 1, 10, 10));
    app_->NoteTableChanges(kRegionsChanged);
    ui_.saveChangesAnswers = {SaveChangesAnswer::kSave};
    // No file is chosen for the untitled map, so the save fails to happen and New stops with the
    // map kept.
    ui_.fileAnswers = {std::nullopt};
    app_->MainFrame()->SendCommand(ID_FILE_NEW);
    // The untitled map is named NewScrape in the prompt.
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{"Save changes to NewScrape?"});
    EXPECT_NE(Map().regions.Find("p0name"), 0);

    // A save into a folder that is gone fails with its message, and the step stops there.
    ui_.messages.clear();
    ui_.saveChangesAnswers = {SaveChangesAnswer::kSave};
    // Open asks for its file before it asks about changes. The save-as prompt then gets a path in
    // a folder that does not exist.
    ui_.fileAnswers = {other_, PathOf("gone/table.zv")}; // the Open's own prompt comes first
    app_->MainFrame()->SendCommand(ID_FILE_OPEN);
    // Two messages: the save question and the failure. The rfind at 0 checks that the failure text
    // begins with "Cannot save" and the path.
    ASSERT_EQ(ui_.messages.size(), 2u);
    EXPECT_EQ(ui_.messages[1].text.rfind("Cannot save " + PathOf("gone/table.zv"), 0), 0u);
    EXPECT_NE(Map().regions.Find("p0name"), 0);
    // c0pot0 was never loaded, so the Open stopped after the failed save.
    EXPECT_EQ(Map().regions.Find("c0pot0"), 0);
}

TEST_F(UnsavedChanges, SortsAndCapturesAreNoChange) {
    ASSERT_TRUE(app_->OpenDocumentFile(table_));
    // With kOnlyOrderChanged the region and font flags count as a reorder and leave the map
    // unmarked; the same regions flag alone marks it, as the test above relies on.
    app_->NoteTableChanges(kRegionsChanged | kFontsChanged | kOnlyOrderChanged);
    // Frame and edited-region notes are captures and mark nothing.
    app_->NoteTableChanges(kFrameChanged | kEditedRegionChanged);
    EXPECT_FALSE(app_->Document().IsModified());
    Map().symbols.Add(MakeSymbol("h1type", "sum32"));
    app_->NoteTableChanges(kSymbolsChanged);
    EXPECT_TRUE(app_->Document().IsModified());
    // A save marks the table map as saved again; an export does not.
    app_->MainFrame()->SendCommand(ID_FILE_SAVE);
    EXPECT_FALSE(app_->Document().IsModified());
}

// A command marks the table map changed only when it left a table other than it was: one that stores what a
// table holds already leaves a map that a save would write as it was, and closing asks nothing.
TEST_F(UnsavedChanges, OnlyACommandThatChangedATableMarksTheMap) {
    // before adds to the saved map, answers feed the value prompts in order, and marks says
    // whether run should leave the map changed.
    struct Case {
        const char* what;
        std::function<void(TableMap&)> before; // what the saved table map holds besides p0name
        std::vector<std::optional<std::string>> answers;
        std::function<void(CPelmariteApp&)> run;
        bool marks;
    };
    const auto none = [](TableMap&) {};
    // Two card regions carrying the given transform. The H2 wizard changes nothing over H2 regions
    // but marks the map over image ("I") regions.
    const auto cards = [](const char* transform) {
        return [transform](TableMap& map) {
            map.regions.Add(MakeRegion("p0cardface0", 1, 20, 17, 52, transform));
            map.regions.Add(MakeRegion("p0cardface1", 17, 20, 33, 52, transform));
        };
    };
    const auto symbol = [](TableMap& map) { map.symbols.Add(MakeSymbol("h1type", "sum32")); };
    const auto size = [](TableMap& map) { map.sizes.Add(MakeSize("clientsize", 40, 12)); };
    const Case cases[] = {
        {"Set Card Regions To Hash2 over H2 regions",
         cards("H2"),
         {},
         [](CPelmariteApp& app) { app.Wizard().OnSetCardRegionsH2(); },
         false},
        {"Set Card Regions To Hash2 over image regions",
         cards("I"),
         {},
         [](CPelmariteApp& app) { app.Wizard().OnSetCardRegionsH2(); },
         true},
        {"Set Chip Regions To Hash1 without chip regions",
         none,
         {},
         [](CPelmariteApp& app) { app.Wizard().OnSetChipRegionsH1(); },
         false},
        {"Set Chip Regions To Hash1 over a chip region",
         [](TableMap& map) { map.regions.Add(MakeRegion("p0chip0", 1, 1, 5, 5, "I")); },
         {},
         [](CPelmariteApp& app) { app.Wizard().OnSetChipRegionsH1(); },
         true},
        {"Create Anchors again",
         [](TableMap& map) {
             // Ten anchors, p0anchor to p9anchor. The test expects Create Anchors to store records
             // equal to these, so nothing changes.
             for (const char digit : std::string("0123456789"))
                 map.regions.Add(
                     MakeRegion((std::string("p") + digit + "anchor").c_str(), 0, 0, 50, 10, "T"));
         },
         {},
         [](CPelmariteApp& app) { app.Wizard().OnCreateAnchors(); },
         false},
        {"symbol editor Load then Save",
         symbol,
         {},
         [](CPelmariteApp& app) {
             // Load fills the editor from the table and Save writes the same values back, which
             // must not mark the map.
             app.SymbolEditor().EditValues().name = "h1type";
             app.SymbolEditor().OnLoad();
             app.SymbolEditor().OnSave();
         },
         false},
        {"symbol editor Save of another text",
         symbol,
         {},
         [](CPelmariteApp& app) {
             // avg32 differs from the stored sum32, so the save is a change.
             app.SymbolEditor().EditValues() = {"h1type", "avg32"};
             app.SymbolEditor().OnSave();
         },
         true},
        {"size editor Load then Save",
         size,
         {},
         [](CPelmariteApp& app) {
             app.SizeEditor().EditValues().name = "clientsize";
             app.SizeEditor().OnLoad();
             app.SizeEditor().OnSave();
         },
         false},
        {"size editor Sort", size, {}, [](CPelmariteApp& app) { app.SizeEditor().OnSort(); }, false},
        {"region editor Load then Save",
         none,
         {},
         [](CPelmariteApp& app) {
             app.RegionEditor().EditValues().name = "p0name";
             app.RegionEditor().OnLoad();
             app.RegionEditor().OnSave();
         },
         false},
        {"region editor Save of a moved region",
         none,
         {},
         [](CPelmariteApp& app) {
             app.RegionEditor().EditValues().name = "p0name";
             app.RegionEditor().OnLoad();
             // The test expects this left to differ from the saved p0name's, so the save must mark
             // the map.
             app.RegionEditor().EditValues().left = 2;
             app.RegionEditor().OnSave();
         },
         true},
        {"Calculate Default Hash of an image the hash table lacks",
         [](TableMap& map) { map.images.Add(*MakeImage("a", 2, 2, [](int, int) { return 1u; })); },
         {},
         [](CPelmariteApp& app) { app.MainFrame()->SendCommand(ID_CALCULATE_DEFAULT_HASH); },
         true},
        {"Regions Set Color to the colour they have",
         none,
         {"p0", "ff8800"},
         [](CPelmariteApp& app) { app.MainFrame()->SendCommand(ID_REGIONS_SET_COLOR); },
         false},
        {"Regions Set Color to another colour",
         none,
         {"p0", "ff"},
         [](CPelmariteApp& app) { app.MainFrame()->SendCommand(ID_REGIONS_SET_COLOR); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(app_->OpenDocumentFile(table_));
        c.before(Map());
        // Notes every table as changed and saves, so the additions from before reach the file and
        // the case starts unmarked.
        app_->NoteTableChanges(kAnyTableChanged);
        app_->MainFrame()->SendCommand(ID_FILE_SAVE);
        ASSERT_FALSE(app_->Document().IsModified());

        // For the colour cases the answers are a name pattern and a colour. With "p0" and "ff8800"
        // the test expects the colour already stored, so nothing is marked; "ff" is a different
        // colour and marks the map.
        ui_.valueAnswers.assign(c.answers.begin(), c.answers.end());
        c.run(*app_);
        // Every queued answer must be used.
        EXPECT_TRUE(ui_.valueAnswers.empty()) << "an answer was left over";
        EXPECT_EQ(app_->Document().IsModified(), c.marks);
        ui_.messages.clear();

        // Puts back the original file so the next case opens it without this case's additions.
        Write(table_, saved_);
    }
}

} // namespace
