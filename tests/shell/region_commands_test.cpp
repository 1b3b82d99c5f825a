// Tools > Regions and the renames through the running editor's command route: the items are live, a
// command changes the table and resets the editors, and renamed regions stay selected.
#include "shell/pelmarite_app.h"

#include "editing/c_data_rect.h"
#include "engine/pelmariter.h"
#include "shell/main_frame.h"
#include "shell/modeless_editors.h"
#include "shell/pelmarite_view.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/record_builders.h"

#include <QAction>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a fresh editor on fake UI and window services, started with no files and holding
// three regions: p0name and p1name share top 10, and c0pot0 lies apart at left 5, so a command's
// reach shows in which of them moved.
class RegionCommands : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<CPelmariteApp>(ui, windows);
        ASSERT_TRUE(app->InitInstance({}));
        regions().Add(MakeRegion("p0name", 10, 10, 30, 20));
        regions().Add(MakeRegion("p1name", 40, 10, 60, 20));
        regions().Add(MakeRegion("c0pot0", 5, 50, 25, 60));
    }
    // Reads the engine's live table map, so edits made here and results of commands are the same
    // records.
    RegionTable& regions() { return app->Engine().tableMap.regions; }
    // Looks the name up again on each call, so it reads the record as it stands after a command
    // replaced or re-sorted it.
    RegionRecord Region(const char* name) { return regions().Get(regions().Find(name)); }

    FakeUiServices ui;
    FakeWindowSystem windows;
    std::unique_ptr<CPelmariteApp> app;
};

} // namespace

TEST_F(RegionCommands, TheToolsItemsAreLiveAndMoveRegions) {
    CMainFrame* frame = app->MainFrame();
    // Enabled states are read only after this refresh, so each item is checked as the menu would
    // show it.
    frame->UpdateCommandStates();
    for (const CommandId id :
         {ID_REGIONS_CLEAR_FLAGS, ID_REGIONS_MOVE, ID_REGIONS_RESIZE, ID_REGIONS_SET_TRANSFORM,
          ID_REGIONS_LOCK_SIZES, ID_REGIONS_UNLOCK_SIZES, ID_REGIONS_CAUTION, ID_REGIONS_UNCAUTION,
          ID_REGIONS_SET_COLOR, ID_REGIONS_SET_RADIUS, ID_REGIONS_DUPLICATE, ID_REGIONS_RENAME,
          ID_IMAGES_RENAME})
        EXPECT_TRUE(frame->ActionFor(id)->isEnabled()) << id;

    // The region editor's window exists and holds a region: the move resets it to the empty slot.
    frame->SendCommand(ID_CREATE_DIALOGS);
    // Gives the region editor a name to hold, so the check after the move can see it reset to
    // empty.
    app->RegionEditor().SelectRegion("p0name");
    // The prompts take these answers in order: first the region name pattern, then the offsets.
    // With "name" and "3 -2", p0name's left goes 10 to 13, p1name's top goes 10 to 8, and c0pot0,
    // which the test expects the pattern to skip, keeps left 5.
    ui.valueAnswers = {std::string("name"), std::string("3 -2")};
    frame->SendCommand(ID_REGIONS_MOVE);
    EXPECT_EQ(Region("p0name").left, 13);
    EXPECT_EQ(Region("p1name").top, 8);
    EXPECT_EQ(Region("c0pot0").left, 5);
    EXPECT_STREQ(app->RegionEditor().Name(), "");
    // The move reports through exactly one message.
    ASSERT_EQ(ui.messages.size(), 1u);
}

TEST_F(RegionCommands, RenamedRegionsStaySelectedAndTheEditorListsTheNewNames) {
    CMainFrame* frame = app->MainFrame();
    frame->SendCommand(ID_CREATE_DIALOGS);
    // Only p0name is selected, yet both p-regions are renamed below, so the rename follows the
    // pattern rather than the selection.
    app->View()->Selection().Add("p0name");
    // The "?" keeps the character in that place: p0name becomes s0name and p1name becomes s1name.
    ui.valueAnswers = {std::string("p?name"), std::string("s?name")};
    frame->SendCommand(ID_REGIONS_RENAME);
    EXPECT_NE(regions().Find("s0name"), 0);
    EXPECT_NE(regions().Find("s1name"), 0);
    // The selection is held by name, so it must follow p0name to its new name and drop the old
    // one.
    EXPECT_TRUE(app->View()->Selection().Contains("s0name"));
    EXPECT_FALSE(app->View()->Selection().Contains("p0name"));
    // The editor's list is reread after the rename, so it holds the new names.
    const std::vector<std::string>& listed = app->RegionEditor().ListEntries();
    EXPECT_NE(std::find(listed.begin(), listed.end(), "s1name"), listed.end());
}
