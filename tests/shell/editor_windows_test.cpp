// The nine modeless windows of the running editor, offscreen: an empty clipboard pasted into any of their
// text fields changes nothing, each is wide enough for the fullest title it shows, and each comes back
// where and as large as the user left it.
#include "dialogs/getvaldlg.h"
#include "editing/c_data_string.h"
#include "engine/pelmariter.h"
#include "shell/main_frame.h"
#include "shell/modeless_editors.h"
#include "shell/pelmarite_app.h"
#include "shell/pelmarite_doc.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/image_builders.h"
#include "tests/support/qt_printing.h"
#include "tests/support/record_builders.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class EditorWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance({}));
        frame = app.MainFrame();
        frame->SendCommand(ID_CREATE_DIALOGS);
        shows = app.Editors().ShowCommands();
        ASSERT_EQ(shows.size(), 9u);
        for (const CommandId show : shows)
            ASSERT_NE(Window(show), nullptr) << show;
    }

    QDialog* Window(CommandId show) { return app.Editors().Window(show); }
    // Shows the window by its command, as the menu or the toolbar does.
    QDialog* Show(CommandId show) {
        frame->SendCommand(show);
        return Window(show);
    }

    FakeUiServices ui;
    FakeWindowSystem windows;
    CPelmariteApp app{ui, windows};
    CMainFrame* frame = nullptr;
    std::vector<CommandId> shows; // every editor's
};

// Ctrl+V and Shift+Insert into the field with an empty clipboard; what the field shows stays, a selection
// in it too.
void ExpectEmptyPasteChangesNothing(QWidget* field, const std::string& where) {
    auto shownText = [field] {
        if (auto* line = qobject_cast<QLineEdit*>(field)) return line->text();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) return plain->toPlainText();
        return qobject_cast<QTextEdit*>(field)->toPlainText();
    };
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        if (line->text().isEmpty()) line->setText(QStringLiteral("7"));
        line->selectAll();
    }
    const QString before = shownText();
    field->setFocus();
    for (const auto& [key, modifier] :
         {std::pair{Qt::Key_V, Qt::ControlModifier}, std::pair{Qt::Key_Insert, Qt::ShiftModifier}}) {
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        QTest::keyClick(field, key, modifier);
        EXPECT_EQ(shownText(), before) << where;
    }
}

void ExpectEveryTextFieldTakesAnEmptyPaste(QWidget* window, const std::string& where) {
    std::vector<QWidget*> fields;
    for (QWidget* field : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(field) || qobject_cast<QPlainTextEdit*>(field) ||
            qobject_cast<QTextEdit*>(field))
            fields.push_back(field);
    }
    for (QWidget* field : fields)
        ExpectEmptyPasteChangesNothing(field, where + " " + field->objectName().toStdString());
}

TEST_F(EditorWindows, AnEmptyClipboardPastedIntoAnyTextFieldChangesNothing) {
    // A glyph to rename: the font editor's list then holds a field of its own.
    app.Engine().tableMap.fonts[0].Add(GlyphRecord{'a', 1, 0, {1}});
    app.Editors().OnRefreshEditors();
    for (const CommandId show : shows) {
        QDialog* window = Show(show);
        ASSERT_TRUE(window->isVisible()) << show;
        if (show == ID_FONT_EDITOR) {
            auto* list = window->findChild<QListWidget*>();
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->count(), 0);
            list->editItem(list->item(0));
            ASSERT_NE(list->findChild<QLineEdit*>(), nullptr);
        }
        ExpectEveryTextFieldTakesAnEmptyPaste(window, window->windowTitle().toStdString());
    }
    // The value prompt of the commands too.
    getvaldlg prompt(nullptr, "SELECT KEYWORD", "Enter keyword", "value");
    prompt.show();
    ExpectEveryTextFieldTakesAnEmptyPaste(&prompt, "value prompt");
}

TEST_F(EditorWindows, EachIsWideEnoughForItsFullestTitle) {
    // Every table full: the counted titles are at their longest.
    TableMap& map = app.Engine().tableMap;
    for (int i = 1; map.regions.Add(MakeRegion(("r" + std::to_string(i)).c_str(), 0, 0, 1, 1)) != 0; ++i) {
    }
    for (int i = 1; map.symbols.Add(MakeSymbol(("s" + std::to_string(i)).c_str(), "x")) != 0; ++i) {
    }
    for (int i = 1;; ++i) {
        if (map.images.Add(
                *MakeImage(("i" + std::to_string(i)).c_str(), 1, 1, [](int, int) { return 0u; })) == 0)
            break;
    }
    for (int slot = 1; slot < kFontSlots; ++slot)
        map.fonts[0].Set(slot, GlyphRecord{static_cast<unsigned char>('!' + slot % 90), 1, 0, {1}});
    app.Editors().OnRefreshEditors();
    app.SymbolEditor().OnButton(CDataString::kNext); // any handler counts the symbols

    // The title in the default font, bold as many window managers draw it, and beside it the frame's
    // buttons (window menu, minimise, maximise, close), each a square about as wide as a line is high.
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    for (const CommandId show : shows) {
        const QDialog* window = Show(show);
        const QString shown = window->windowTitle();
        SCOPED_TRACE(shown.toStdString());
        EXPECT_GE(window->width(), title.horizontalAdvance(shown) + 4 * title.height());
    }
    EXPECT_EQ(Window(ID_FONT_EDITOR)->windowTitle(),
              QStringLiteral("Data Font Editor (1023/1024 characters)"));
    EXPECT_EQ(Window(ID_REGION_EDITOR)->windowTitle(), QStringLiteral("Data Region Editor (255/256 points)"));
    EXPECT_EQ(Window(ID_IMAGE_EDITOR)->windowTitle(), QStringLiteral("Data Image Editor (255/256 images)"));
    EXPECT_EQ(Window(ID_SYMBOLS_EDITOR)->windowTitle(),
              QStringLiteral("Data Symbol Editor (255/256 symbols)"));
}

TEST_F(EditorWindows, EachComesBackWhereAndAsLargeAsTheUserLeftIt) {
    enum Way { kEscape, kCloseBox };
    for (const CommandId show : shows) {
        for (const Way way : {kEscape, kCloseBox}) {
            QDialog* window = Show(show);
            SCOPED_TRACE(window->windowTitle().toStdString() + (way == kEscape ? " Escape" : " close box"));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

            // Moved and sized from outside, as the user does through the window manager: not a placement
            // of the program's own.
            const QRect left = window->geometry().adjusted(37, 23, 37 + 31, 23 + 17);
            window->windowHandle()->setGeometry(left);
            QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), left, 5000);

            if (way == kEscape)
                QTest::keyClick(window, Qt::Key_Escape);
            else
                window->close();
            ASSERT_FALSE(window->isVisible());
            ASSERT_TRUE(Show(show)->isVisible());
            QTest::qWait(20);
            EXPECT_EQ(window->geometry(), left);
            window->hide();
        }
    }
}

} // namespace

// The work of an editor is saved from that editor: Ctrl+S there saves the table map, as in the main window.
TEST_F(EditorWindows, CtrlSInAnyEditorWindowSavesTheTableMap) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath(QStringLiteral("table.zv")).toStdString();
    app.Document().SetPathName(path);
    for (const CommandId show : shows) {
        std::remove(path.c_str());
        QDialog* window = Show(show);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << show;
        QWidget* focused = window->focusWidget() != nullptr ? window->focusWidget() : window;
        QTest::keyClick(focused, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path))) << window->windowTitle().toStdString();
        window->hide();
    }
    EXPECT_TRUE(ui.messages.empty());
}
