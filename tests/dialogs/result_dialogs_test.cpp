// The raw-results and table-state windows, offscreen: their controls, the field that ReCalc fills, the
// notice after a failed capture, hiding instead of closing, and the field filling the window.
#include "dialogs/c_bk_scraper_dialog.h"
#include "dialogs/c_scraper_dialog.h"

#include "editing/c_bk_scraper.h"
#include "editing/c_scraper.h"
#include "engine/pelmariter.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/record_builders.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every injected pixel and every region uses this colour, so the regions added in SetUp match the
// frame.
constexpr std::uint32_t kBackground = 0x00101010u;

// One instantiation of the suite: name picks the window and logic pair, and caption is the title
// that pair's window must show.
struct Kind {
    const char* name;
    const char* caption;
};

// gtest calls this to print a parameter, so failure messages show the kind's name instead of raw
// bytes.
void PrintTo(const Kind& kind, std::ostream* out) {
    *out << kind.name;
}

// Runs every test against both result windows, each built over the same fake engine, editor host
// and UI services.
class ResultWindowTest : public ::testing::TestWithParam<Kind> {
protected:
    FakeWindowSystem windows;
    // The engine holds a 9 MB table map: never on the stack.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>(windows);
    FakeUiServices ui;
    FakeEditorHost host;
    // Both logic objects exist in every run. Only the one chosen by IsRaw gets a window.
    CScraper raw{*engine, ui, host};
    CBKScraper state{*engine, ui, host};
    QWidget mainFrame;
    // A QPointer becomes null when its window is destroyed, which lets TearDown and the tests tell
    // whether the window still exists.
    QPointer<ResultDialog> dialog;

    void SetUp() override {
        // A 4 x 1 frame, four pixels wide, all in the background colour. ASSERT stops the test if
        // the grabber rejects it.
        ASSERT_TRUE(engine->grabber.InjectFrame(4, 1, std::vector<std::uint32_t>(4, kBackground)));
        // Add returns 0 on failure. Both regions cover pixel (0,0) with the background colour, so
        // both match the frame. The second region's name has a byte above 127, which the raw view
        // shows as UTF-8 (see the expected text in the ReCalc test).
        ASSERT_NE(engine->tableMap.regions.Add(MakeRegion("p1dealer", 0, 0, 1, 1, "C", kBackground)), 0);
        ASSERT_NE(engine->tableMap.regions.Add(MakeRegion("caf\xE9", 0, 0, 1, 1, "C", kBackground)), 0);
        // A solid magenta icon on the main frame. The first test samples the centre pixel of the
        // dialog's icon to prove the dialog took its parent's icon.
        QPixmap icon(16, 16);
        icon.fill(Qt::magenta);
        mainFrame.setWindowIcon(QIcon(icon));
        // The window is a child of mainFrame, so it stays parented while its logic object outlives
        // it.
        if (IsRaw())
            dialog = new CScraperDialog(raw, &mainFrame);
        else
            dialog = new CBKScraperDialog(state, &mainFrame);
    }
    // Deletes the window before mainFrame is destroyed. If a test has already deleted it, the
    // QPointer is null and this delete does nothing.
    void TearDown() override { delete dialog.data(); }

    bool IsRaw() const { return std::string(GetParam().name) == "RawResults"; }
    // The cast gives both arms of the conditional the common base type, so the same code drives
    // either window's logic.
    ResultDialogLogic& Logic() { return IsRaw() ? static_cast<ResultDialogLogic&>(raw) : state; }

    // Controls are found by an objectName equal to their decimal id. EXPECT rather than ASSERT, so
    // a missing control is reported and the caller gets null.
    QPushButton* Button(int id) {
        auto* button = dialog->findChild<QPushButton*>(QString::number(id));
        EXPECT_NE(button, nullptr) << id;
        return button;
    }
    QPlainTextEdit* Field() {
        auto* field = dialog->findChild<QPlainTextEdit*>(QString::number(Logic().ControlIds().result));
        EXPECT_NE(field, nullptr);
        return field;
    }
    QLabel* Notice() {
        auto* notice = dialog->findChild<QLabel*>(QString::number(Logic().ControlIds().notice));
        EXPECT_NE(notice, nullptr);
        return notice;
    }
    // What the raw results sort before they scrape, which the editors follow; the table state changes none.
    std::vector<std::string> ReCalcChanges() const {
        // The host records one change per notification. ReCalc on the raw results reports a single
        // combined reorder.
        return IsRaw() ? std::vector<std::string>{"regions+fonts+order"} : std::vector<std::string>{};
    }
};

TEST_P(ResultWindowTest, StartsHiddenWithItsCaptionTheMainFramesIconAndItsControls) {
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->parentWidget(), &mainFrame);
    EXPECT_EQ(dialog->windowTitle().toStdString(), GetParam().caption);
    EXPECT_EQ(dialog->windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::magenta));

    // The dialog's controls are looked up through the ids its logic hands out, not through ids
    // written into the test.
    const ResultDialogLogic::Controls& ids = Logic().ControlIds();
    QPushButton* reScrape = Button(ids.reScrape);
    QPushButton* reCalc = Button(ids.reCalc);
    EXPECT_EQ(reScrape->text(), QStringLiteral("&ReScrape"));
    EXPECT_EQ(reCalc->text(), QStringLiteral("&ReCalc"));
    // Neither button may be a default button, so Enter in the window does not start a scrape or a
    // recalculation.
    for (QPushButton* button : {reScrape, reCalc}) {
        EXPECT_FALSE(button->autoDefault());
        EXPECT_FALSE(button->isDefault());
    }

    QPlainTextEdit* field = Field();
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The columns line up: the font the field draws with gives a narrow and a wide letter the same advance.
    const QFontMetricsF drawn(field->font());
    EXPECT_EQ(drawn.horizontalAdvance(QLatin1Char('i')), drawn.horizontalAdvance(QLatin1Char('W')))
        << field->font().family().toStdString();
    EXPECT_TRUE(field->toPlainText().isEmpty());

    // Positions are compared only after show, once the layout has placed the widgets: ReScrape
    // sits left of ReCalc, and both sit above the field.
    dialog->show();
    EXPECT_LT(reScrape->x(), reCalc->x());
    EXPECT_LT(reCalc->geometry().bottom(), field->y());
}

TEST_P(ResultWindowTest, ReCalcFillsTheReadOnlyFieldWithLines) {
    dialog->show();
    QTest::mouseClick(Button(Logic().ControlIds().reCalc), Qt::LeftButton);
    EXPECT_EQ(host.Changes(), ReCalcChanges());
    EXPECT_FALSE(Notice()->isVisible());
    const std::string shown = Field()->toPlainText().toStdString();
    EXPECT_FALSE(shown.empty());
    // The text has no carriage returns. The block count then shows that each '\n' starts a new
    // line, so the two-line raw text with its trailing newline gives 3 blocks.
    EXPECT_EQ(shown.find('\r'), std::string::npos);
    EXPECT_EQ(Field()->document()->blockCount(),
              static_cast<int>(std::count(shown.begin(), shown.end(), '\n')) + 1);
    if (IsRaw()) {
        // Names are padded to a 16-character column, counted in characters rather than bytes:
        // 'p1dealer' (8) gets 8 spaces, and the 4-character second name gets 12 spaces.
        EXPECT_EQ(shown, "p1dealer        1\ncaf\xC3\xA9            1\n");
    } else {
        EXPECT_EQ(shown.substr(0, 12), "----------  ");
    }

    // Typing into the read-only field must leave its text exactly as ReCalc set it.
    QTest::keyClicks(Field(), QStringLiteral("typed"));
    EXPECT_EQ(Field()->toPlainText().toStdString(), shown);
}

TEST_P(ResultWindowTest, ReScrapeRefreshesTheViewOnce) {
    dialog->show();
    QTest::mouseClick(Button(Logic().ControlIds().reScrape), Qt::LeftButton);
    std::vector<std::string> changes = ReCalcChanges();
    // ReScrape runs ReCalc's notifications and then one "frame" change, each exactly once.
    changes.push_back("frame");
    EXPECT_EQ(host.Changes(), changes);
    EXPECT_FALSE(Field()->toPlainText().isEmpty());
}

// The attached window has gone: ReScrape keeps the frame it had, and says so above the results and in the
// status bar; a capture that works again clears both.
TEST_P(ResultWindowTest, ReScrapeOfAVanishedWindowKeepsTheFrameAndSaysSo) {
    // The window is placed at (10,10) with the same 4 x 1 size as the injected frame, and its
    // screen area is painted the background colour.
    const platform::WindowId window = windows.AddWindow("Table", 10, 10, 4, 1);
    windows.FillScreen(10, 10, 4, 1, kBackground);
    ASSERT_EQ(engine->grabber.Attach(window), window);
    dialog->show();
    QTest::mouseClick(Button(Logic().ControlIds().reScrape), Qt::LeftButton);
    EXPECT_FALSE(Notice()->isVisible());
    EXPECT_EQ(host.captureFailure, "");
    const QString live = Field()->toPlainText();

    windows.DestroyWindow(window);
    // The area turns white, so a kept frame (still the background colour) can be told apart from a
    // fresh capture (white).
    windows.FillScreen(10, 10, 4, 1, 0x00FFFFFFu);
    QTest::mouseClick(Button(Logic().ControlIds().reScrape), Qt::LeftButton);
    const std::string failed = "Capture failed: the window is gone. The last frame is shown.";
    // The mask drops the top byte, so only the colour bits are compared.
    EXPECT_EQ(engine->grabber.Width(), 4);
    EXPECT_EQ(engine->grabber.PixelAt(0, 0) & 0xFFFFFFu, kBackground);
    EXPECT_EQ(Field()->toPlainText(), live);
    EXPECT_TRUE(Notice()->isVisible());
    EXPECT_EQ(Notice()->text().toStdString(), failed);
    EXPECT_EQ(host.captureFailure, failed);
    EXPECT_LT(Notice()->geometry().bottom(), Field()->y());

    // The window comes back under the same id, so the grabber's existing attachment works again
    // without a new Attach.
    windows.AddWindowWithId(window, "Table", 10, 10, 4, 1);
    QTest::mouseClick(Button(Logic().ControlIds().reScrape), Qt::LeftButton);
    EXPECT_FALSE(Notice()->isVisible());
    EXPECT_EQ(host.captureFailure, "");
    EXPECT_EQ(engine->grabber.PixelAt(0, 0) & 0xFFFFFFu, 0x00FFFFFFu);
}

// Hiding must not destroy the window: the QPointer stays non-null after both Escape and close().
TEST_P(ResultWindowTest, EscapeAndTheCloseBoxOnlyHide) {
    dialog->show();
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_FALSE(dialog.isNull());

    dialog->show();
    // close() returns true because the close was accepted, yet the window is only hidden.
    EXPECT_TRUE(dialog->close());
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_FALSE(dialog.isNull());

    // Hidden, the window still shows what the next ReCalc computes.
    Logic().OnReCalc();
    EXPECT_FALSE(Field()->toPlainText().isEmpty());
}

TEST_P(ResultWindowTest, TheFieldFillsTheWindowWithEqualMargins) {
    dialog->show();
    for (const QSize size : {QSize(500, 400), QSize(900, 700)}) {
        dialog->resize(size);
        // Applies the layout now instead of on a later event, so the geometry read next reflects
        // the new size.
        dialog->layout()->activate();
        const QRect field = Field()->geometry();
        const int left = field.left();
        // right() is x + width - 1, so width - 1 - right() is the right margin. For example, at
        // width 500 with a left margin of 11, the field must end at x = 488.
        EXPECT_EQ(dialog->width() - 1 - field.right(), left) << size.width();
        EXPECT_EQ(dialog->height() - 1 - field.bottom(), left) << size.height();
    }
}

TEST_P(ResultWindowTest, ALaterReCalcReachesNoDestroyedWindow) {
    // Deletes the window while its logic object lives on. The ReCalc that follows must compute its
    // text without touching the freed window.
    delete dialog.data();
    Logic().OnReCalc(); // the address sanitizer sees a write to the window that is gone
    EXPECT_FALSE(Logic().Text().empty());
}

INSTANTIATE_TEST_SUITE_P(ResultDialogs, ResultWindowTest,
                         ::testing::Values(Kind{"RawResults", "Morvellane"},
                                           Kind{"TableState", "Bruskavel Scraper"}),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             // The test names end in RawResults or TableState instead of a numeric
                             // index.
                             return std::string(info.param.name);
                         });

} // namespace
