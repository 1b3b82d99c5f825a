/*
 * These tests check the window built from a ListSelectDialog record. It shows the record's title
 * and items, with the first row current and selected whatever the record's index held. It writes
 * each change of row back into the record, and it ends with Accepted on OK or Return and Rejected
 * on Escape. DoModal with no items still returns 1 and index 0. CentredOn places a window on its
 * parent's centre.
 */
#include "dialogs/list_select_dialog.h"

#include "editing/ui_text.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QPushButton* Button(QDialog& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

// The click goes to the viewport at the centre of the row's rectangle, because the list's
// viewport, not the list widget itself, receives mouse events.
void ClickRow(QListWidget* list, int row) {
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

ListSelectDialog Windows() {
    ListSelectDialog record;
    record.title = "Select Window";
    record.items = {"   4194305 : Table 1", "   4194306 : Table 2", "   4194307 : Lobby"};
    // Seven is outside the three rows, so any test can see the window overwrite the index.
    record.selected = 7;
    return record;
}

TEST(ListSelect, OkWithoutTouchingGivesTheFirstEntryWhichIsTheOneShown) {
    ListSelectDialog record = Windows();
    ListSelectWindow window(record, nullptr);
    window.open();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Select Window"));
    ASSERT_EQ(window.List()->count(), 3);
    EXPECT_EQ(window.List()->item(2)->text(), QStringLiteral("   4194307 : Lobby"));
    // Only row 0 is selected, even though the record asked for 7.
    EXPECT_EQ(window.List()->selectedItems(), QList<QListWidgetItem*>{window.List()->item(0)});
    QTest::mouseClick(Button(window, QStringLiteral("OK")), Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(record.selected, 0);
}

TEST(ListSelect, TheArrowKeysMoveThroughTheListFromTheStart) {
    ListSelectDialog record = Windows();
    ListSelectWindow window(record, nullptr);
    window.show();
    // The window must be active before the list can be the focus widget and receive the key
    // clicks.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QListWidget* list = window.List();
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(list->item(0)->isSelected());

    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    // The record already holds 1 here, before the dialog is accepted.
    EXPECT_EQ(record.selected, 1);
    QTest::keyClick(list, Qt::Key_Return); // what the default button, OK, does
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(record.selected, 1);
}

TEST(ListSelect, Latin1NamesShowAsTheirCharacters) {
    ListSelectDialog record;
    // The record carries Latin-1 bytes; the shown title and rows must hold the same characters as
    // Unicode.
    record.title = Latin1ToUtf8("Fen\xEAtre");
    record.items = {Latin1ToUtf8("   4194305 : r\xE9gion")};
    ListSelectWindow window(record, nullptr);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Fen\u00eatre"));
    EXPECT_EQ(window.List()->item(0)->text(), QStringLiteral("   4194305 : r\u00e9gion"));
}

TEST(ListSelect, TheLastSelectedEntryCounts) {
    ListSelectDialog record = Windows();
    ListSelectWindow window(record, nullptr);
    window.open();
    ClickRow(window.List(), 2);
    // Row 1 was clicked last, so the index is 1, not 2.
    ClickRow(window.List(), 1);
    QTest::mouseClick(Button(window, QStringLiteral("OK")), Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(record.selected, 1);
}

// DoModal runs its own event loop, so the inspection and the OK click are queued with a zero-delay
// timer to run inside it.
TEST(ListSelect, EmptyListStillEndsWithOkAndIndexZero) {
    ListSelectDialog record;
    record.title = "Select Window";
    // The starting index of 5 must become 0 even though there is no row to point at.
    record.selected = 5;
    int shownRows = -1;
    bool anySelected = true;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<ListSelectWindow*>(top); window && window->isVisible()) {
                shownRows = window->List()->count();
                anySelected =
                    !window->List()->selectedItems().isEmpty() || window->List()->currentRow() != -1;
                QTest::mouseClick(Button(*window, QStringLiteral("OK")), Qt::LeftButton);
            }
        }
    });
    // If the window is never found, this timer rejects it after five seconds so DoModal returns
    // instead of blocking the test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<ListSelectWindow*>(top)) window->reject();
        }
    });
    guard.start(5000);
    EXPECT_EQ(record.DoModal(), 1);
    EXPECT_EQ(record.selected, 0);
    EXPECT_EQ(shownRows, 0);
    EXPECT_FALSE(anySelected);
}

TEST(ListSelect, CancelAndEscape) {
    ListSelectDialog record = Windows();
    ListSelectWindow window(record, nullptr);
    window.open();
    QTest::keyClick(window.List(), Qt::Key_Escape);
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

// The expected points fit (left + (left + width)) / 2 - w / 2 on each axis, with division
// truncating toward zero. For the second case, x = (-300 + 101) / 2 - 200 / 2 = -99 - 100 = -199
// and y = (100 + 400) / 2 - 101 / 2 = 250 - 50 = 200. The third case stays at negative
// coordinates, with no clamping.
TEST(ListSelect, CentredOnTheParentWithoutClamping) {
    struct Case {
        QRect parent;
        int width;
        int height;
        QPoint expected;
    };
    const Case cases[] = {
        {QRect(0, 0, 800, 600), 200, 100, QPoint(300, 250)},
        {QRect(-300, 100, 401, 300), 200, 101, QPoint(-199, 200)}, // (-199 / 2) truncates to -99, not -100
        {QRect(-900, -500, 400, 300), 200, 100, QPoint(-800, -400)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CentredOn(c.parent, c.width, c.height), c.expected);
    }
}

} // namespace
