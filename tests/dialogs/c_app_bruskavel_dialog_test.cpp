// The wizard's window, offscreen: its buttons in their tab order and groups, a click running the command of
// its button, and hiding instead of closing.
#include "dialogs/c_app_bruskavel_dialog.h"

#include "editing/c_app_bruskavel.h"
#include "engine/pelmariter.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"

#include <QGroupBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class WizardDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives the grabber an 800 x 1 frame of zero words before the dialog and its commands
        // exist; the ASSERT stops the test if the frame is refused.
        ASSERT_TRUE(engine->grabber.InjectFrame(800, 1, std::vector<std::uint32_t>(800, 0)));
        QPixmap icon(16, 16);
        icon.fill(Qt::magenta);
        // A magenta icon on the main frame lets the first test tell, from its centre pixel, that
        // the dialog took this icon.
        mainFrame.setWindowIcon(QIcon(icon));
        // Parented to the main frame; the QPointer becomes null if the dialog is ever destroyed,
        // which the hide tests rely on.
        dialog = new CAppBruskavelDialog(wizard, &mainFrame);
    }
    // Deletes the dialog before the main frame goes; if it is already gone, data() is null and the
    // delete does nothing.
    void TearDown() override { delete dialog.data(); }

    // Buttons are found by object name, which is the decimal command id. A missing one is reported
    // and null returned.
    QPushButton* Button(int id) {
        auto* button = dialog->findChild<QPushButton*>(QString::number(id));
        EXPECT_NE(button, nullptr) << id;
        return button;
    }

    // The engine holds a 9 MB table map: never on the stack.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    FakeUiServices ui;
    FakeEditorHost host;
    CAppBruskavel wizard{*engine, ui, host};
    QWidget mainFrame;
    QPointer<CAppBruskavelDialog> dialog;
};

TEST_F(WizardDialogTest, StartsHiddenWithItsCaptionTheMainFramesIconAndItsButtonsInTabOrder) {
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->parentWidget(), &mainFrame);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Bruskavel Wizard"));
    EXPECT_EQ(dialog->windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::magenta));

    const std::vector<std::string> expected = {
        "1075 &Create Anchors",
        "1073 Create Chair 0",
        "1074 Clone Chair 0",
        "1076 Collect Balance Text",
        "1079 Calculate Chip Hash Points",
        "1081 ReHash Chips",
        "1108 Set Chip Regions To Hash1 (H1)",
        "1078 Calculate Card Hash Points",
        "1082 ReHash Cards",
        "1109 Set Card Regions To Hash2 (H2)",
        "1118 Export All Masters",
        "1077 Collect Name Text",
        "1119 Shorter Card Images",
    };
    // Tab follows the focus chain; walk it once round from the first button.
    QWidget* const first = Button(CAppBruskavel::kCreateAnchors);
    ASSERT_NE(first, nullptr);
    std::vector<std::string> seen;
    QWidget* widget = first;
    // Walks the focus chain until it comes back to the first button. It also stops once one more
    // button than expected has been seen, so a chain that never closes still ends.
    do {
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            seen.push_back((button->objectName() + QLatin1Char(' ') + button->text()).toStdString());
            EXPECT_EQ(button->focusPolicy(), Qt::StrongFocus);
            EXPECT_FALSE(button->autoDefault());
        }
        widget = widget->nextInFocusChain();
    } while (widget != first && seen.size() <= expected.size());
    EXPECT_EQ(seen, expected);

    const struct {
        const char* title;
        std::vector<int> buttons;
    } groups[] = {
        {"Chips",
         {CAppBruskavel::kCalcChipHashPoints, CAppBruskavel::kReHashChips, CAppBruskavel::kSetChipRegionsH1}},
        {"Cards",
         {CAppBruskavel::kCalcCardHashPoints, CAppBruskavel::kReHashCards, CAppBruskavel::kSetCardRegionsH2}},
    };
    // Exactly two group boxes.
    ASSERT_EQ(dialog->findChildren<QGroupBox*>().size(), 2);
    for (const auto& group : groups) {
        SCOPED_TRACE(group.title);
        QGroupBox* box = nullptr;
        // The last box with a matching title wins.
        for (QGroupBox* candidate : dialog->findChildren<QGroupBox*>())
            if (candidate->title() == QLatin1String(group.title)) box = candidate;
        ASSERT_NE(box, nullptr);
        // Each box holds its three buttons and no others.
        EXPECT_EQ(box->findChildren<QPushButton*>().size(), 3);
        for (int id : group.buttons)
            EXPECT_EQ(Button(id)->parentWidget(), box) << id;
    }
}

TEST_F(WizardDialogTest, AClickRunsTheCommandOfItsButton) {
    const struct {
        int id;
        std::optional<std::string> answer;
        const char* added; // a region the command stores
        std::size_t messages;
        const char* told;
    } cases[] = {
        {CAppBruskavel::kCreateAnchors, std::nullopt, "p9anchor", 1, "tables regions+many"},
        {CAppBruskavel::kCreateChair0, std::nullopt, "p0bet", 1, "tables regions+many"},
        {CAppBruskavel::kCloneChair0, "2", "p2bet", 0, "tables regions+many"},
        {CAppBruskavel::kCollectBalanceText, std::nullopt, nullptr, 0, "tables fonts+many"},
        {CAppBruskavel::kCollectNameText, std::nullopt, nullptr, 0, "tables fonts+many"},
    };
    // Shown so that the last check can tell that no click closed the window.
    dialog->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        host.calls.clear();
        ui.messages.clear();
        ui.valuePrompts.clear();
        // Only the clone command gets an answer ("2", the chair it clones to); the prompt check
        // below expects a prompt exactly when an answer is queued.
        ui.valueAnswers = {c.answer};
        QTest::mouseClick(Button(c.id), Qt::LeftButton);
        // Each click reaches the host exactly once, with the notice given in the case.
        EXPECT_EQ(host.calls, std::vector<std::string>{c.told});
        EXPECT_EQ(ui.messages.size(), c.messages);
        EXPECT_EQ(ui.valuePrompts.size(), c.answer ? 1u : 0u);
        if (c.added != nullptr) {
            // A nonzero Find means the command stored the named region in the engine's table map.
            EXPECT_NE(engine->tableMap.regions.Find(c.added), 0);
        }
    }
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(WizardDialogTest, EscapeAndTheCloseBoxOnlyHide) {
    dialog->show();
    // Escape sent to a button reaches the dialog; the non-null QPointer below shows the widget
    // still exists, only hidden.
    QTest::keyClick(Button(CAppBruskavel::kCloneChair0), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_FALSE(dialog.isNull());

    dialog->show();
    // close() reports success yet leaves the dialog alive and hidden.
    EXPECT_TRUE(dialog->close());
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(host.calls.empty()); // neither ran a command
    EXPECT_TRUE(ui.valuePrompts.empty());
}

} // namespace
