/*
 * Tests WidgetFields, which binds numeric control ids to Qt widgets and reads and writes them as
 * UTF-8 text or as check states. Each test places widgets on a parent window, binds them with
 * Bind, drives them through SetText, GetText, SetCheck, GetCheck and Focus, then checks both the
 * widget and what the fields report. Setting a value must emit none of the widgets' change
 * signals. An id bound to nothing reads as empty or unchecked.
 */
#include "dialogs/widget_fields.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// "Hash0" and "Hash1" share a prefix, so the text "Hash" has two candidates and the first one in
// the list must win.
const QStringList kItems = {QStringLiteral("Color"), QStringLiteral("Image"), QStringLiteral("Text0"),
                            QStringLiteral("Hash0"), QStringLiteral("Hash1"), QStringLiteral("None")};

// What a drop-down list or a list box selects for a text, starting from "Image" selected.
struct SelectCase {
    const char* text;
    const char* selected;
};
// Each case starts from row 1, "Image". A text that no item begins with leaves "Image" selected,
// including "Colors", which is longer than every item.
const SelectCase kSelectCases[] = {
    {"Hash", "Hash0"},   // the first item that begins with the text
    {"hASH1", "Hash1"},  // letter case ignored
    {"None", "None"},    // a whole item
    {"Hash7", "Image"},  // nothing begins with it: the selection stays
    {"Colors", "Image"}, // longer than every item
};

TEST(WidgetFields, DropDownAndListSelectTheFirstItemBeginningWithTheTextAndSignalNothing) {
    QWidget window;
    auto* combo = new QComboBox(&window);
    auto* list = new QListWidget(&window);
    combo->addItems(kItems);
    list->addItems(kItems);
    int emitted = 0;
    // Any of these three signals counts as a notification. The count must stay zero after SetText,
    // so setting a value from code does not look like a user's pick.
    QObject::connect(combo, &QComboBox::currentIndexChanged, [&] { ++emitted; });
    QObject::connect(list, &QListWidget::itemSelectionChanged, [&] { ++emitted; });
    QObject::connect(list, &QListWidget::currentRowChanged, [&] { ++emitted; });
    WidgetFields fields;
    fields.Bind(1012, combo);
    fields.Bind(1104, list);

    for (const SelectCase& c : kSelectCases) {
        SCOPED_TRACE(c.text);
        combo->setCurrentIndex(1);
        list->setCurrentRow(1);
        // The counter is zeroed after the reset to "Image", so the reset's own signals are not
        // counted against SetText.
        emitted = 0;
        for (const int control : {1012, 1104}) {
            fields.SetText(control, c.text);
            EXPECT_EQ(fields.GetText(control), c.selected) << control;
        }
        EXPECT_EQ(combo->currentText().toStdString(), c.selected);
        ASSERT_EQ(list->selectedItems().size(), 1);
        EXPECT_EQ(list->selectedItems().first()->text().toStdString(), c.selected);
        EXPECT_EQ(emitted, 0);
    }
}

TEST(WidgetFields, WithNothingSelectedADropDownOrListReadsEmpty) {
    QWidget window;
    auto* combo = new QComboBox(&window);
    auto* list = new QListWidget(&window);
    combo->addItems(kItems);
    // Index -1 leaves the drop-down with no pick, so both widgets start with nothing selected.
    combo->setCurrentIndex(-1);
    list->addItems(kItems);
    WidgetFields fields;
    fields.Bind(1012, combo);
    fields.Bind(1104, list);
    EXPECT_EQ(fields.GetText(1012), "");
    EXPECT_EQ(fields.GetText(1104), "");
    // An empty text names no item: nothing picked stays so.
    fields.SetText(1012, "");
    fields.SetText(1104, "");
    EXPECT_EQ(fields.GetText(1012), "");
    EXPECT_EQ(fields.GetText(1104), "");
    // An empty text takes the list's highlight away; the drop-down keeps its pick.
    combo->setCurrentIndex(1);
    list->setCurrentRow(1);
    fields.SetText(1012, "");
    fields.SetText(1104, "");
    EXPECT_EQ(fields.GetText(1012), "Image");
    EXPECT_EQ(fields.GetText(1104), "");
    EXPECT_TRUE(list->selectedItems().isEmpty());
    // The list's current item is cleared as well, not only its selection.
    EXPECT_EQ(list->currentItem(), nullptr);
    // An id that is bound to nothing reads empty and takes nothing.
    fields.SetText(4242, "x");
    EXPECT_EQ(fields.GetText(4242), "");
    EXPECT_EQ(fields.GetCheck(4242), 0);
}

TEST(WidgetFields, TextsCrossUnchangedAndMultiLineTextsKeepTheirLineBreaks) {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* picture = new QPlainTextEdit(&window);
    auto* label = new QLabel(&window);
    WidgetFields fields;
    fields.Bind(1004, edit);
    fields.Bind(1013, picture);
    fields.Bind(1039, label);
    // Bind also sets the widget's object name to the id in decimal.
    EXPECT_EQ(edit->objectName(), QStringLiteral("1004"));

    fields.SetText(1004, "caf\xC3\xA9");
    EXPECT_EQ(edit->text(), QString::fromUtf8("café"));
    EXPECT_EQ(fields.GetText(1004), "caf\xC3\xA9");

    // The CRLF pairs become bare LF inside the widget, and GetText turns them back into CRLF, so
    // the text comes back byte for byte.
    fields.SetText(1013, "X X\r\n XX\r\n");
    EXPECT_EQ(picture->toPlainText(), QStringLiteral("X X\n XX\n"));
    EXPECT_EQ(fields.GetText(1013), "X X\r\n XX\r\n");

    // A name from outside is never read as markup.
    fields.SetText(1039, "<b>12x8</b>");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(fields.GetText(1039), "<b>12x8</b>");
}

TEST(WidgetFields, ACheckableButtonIsACheckBoxWhoseSettingIsNoClick) {
    QWidget window;
    auto* lock = new QPushButton(&window);
    // The button is made checkable so that it holds a state. SetCheck must change that state
    // without emitting toggled or clicked.
    lock->setCheckable(true);
    int emitted = 0;
    QObject::connect(lock, &QAbstractButton::toggled, [&] { ++emitted; });
    QObject::connect(lock, &QAbstractButton::clicked, [&] { ++emitted; });
    WidgetFields fields;
    fields.Bind(1072, lock);
    fields.SetCheck(1072, 1);
    EXPECT_TRUE(lock->isChecked());
    EXPECT_EQ(fields.GetCheck(1072), 1);
    fields.SetCheck(1072, 0);
    EXPECT_EQ(fields.GetCheck(1072), 0);
    EXPECT_EQ(emitted, 0);
}

TEST(WidgetFields, FocusSelectsTheRejectedTextAndStateChangedReachesTheDialog) {
    QWidget window;
    auto* first = new QLineEdit(&window);
    // This field starts with "12a" while focus sits on another field, so Focus must both move the
    // focus and select the whole text.
    auto* rejected = new QLineEdit(QStringLiteral("12a"), &window);
    int stateChanges = 0;
    // StateChanged invokes the callback given to the constructor, once per call.
    WidgetFields fields([&] { ++stateChanges; });
    fields.Bind(1005, first);
    fields.Bind(1006, rejected);
    first->setFocus();
    fields.Focus(1006);
    EXPECT_EQ(window.focusWidget(), rejected);
    EXPECT_EQ(rejected->selectedText(), QStringLiteral("12a"));
    fields.StateChanged();
    EXPECT_EQ(stateChanges, 1);
}

} // namespace
