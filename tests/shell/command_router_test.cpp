/*
 * These tests check the command router and the view's update rules. Execute runs the handler of
 * the first target on the route (view, document, frame, application) that has one for the id, and
 * returns whether any ran. Query builds a command's enabled and checked state from update rules
 * and handlers. ApplyViewUpdateRule maps a view's state to either an enable or a check for a
 * command id.
 */
#include "shell/command_router.h"
#include "shell/update_rules.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The view's refresh handler runs but the document's does not, and export stops at the document.
// The frame's empty map is passed over. Undo has no handler, so Execute returns false and appends
// nothing.
TEST(CommandRouter, FirstTargetOnTheRouteHandles) {
    CommandRouter router;
    CommandMap view, document, frame, application;
    std::string ran;
    view.On(ID_REFRESH, [&] { ran += "view "; });
    document.On(ID_REFRESH, [&] { ran += "document "; });
    document.On(ID_FILE_EXPORT, [&] { ran += "export "; });
    application.On(ID_FILE_EXPORT, [&] { ran += "application "; });
    application.On(ID_APP_ABOUT, [&] { ran += "about "; });
    router.SetTarget(CommandRouter::kView, &view);
    router.SetTarget(CommandRouter::kDocument, &document);
    router.SetTarget(CommandRouter::kFrame, &frame);
    router.SetTarget(CommandRouter::kApplication, &application);

    EXPECT_TRUE(router.Execute(ID_REFRESH));
    EXPECT_TRUE(router.Execute(ID_FILE_EXPORT));
    EXPECT_TRUE(router.Execute(ID_APP_ABOUT));
    EXPECT_FALSE(router.Execute(ID_EDIT_UNDO));
    EXPECT_EQ(ran, "view export about ");
}

// A handler alone makes a command enabled and unchecked. ID_START has only rules: the view's check
// stays set although the application's later rule clears it, and with no handler the command is
// disabled. A rule that disables beats a handler.
TEST(CommandRouter, StatesFollowRulesElseHandlers) {
    CommandRouter router;
    CommandMap view, application;
    view.On(ID_REFRESH, [] {});
    view.OnUpdate(ID_START, [](CommandUiState& ui) { ui.SetCheck(true); });  // check only
    view.OnUpdate(ID_ZOOM_IN, [](CommandUiState& ui) { ui.Enable(false); }); // rule without handler
    view.On(ID_ZOOM_IN, [] {});
    application.OnUpdate(ID_START, [](CommandUiState& ui) { ui.SetCheck(false); }); // later on the route
    router.SetTarget(CommandRouter::kView, &view);
    router.SetTarget(CommandRouter::kApplication, &application);

    const CommandState refresh = router.Query(ID_REFRESH);
    EXPECT_TRUE(refresh.enabled);
    EXPECT_FALSE(refresh.checked);
    const CommandState start = router.Query(ID_START); // no handler anywhere: disabled, still checked
    EXPECT_FALSE(start.enabled);
    EXPECT_TRUE(start.checked);
    EXPECT_FALSE(router.Query(ID_ZOOM_IN).enabled);
    EXPECT_FALSE(router.Query(ID_EDIT_PASTE).enabled);
}

// Each id with a view rule sets exactly one of enabled or checked and returns true. The cases show
// zoom in is enabled below 16 and zoom out above 2. Scraping needs a view that is attached to a
// handle that is still a window. Start and stop are checked by attachment, and show regions by
// showRegions.
TEST(ViewUpdateRules, ZoomLimitsAndChecks) {
    struct Case {
        CommandId id;
        ViewUiState view;
        bool enabled; // as the rule sets it, when it sets it
        bool checked;
    };
    ViewUiState attached;
    attached.attached = true;
    attached.targetIsWindow = true;
    // The view stays attached but its handle no longer names a window, so scraping must be
    // disabled.
    ViewUiState gone = attached; // the handle is kept after its window has gone
    gone.targetIsWindow = false;
    ViewUiState zoom16, zoom15, zoom2, zoom3, regionsOff;
    zoom16.zoom = 16;
    zoom15.zoom = 15;
    zoom2.zoom = 2;
    zoom3.zoom = 3;
    regionsOff.showRegions = false;

    const Case enables[] = {
        {ID_ZOOM_IN, zoom16, false, false},
        {ID_ZOOM_IN, zoom15, true, false},
        {ID_ZOOM_OUT, zoom2, false, false},
        {ID_ZOOM_OUT, zoom3, true, false},
        {ID_SCRAPE_WINDOW, attached, true, false},
        {ID_SCRAPE_WINDOW, gone, false, false},
        {ID_SCRAPE_WINDOW, ViewUiState{}, false, false},
    };
    for (const Case& c : enables) {
        CommandUiState ui;
        ASSERT_TRUE(ApplyViewUpdateRule(c.id, c.view, ui)) << c.id;
        ASSERT_TRUE(ui.enabled.has_value());
        EXPECT_EQ(*ui.enabled, c.enabled) << c.id << " zoom " << c.view.zoom;
        EXPECT_FALSE(ui.checked.has_value());
    }
    const Case checks[] = {
        {ID_START, attached, true, true},
        {ID_STOP, attached, true, false},
        {ID_START, ViewUiState{}, true, false},
        {ID_STOP, ViewUiState{}, true, true},
        {ID_SHOW_REGIONS, ViewUiState{}, true, true},
        {ID_SHOW_REGIONS, regionsOff, true, false},
    };
    for (const Case& c : checks) {
        CommandUiState ui;
        ASSERT_TRUE(ApplyViewUpdateRule(c.id, c.view, ui)) << c.id;
        EXPECT_FALSE(ui.enabled.has_value());
        ASSERT_TRUE(ui.checked.has_value());
        EXPECT_EQ(*ui.checked, c.checked) << c.id;
    }
    // The editors' show commands take their check marks from the registry of modeless editors.
    CommandUiState none;
    // With no view rule, these ids return false and leave the state unset.
    for (const CommandId id : {ID_REFRESH, ID_REGION_EDITOR})
        EXPECT_FALSE(ApplyViewUpdateRule(id, attached, none)) << id;
}

} // namespace
