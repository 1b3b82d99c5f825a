/*
 * Drives the data font editor's window offscreen, through its list, character field, tabs and
 * buttons, and checks the widgets together with the engine's font tables. Each fixture test fills
 * font group 0 with three glyphs of different widths. It then builds the dialog over a CDataFont
 * editor bound to the engine, fake UI services and a fake host. Controls are found by object name,
 * the decimal control id. A list row is one less than the table position that Get and CharAt take.
 * The last test, outside the fixture, changes the editor's state before its window exists.
 */
#include "dialogs/c_data_font_dialog.h"

#include "dialogs/c_data_rect_dialog.h"
#include "editing/c_data_font.h"
#include "engine/pelmariter.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/glyph_builders.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Widths 3, 1 and 2, so that a sort by width moves them.
const GlyphRecord kA = MakeGlyph('a', {0x7, 0x5, 0x7});
const GlyphRecord kB = MakeGlyph('b', {0x1F});
const GlyphRecord kC = MakeGlyph('c', {0x3, 0x3});

class FontDialogTest : public ::testing::Test {
protected:
    // The engine holds a 9 MB table map: never on the stack.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    // The engine's table map; fonts[0] to fonts[3] are the groups behind tabs TEXT0 to TEXT3.
    TableMap& map = engine->tableMap;
    FakeUiServices ui;
    FakeEditorHost host;
    CDataFont font{*engine, ui, host};
    QWidget mainFrame;
    std::unique_ptr<CDataFontDialog> dialog;
    std::vector<bool> visibility;

    void SetUp() override {
        for (const GlyphRecord& glyph : {kA, kB, kC})
            map.fonts[0].Add(glyph);
        dialog = std::make_unique<CDataFontDialog>(font, &mainFrame);
        // Records every shown or hidden notice, in order, for the hide tests.
        dialog->SetVisibilityHandler([this](bool shown) { visibility.push_back(shown); });
    }

    template <class Widget = QWidget> Widget* Control(int id) const {
        auto* widget = dialog->findChild<Widget*>(QString::number(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }

    QListWidget* List() const { return Control<QListWidget>(CDataFont::kList); }
    QLineEdit* CharField() const { return Control<QLineEdit>(CDataFont::kCharText); }

    QString Entries() const {
        QString texts;
        for (int i = 0; i < List()->count(); ++i)
            texts += List()->item(i)->text();
        return texts;
    }

    // The first selected row, or -1 when nothing is selected.
    int SelectedRow() const {
        const QList<QListWidgetItem*> selected = List()->selectedItems();
        return selected.isEmpty() ? -1 : List()->row(selected.first());
    }

    void ClickRow(int row) {
        QListWidget* list = List();
        // Clicks the centre of the item's rectangle inside the viewport, as a user would.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    // The picture as painted, compared word for word with the glyph enlarged.
    bool ShowsGlyph(const GlyphRecord& glyph) const {
        auto* picture = Control<PixelPicture>(CDataFont::kPicture);
        // Grabbed as painted and converted so that each pixel can be read as one 32-bit word.
        const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The contents rectangle skips the widget's frame, so pixel (0, 0) of the glyph picture is
        // compared with the first word.
        const QPoint origin = picture->contentsRect().topLeft();
        const std::vector<std::uint32_t> words = CDataFont::GlyphPicture(glyph);
        for (int y = 0; y < CDataFont::kPictureHeight; ++y)
            for (int x = 0; x < CDataFont::kPictureWidth; ++x)
                if ((shown.pixel(origin + QPoint(x, y)) & 0xFFFFFFu) !=
                    words[static_cast<std::size_t>(y * CDataFont::kPictureWidth + x)])
                    return false;
        return true;
    }

    // F2 on the selected entry opens its editor (the editors of earlier edits are gone first).
    QLineEdit* EditLabel() {
        // Editors of earlier label edits are deleted only on deferred delete; flushing them first
        // makes findChild below find the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::keyClick(List(), Qt::Key_F2);
        // The label editor is a child of the list's viewport.
        return List()->viewport()->findChild<QLineEdit*>();
    }
};

TEST_F(FontDialogTest, StartsHiddenWithTheGroupTabsTheCountingTitleAndOneDefaultButton) {
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->parentWidget(), &mainFrame);
    EXPECT_TRUE(dialog->isWindow());
    // Three glyphs out of the 1024 a group can hold.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Data Font Editor (3/1024 characters)"));
    EXPECT_EQ(Entries(), QStringLiteral("abc"));

    auto* tabs = Control<QTabBar>(CDataFont::kTabs);
    ASSERT_EQ(tabs->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tabs->tabText(i), QStringLiteral("TEXT%1").arg(i));
    EXPECT_EQ(tabs->currentIndex(), 0);

    const struct {
        int id;
        const char* caption;
    } buttons[] = {{CDataFont::kSave, "&Save"},
                   {CDataFont::kErase, "&Erase"},
                   {CDataFont::kRefresh, "&Refresh"},
                   {CDataFont::kSort, "Sort"},
                   {CDataFont::kSortAscii, "Sort Ascii"}};
    for (const auto& b : buttons) {
        auto* button = Control<QPushButton>(b.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromLatin1(b.caption));
        // Only Save is the default button, and no button becomes default on focus, so Enter in a
        // field means Save.
        EXPECT_EQ(button->isDefault(), b.id == CDataFont::kSave) << b.id;
        EXPECT_FALSE(button->autoDefault()) << b.id;
    }
    EXPECT_EQ(CharField()->maxLength(), 1);
    EXPECT_EQ(Control<QLabel>(CDataFont::kCodeText)->text(), QStringLiteral("0"));
    EXPECT_EQ(List()->viewMode(), QListView::ListMode);
    EXPECT_TRUE(List()->isWrapping());
    EXPECT_EQ(List()->gridSize().width(), 16);
    // With nothing selected, the picture is that of an empty glyph.
    EXPECT_TRUE(ShowsGlyph(GlyphRecord{}));
}

TEST_F(FontDialogTest, ARefillRunsNoSelectionHandlerYetShowsTheGlyphAtTheKeptPosition) {
    dialog->show();
    ClickRow(1);
    ASSERT_EQ(font.SelectedEntry(), 1);
    EXPECT_EQ(CharField()->text(), QStringLiteral("b"));
    // Row 1 is table position 2, which holds 'b'.
    EXPECT_TRUE(ShowsGlyph(map.fonts[0].Get(2)));

    // Collected from outside, then sorted by width: "dacb", so position 1 now holds 'a'.
    map.fonts[0].Add(MakeGlyph('d', {0x1, 0x1, 0x1, 0x1}));
    // Sort orders by width, widest first: d (4 columns), a (3), c (2), b (1).
    map.fonts[0].Sort();
    QSignalSpy selections(List(), &QListWidget::itemSelectionChanged);
    QSignalSpy rows(List(), &QListWidget::currentRowChanged);
    // The refill must rebuild the list without firing the list's selection signals.
    font.Refill();

    EXPECT_EQ(selections.count(), 0);
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(Entries(), QStringLiteral("dacb"));
    // The selection stays on row 1 although another glyph now sits there, and the field, code and
    // picture follow that glyph.
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(CharField()->text(), QStringLiteral("a"));
    EXPECT_EQ(Control<QLabel>(CDataFont::kCodeText)->text(), QStringLiteral("97"));
    EXPECT_TRUE(ShowsGlyph(map.fonts[0].Get(2)));
    EXPECT_EQ(map.fonts[0].CharAt(2), 'a');
}

TEST_F(FontDialogTest, ALabelEditEndsWithEnterOrEscapeAndNeitherReachesTheDialog) {
    const struct {
        Qt::Key key;
        const char* stored;
        const char* shown;
    } cases[] = {
        {Qt::Key_Return, "x", "x"}, // confirmed: the first character, as stored
        {Qt::Key_Escape, "b", "b"}, // cancelled: nothing changes
    };
    dialog->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Puts 'b' back at position 2, since the Return case stored 'x' there.
        map.fonts[0].Set(2, kB);
        font.Reset(); // nothing selected: a click on a selected entry would start a delayed edit
        ClickRow(1);
        QSignalSpy saves(Control<QPushButton>(CDataFont::kSave), &QAbstractButton::clicked);

        QLineEdit* editor = EditLabel();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("b"));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("xy"));
        QTest::keyClick(editor, c.key);
        QCoreApplication::processEvents(); // the edit is handed over once its editor has closed

        // Return stores only the first typed character, 'x' of "xy"; Escape leaves 'b'.
        EXPECT_EQ(map.fonts[0].CharAt(2), static_cast<unsigned char>(c.stored[0]));
        // A label edit changes only the character: 0x1F is still kB's single column.
        EXPECT_EQ(map.fonts[0].Get(2).columns[0], 0x1Fu);
        EXPECT_EQ(List()->item(1)->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(SelectedRow(), 1);
        EXPECT_EQ(CharField()->text(), QString::fromLatin1(c.stored));
        // The Enter that ends the label edit must not also click the default Save button.
        EXPECT_EQ(saves.count(), 0);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(FontDialogTest, ALabelEditOnAListTheGroupNoLongerMatchesStoresNothing) {
    dialog->show();
    ClickRow(1);
    // The map is cleared behind the dialog's back, so the list and the editor disagree when the
    // edit ends.
    map.Clear(); // File New: the list still shows "abc"
    QLineEdit* editor = EditLabel();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("x"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();

    // The list is rebuilt from the now empty group.
    EXPECT_EQ(List()->count(), 0);
    // Position 1 still matches an empty glyph and its character is still 0, so the typed 'x' went
    // nowhere.
    EXPECT_EQ(map.fonts[0].FindIdentical(GlyphRecord{}), 1);
    EXPECT_EQ(map.fonts[0].CharAt(1), 0);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(FontDialogTest, EnterInTheCharacterFieldSaves) {
    dialog->show();
    ClickRow(1);
    CharField()->setFocus();
    CharField()->selectAll();
    // The key event carries the text "é", whose Latin-1 code is 0xE9, 233.
    QTest::sendKeyEvent(QTest::Click, CharField(), Qt::Key_Eacute, QString::fromUtf8("é"), Qt::NoModifier);
    QTest::keyClick(CharField(), Qt::Key_Return);

    // Enter in the field saved it through the default button, into table position 2.
    EXPECT_EQ(map.fonts[0].CharAt(2), 0xE9);
    EXPECT_EQ(List()->item(1)->text(), QString::fromUtf8("é"));
    EXPECT_EQ(Control<QLabel>(CDataFont::kCodeText)->text(), QStringLiteral("233"));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(FontDialogTest, EscapeAndTheCloseBoxHideTheWindowAndShowingAgainKeepsItsContents) {
    // Group 1 gets two glyphs, so that its row 1 ('Y') differs from anything in group 0.
    map.fonts[1].Add(MakeGlyph('X', {0x9}));
    map.fonts[1].Add(MakeGlyph('Y', {0x5}));
    enum Way { kEscape, kCloseBox };
    for (const Way way : {kEscape, kCloseBox}) {
        SCOPED_TRACE(way);
        dialog->show();
        auto* tabs = Control<QTabBar>(CDataFont::kTabs);
        // Switches to group 1 by clicking the centre of tab 1.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        ASSERT_EQ(font.FontGroup(), 1);
        ClickRow(1);
        ASSERT_EQ(CharField()->text(), QStringLiteral("Y"));
        const QString title = dialog->windowTitle();
        visibility.clear();

        if (way == kEscape)
            QTest::keyClick(List(), Qt::Key_Escape);
        else
            dialog->close();
        EXPECT_FALSE(dialog->isVisible());
        // Hiding reports exactly one notice, false.
        EXPECT_EQ(visibility, std::vector<bool>{false});

        dialog->show();
        // Showing again adds exactly one notice, true, and finds the tab, list, selection, field
        // and picture as they were left.
        EXPECT_EQ(visibility, (std::vector<bool>{false, true}));
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_EQ(Entries(), QStringLiteral("XY"));
        EXPECT_EQ(SelectedRow(), 1);
        EXPECT_EQ(CharField()->text(), QStringLiteral("Y"));
        EXPECT_TRUE(ShowsGlyph(map.fonts[1].Get(2)));
        EXPECT_EQ(dialog->windowTitle(), title);
        // Back to group 0, so that the next round's click on tab 1 changes the group again.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    }
    // Neither way of hiding saved or changed the selected glyph.
    EXPECT_EQ(map.fonts[1].CharAt(2), 'Y');
}

} // namespace

// Calls that reach the editor before its window exists change its state, which the new window shows.
TEST(FontDialogStart, RefillAndResetBeforeTheWindowShowOnceItIsCreated) {
    enum Call { kRefill, kReset };
    for (const Call call : {kRefill, kReset}) {
        SCOPED_TRACE(call);
        auto engine = std::make_unique<pelmariter>();
        for (const GlyphRecord& glyph : {kA, kB, kC})
            engine->tableMap.fonts[2].Add(glyph);
        FakeUiServices ui;
        FakeEditorHost host;
        CDataFont font{*engine, ui, host};
        // Group 2 and row 1 are chosen on the editor alone, before any dialog exists.
        font.OnTabSelChange(2);
        font.OnItemChanged(1);
        // A glyph added to the table itself, not through the editor, which only the refill or
        // reset picks up.
        engine->tableMap.fonts[2].Add(MakeGlyph('d', {0x9})); // collected from outside
        if (call == kRefill)
            font.Refill();
        else
            font.Reset();

        QWidget mainFrame;
        CDataFontDialog dialog(font, &mainFrame);
        auto* list = dialog.findChild<QListWidget*>(QString::number(CDataFont::kList));
        // The new window lists all four glyphs, the one added from outside last.
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(list->item(3)->text(), QStringLiteral("d"));
        EXPECT_EQ(dialog.findChild<QTabBar*>(QString::number(CDataFont::kTabs))->currentIndex(), 2);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Data Font Editor (4/1024 characters)"));
        // Refill keeps the chosen row, so 'b' stays selected; Reset drops the selection, leaving
        // the field empty and the picture that of an empty glyph.
        const bool selected = call == kRefill;
        EXPECT_EQ(list->selectedItems().size(), selected ? 1 : 0);
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QString::number(CDataFont::kCharText))->text(),
                  selected ? QStringLiteral("b") : QString());
        EXPECT_EQ(font.Picture(), CDataFont::GlyphPicture(selected ? font.Glyph() : GlyphRecord{}));
    }
}
