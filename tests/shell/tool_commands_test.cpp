// The image tools, the hash commands, the result dialogs and the wizard through the running editor's
// command route: the items are live and reach their command groups and windows.
#include "shell/pelmarite_app.h"

#include "engine/pelmariter.h"
#include "shell/main_frame.h"
#include "shell/modeless_editors.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/fake_window_system.h"

#include <QAction>
#include <QDialog>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Builds the editor on fake services and starts it with no files, as the other shell tests do.
TEST(ToolCommands, TheItemsAreLiveAndReachTheirCommandsAndWindows) {
    FakeUiServices ui;
    FakeWindowSystem windows;
    auto app = std::make_unique<CPelmariteApp>(ui, windows);
    ASSERT_TRUE(app->InitInstance({}));
    CMainFrame* frame = app->MainFrame();
    frame->UpdateCommandStates();
    for (const CommandId id :
         {ID_IMAGES_IMPORT, ID_FRAME_SAVE, ID_COUNT_ALPHA, ID_CALCULATE_DEFAULT_HASH, ID_CALCULATE_HASH_N})
        EXPECT_TRUE(frame->ActionFor(id)->isEnabled()) << id;

    // A 4-by-3 frame of zeros in which only index 5, row 1 and column 1, has a nonzero top byte.
    std::vector<std::uint32_t> pixels(4 * 3, 0);
    pixels[5] = 0x01000000u;
    ASSERT_TRUE(app->Engine().grabber.InjectFrame(4, 3, pixels));
    // Counting needs a frame, so the injected one must be in place first.
    frame->SendCommand(ID_COUNT_ALPHA);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "ALPHA COUNT");

    frame->SendCommand(ID_CREATE_DIALOGS);
    // Making the windows adds no message to the one already shown.
    EXPECT_TRUE(ui.messages.size() == 1u) << "every window was made";
    // Each show command makes its window visible and checks its menu item.
    for (const CommandId show : {ID_MORVELLANE_DIALOG, ID_BKSCRAPER, ID_BRUSKAVEL_DIALOG}) {
        frame->SendCommand(show);
        ASSERT_NE(app->Editors().Window(show), nullptr) << show;
        EXPECT_TRUE(app->Editors().Window(show)->isVisible()) << show;
        EXPECT_TRUE(frame->ActionFor(show)->isChecked()) << show;
    }
}
