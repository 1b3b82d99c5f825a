#include "dialogs/qt_ui_services.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Presses a key in the question box once it is up, as a user at the keyboard would.
bool AnswerWithKey(Qt::Key key) {
    QTimer::singleShot(0, [key] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(qobject_cast<QMessageBox*>(box), nullptr);
        QTest::keyClick(box, key);
    });
    QtUiServices ui;
    return ui.AskYesNo("Saving over it loses the rest of the file.\nSave over it?");
}

} // namespace

TEST(QtUiServices, EnterInAQuestionDoesNotDoTheIrreversibleThing) {
    EXPECT_FALSE(AnswerWithKey(Qt::Key_Return));
    EXPECT_TRUE(AnswerWithKey(Qt::Key_Y));
}
