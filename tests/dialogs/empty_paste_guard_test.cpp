// A paste key in a text field with no text on the clipboard does nothing; a paste of text still pastes.
#include "dialogs/empty_paste_guard.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

// QString() leaves the data with no text format at all, while an empty literal sets an empty text,
// so "nothing" and "an empty text" are different clipboards; the clipboard takes ownership of the
// returned object.
QMimeData* Offering(const QString& text, bool image) {
    auto* data = new QMimeData;
    if (!text.isNull()) data->setText(text);
    if (image) data->setImageData(QImage(2, 2, QImage::Format_RGB32));
    return data;
}

TEST(EmptyPasteGuard, OnlyTextOnTheClipboardReachesAField) {
    EmptyPasteGuard guard;
    // Installed on the application object, so the guard sees the key events of both fields before
    // the fields handle them.
    QApplication::instance()->installEventFilter(&guard);
    QLineEdit line;
    QPlainTextEdit plain; // editable: Qt's own paste of a clipboard without data crashes here
    const struct {
        const char* what;
        QString text;
        bool image;
        bool pastes;
    } cases[] = {
        {"nothing", QString(), false, false},
        {"an image only", QString(), true, false},
        {"an empty text", QStringLiteral(""), false, false},
        {"text", QStringLiteral("new"), false, true},
    };
    for (const auto& c : cases) {
        // Every clipboard case is tried with both paste keys, Ctrl+V and Shift+Insert.
        for (const auto& [key, modifier] :
             {std::pair{Qt::Key_V, Qt::ControlModifier}, std::pair{Qt::Key_Insert, Qt::ShiftModifier}}) {
            SCOPED_TRACE(std::string(c.what) + (key == Qt::Key_V ? " Ctrl+V" : " Shift+Insert"));
            // Both fields are reset to "old" with all of it selected before each key, so a paste
            // replaces the whole text and the field reads "new" only if the paste went through.
            line.setText(QStringLiteral("old"));
            line.selectAll();
            plain.setPlainText(QStringLiteral("old"));
            plain.selectAll();
            QGuiApplication::clipboard()->setMimeData(Offering(c.text, c.image));
            QTest::keyClick(&line, key, modifier);
            QTest::keyClick(&plain, key, modifier);
            const QString expected = c.pastes ? QStringLiteral("new") : QStringLiteral("old");
            EXPECT_EQ(line.text(), expected);
            EXPECT_EQ(plain.toPlainText(), expected);
        }
    }
}

} // namespace
