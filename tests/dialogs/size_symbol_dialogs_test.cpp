// The size and symbol editors' windows over their logic, offscreen: controls by id, the size list, the
// symbol title, keys that must do nothing and hiding.
#include "dialogs/c_data_size_dialog.h"
#include "dialogs/c_data_string_dialog.h"

#include "editing/c_data_size.h"
#include "editing/c_data_string.h"
#include "engine/pelmariter.h"
#include "tests/support/fake_editor_host.h"
#include "tests/support/fake_ui_services.h"
#include "tests/support/record_builders.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace {

// Starts from a zeroed record; SafeStrCopy bounds the name to kNameWidth.
SizeRecord MakeSize(const char* name, std::int32_t width, std::int32_t height) {
    SizeRecord size{};
    SafeStrCopy(size.name, name, kNameWidth);
    size.width = width;
    size.height = height;
    return size;
}

class SizeSymbolDialogsTest : public ::testing::Test {
protected:
    // The engine holds a 9 MB table map: never on the stack.
    std::unique_ptr<pelmariter> engine = std::make_unique<pelmariter>();
    // References into the engine's table map. Records added through them are what the editors and
    // their windows read.
    SizeTable& sizeTable = engine->tableMap.sizes;
    SymbolTable& symbolTable = engine->tableMap.symbols;
    FakeUiServices ui;
    FakeEditorHost host;
    // The editors take the engine, UI and host, so they are declared after those members and
    // constructed after them.
    CDataSize sizes{*engine, ui, host};
    CDataString symbols{*engine, ui, host};
    QWidget mainFrame;
    // The windows are created only by OpenWindows, so a test can prepare state first or destroy
    // them early. Being declared after mainFrame, they are destroyed before it, so mainFrame never
    // deletes them as its children.
    std::unique_ptr<CDataSizeDialog> sizeDialog;
    std::unique_ptr<CDataStringDialog> symbolDialog;

    void OpenWindows() {
        sizeDialog = std::make_unique<CDataSizeDialog>(sizes, &mainFrame);
        symbolDialog = std::make_unique<CDataStringDialog>(symbols, &mainFrame);
    }

    // Finds a control by an objectName equal to its decimal id. The type defaults to QWidget for
    // callers that only need to click or focus it.
    template <class Widget = QWidget> static Widget* Control(QDialog* dialog, int id) {
        auto* widget = dialog->findChild<Widget*>(QString::number(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }
    QLineEdit* SizeEdit(int id) const { return Control<QLineEdit>(sizeDialog.get(), id); }
    QLineEdit* SymbolEdit(int id) const { return Control<QLineEdit>(symbolDialog.get(), id); }
    QListWidget* SizeList() const { return Control<QListWidget>(sizeDialog.get(), CDataSize::kList); }

    // Row texts in display order, read afresh on each call.
    QStringList ListShown() const {
        QStringList items;
        for (int i = 0; i < SizeList()->count(); ++i)
            items.append(SizeList()->item(i)->text());
        return items;
    }
    // Empty when nothing is selected; otherwise the text of the first selected row.
    QString Selected() const {
        const QList<QListWidgetItem*> selected = SizeList()->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text();
    }

    // Every edit's text, by dialog and control.
    std::map<std::pair<QDialog*, int>, QString> EditTexts() const {
        std::map<std::pair<QDialog*, int>, QString> texts;
        for (const int id : {CDataSize::kName, CDataSize::kX, CDataSize::kY})
            texts[{sizeDialog.get(), id}] = SizeEdit(id)->text();
        for (const int id : {CDataString::kName, CDataString::kText})
            texts[{symbolDialog.get(), id}] = SymbolEdit(id)->text();
        return texts;
    }

    // Clicks the centre of the row's rectangle in the viewport, as a user would, so the list's own
    // selection handling runs.
    void ClickListRow(int row) {
        QTest::mouseClick(SizeList()->viewport(), Qt::LeftButton, {},
                          SizeList()->visualItemRect(SizeList()->item(row)).center());
    }
    static void Click(QDialog* dialog, int id) { QTest::mouseClick(Control(dialog, id), Qt::LeftButton); }
};

TEST_F(SizeSymbolDialogsTest, TheyStartHiddenWithTheirCaptionsAndControlsNamedByTheirIds) {
    OpenWindows();
    const struct {
        QDialog* dialog;
        const char* caption;
        std::vector<int> edits;
        std::vector<std::pair<int, const char*>> buttons;
    } windows[] = {
        {sizeDialog.get(),
         "Data Size Editor",
         {CDataSize::kName, CDataSize::kX, CDataSize::kY},
         {{CDataSize::kLoad, "&Load"}, {CDataSize::kSave, "&Save"}, {CDataSize::kSort, "Sort"}}},
        {symbolDialog.get(),
         "Data Symbol Editor",
         {CDataString::kName, CDataString::kText},
         {{CDataString::kLoad, "&Load"},
          {CDataString::kSave, "&Save"},
          {CDataString::kErase, "&Erase"},
          {CDataString::kNext, "&Next"}}},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.caption);
        EXPECT_FALSE(window.dialog->isVisible());
        EXPECT_FALSE(window.dialog->isModal());
        EXPECT_TRUE(window.dialog->isWindow());
        EXPECT_EQ(window.dialog->parentWidget(), &mainFrame);
        EXPECT_EQ(window.dialog->windowTitle().toStdString(), window.caption);
        // Called only for its EXPECT: each edit must exist under its id.
        for (const int id : window.edits)
            Control<QLineEdit>(window.dialog, id);
        for (const auto& [id, text] : window.buttons) {
            auto* button = Control<QPushButton>(window.dialog, id);
            EXPECT_EQ(button->text().toStdString(), text);
            EXPECT_FALSE(button->autoDefault());
            EXPECT_FALSE(button->isDefault());
        }
    }
    // Same check for the size list.
    SizeList();
    // The name edits accept 31 characters, and the symbol text accepts 255.
    EXPECT_EQ(SizeEdit(CDataSize::kName)->maxLength(), 31);
    EXPECT_EQ(SymbolEdit(CDataString::kName)->maxLength(), 31);
    EXPECT_EQ(SymbolEdit(CDataString::kText)->maxLength(), 255);
}

TEST_F(SizeSymbolDialogsTest, TheSizeNumbersTakeDigitsOnly) {
    OpenWindows();
    sizeDialog->show();
    for (const int id : {CDataSize::kX, CDataSize::kY}) {
        QLineEdit* edit = SizeEdit(id);
        edit->clear();
        // '-', 'a' and the space are refused as they are typed, so '-1a2 3' leaves '123'.
        QTest::keyClicks(edit, QStringLiteral("-1a2 3"));
        EXPECT_EQ(edit->text(), QStringLiteral("123")) << id;
    }
}

TEST_F(SizeSymbolDialogsTest, TheSizeListIsFilledQuietlyAndAPickLoadsTheSize) {
    sizeTable.Add(MakeSize("b", 2, 20));
    sizeTable.Add(MakeSize("caf\xE9", 3, 30));
    sizeTable.Add(MakeSize("a", 1, 10));
    // One size is added before the windows exist and one after. The list shows all four in table
    // order, so it is filled when shown, and filling it leaves the typed name alone.
    OpenWindows();
    sizeTable.Add(MakeSize("d", 4, 40));
    SizeEdit(CDataSize::kName)->setText(QStringLiteral("typed"));

    sizeDialog->show();
    EXPECT_EQ(ListShown(), (QStringList{"b", QString::fromUtf8("café"), "a", "d"}));
    EXPECT_EQ(SizeEdit(CDataSize::kName)->text(), QStringLiteral("typed"));

    // Picking row 1 copies that size's name, width 3 and height 30 into the edits.
    ClickListRow(1);
    EXPECT_EQ(SizeEdit(CDataSize::kName)->text(), QString::fromUtf8("café"));
    EXPECT_EQ(SizeEdit(CDataSize::kX)->text(), QStringLiteral("3"));
    EXPECT_EQ(SizeEdit(CDataSize::kY)->text(), QStringLiteral("30"));

    // The item already picked loads again over what was typed.
    SizeEdit(CDataSize::kX)->setText(QStringLiteral("99"));
    // Clicking the row that is already selected loads it again and replaces the typed 99.
    ClickListRow(1);
    EXPECT_EQ(SizeEdit(CDataSize::kX)->text(), QStringLiteral("3"));

    // Moving the selection with the arrow key loads the newly selected size, just as a click does.
    QTest::keyClick(SizeList(), Qt::Key_Down);
    EXPECT_EQ(SizeEdit(CDataSize::kName)->text(), QStringLiteral("a"));

    // Saving an existing name keeps the list and its selection; sorting reorders it.
    SizeEdit(CDataSize::kX)->setText(QStringLiteral("11"));
    // Saving a name that already exists updates that size's width to 11 in place, and the
    // selection stays on "a".
    Click(sizeDialog.get(), CDataSize::kSave);
    EXPECT_EQ(sizeTable.SizeOf("a").width, 11);
    EXPECT_EQ(Selected(), QStringLiteral("a"));
    Click(sizeDialog.get(), CDataSize::kSort);
    // Save alone left the order as added; only Sort changes it.
    EXPECT_EQ(ListShown(), (QStringList{"d", QString::fromUtf8("café"), "b", "a"}));

    SizeEdit(CDataSize::kName)->setText(QStringLiteral("e"));
    Click(sizeDialog.get(), CDataSize::kSave);
    // A new name is appended at the end, and no message box was raised along the way.
    EXPECT_EQ(ListShown(), (QStringList{"d", QString::fromUtf8("café"), "b", "a", "e"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SizeSymbolDialogsTest, TheSymbolButtonsShowTheCountInTheTitle) {
    symbolTable.Add(MakeSymbol("site", "Pelma"));
    OpenWindows();
    symbolDialog->show();
    SymbolEdit(CDataString::kName)->setText(QStringLiteral("windowtext"));
    // The text has a letter outside ASCII. It is stored in the table as a single byte.
    SymbolEdit(CDataString::kText)->setText(QString::fromUtf8("Tisch Ä"));
    Click(symbolDialog.get(), CDataString::kSave);
    EXPECT_STREQ(symbolTable.TextOf("windowtext"), "Tisch \xC4");
    // The title shows the symbol count and the capacity after Save.
    EXPECT_EQ(symbolDialog->windowTitle().toStdString(), "Data Symbol Editor (2/256 symbols)");

    // Next loads the only other symbol, "site", and Erase then removes it, so the count drops back
    // to 1.
    Click(symbolDialog.get(), CDataString::kNext);
    EXPECT_EQ(SymbolEdit(CDataString::kName)->text(), QStringLiteral("site"));
    EXPECT_EQ(SymbolEdit(CDataString::kText)->text(), QStringLiteral("Pelma"));
    Click(symbolDialog.get(), CDataString::kErase);
    EXPECT_EQ(symbolDialog->windowTitle().toStdString(), "Data Symbol Editor (1/256 symbols)");
}

// Return and Enter in any control, buttons included, must neither save, close nor change what is
// typed.
TEST_F(SizeSymbolDialogsTest, EnterDoesNothingInEitherEditor) {
    sizeTable.Add(MakeSize("alpha", 1, 2));
    symbolTable.Add(MakeSymbol("site", "Pelma"));
    OpenWindows();
    sizeDialog->show();
    symbolDialog->show();
    // Typed, not saved: a Save pressed by Enter would store them.
    SizeEdit(CDataSize::kName)->setText(QStringLiteral("fresh"));
    SizeEdit(CDataSize::kX)->setText(QStringLiteral("5"));
    SymbolEdit(CDataString::kName)->setText(QStringLiteral("fresh"));
    SymbolEdit(CDataString::kText)->setText(QStringLiteral("new"));
    const auto before = EditTexts();

    const std::pair<QDialog*, int> targets[] = {
        {sizeDialog.get(), CDataSize::kName},     {sizeDialog.get(), CDataSize::kX},
        {sizeDialog.get(), CDataSize::kY},        {sizeDialog.get(), CDataSize::kList},
        {sizeDialog.get(), CDataSize::kSave},     {sizeDialog.get(), CDataSize::kLoad},
        {symbolDialog.get(), CDataString::kName}, {symbolDialog.get(), CDataString::kText},
        {symbolDialog.get(), CDataString::kSave}, {symbolDialog.get(), CDataString::kErase},
        {symbolDialog.get(), CDataString::kNext},
    };
    for (const auto& [dialog, id] : targets) {
        // Return is the main keyboard key and Enter is the keypad key; both are tried.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(id);
            QWidget* target = Control(dialog, id);
            target->setFocus();
            QTest::keyClick(target, key);
            EXPECT_EQ(EditTexts(), before);
            EXPECT_TRUE(dialog->isVisible());
        }
    }
    // Neither table changed, and "alpha" kept its width.
    EXPECT_EQ(sizeTable.Count(), 1);
    EXPECT_EQ(sizeTable.SizeOf("alpha").width, 1);
    EXPECT_EQ(symbolTable.Count(), 1);
    EXPECT_FALSE(symbolTable.IsSorted()); // no handler ran
    // The title gains its count only when a button handler runs, so the bare caption shows that
    // none did.
    EXPECT_EQ(symbolDialog->windowTitle().toStdString(), "Data Symbol Editor");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SizeSymbolDialogsTest, EscapeAndTheCloseBoxHideAndShowingAgainKeepsTheContents) {
    sizeTable.Add(MakeSize("alpha", 1, 2));
    OpenWindows();
    enum Way { kEscape, kCloseBox };
    for (const Way way : {kEscape, kCloseBox}) {
        for (QDialog* dialog :
             {static_cast<QDialog*>(sizeDialog.get()), static_cast<QDialog*>(symbolDialog.get())}) {
            // The trace names both the window and the way it was hidden.
            SCOPED_TRACE(dialog->windowTitle().toStdString() + (way == kEscape ? " escape" : " close box"));
            dialog->show();
            SizeEdit(CDataSize::kName)->setText(QStringLiteral("typed size"));
            SymbolEdit(CDataString::kText)->setText(QStringLiteral("typed text"));
            const auto before = EditTexts();

            // Escape goes to the focused widget when there is one, since that is where keyboard
            // input lands.
            if (way == kEscape)
                QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
            else
                dialog->close();
            EXPECT_FALSE(dialog->isVisible());

            dialog->show();
            EXPECT_TRUE(dialog->isVisible());
            // Hiding and showing again must keep exactly what was typed in both windows.
            EXPECT_EQ(EditTexts(), before);
        }
    }
    // The editors' values are still empty, so hiding copied nothing from the edits into the logic.
    EXPECT_EQ(sizes.GetValues().name, ""); // nothing was pulled
    EXPECT_EQ(symbols.GetValues().text, "");
    EXPECT_EQ(ListShown(), QStringList{"alpha"});
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SizeSymbolDialogsTest, StateMadeBeforeTheWindowsExistShowsInThem) {
    sizeTable.Add(MakeSize("clientsize", 640, 480));
    // Values are set on the editor before any window exists. The windows must show them as soon as
    // they are constructed.
    sizes.EditValues() = {640, 480, "clientsize"};
    symbolTable.Add(MakeSymbol("site", "Pelma"));
    // OnNext loads "site" into the symbol editor's values without a window.
    symbols.OnNext();

    OpenWindows();
    EXPECT_EQ(ListShown(), QStringList{"clientsize"});
    EXPECT_EQ(SizeEdit(CDataSize::kName)->text(), QStringLiteral("clientsize"));
    EXPECT_EQ(SizeEdit(CDataSize::kX)->text(), QStringLiteral("640"));
    EXPECT_EQ(SizeEdit(CDataSize::kY)->text(), QStringLiteral("480"));
    EXPECT_EQ(SymbolEdit(CDataString::kName)->text(), QStringLiteral("site"));
    EXPECT_EQ(SymbolEdit(CDataString::kText)->text(), QStringLiteral("Pelma"));
    // The title already carries the count, although no button was clicked in the window.
    EXPECT_EQ(symbolDialog->windowTitle().toStdString(), "Data Symbol Editor (1/256 symbols)");
}

TEST_F(SizeSymbolDialogsTest, TheEditorsOutliveTheirWindows) {
    OpenWindows();
    // With both windows gone, Save on either editor must still store its record.
    sizeDialog.reset();
    symbolDialog.reset();
    sizes.EditValues() = {1, 2, "s"};
    sizes.OnSave();
    symbols.EditValues() = {"t", "x"};
    symbols.OnSave();
    EXPECT_EQ(sizeTable.Count(), 1);
    EXPECT_EQ(symbolTable.Count(), 1);
}

} // namespace
