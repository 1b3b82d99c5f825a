/*
 * Drives getvaldlg, the single-line value prompt, with real key and mouse events: its caption,
 * label and initial text, the OK, Cancel and Escape outcomes, DoModal's return codes, the optional
 * Random button, the allowed-character filter, and UTF-8 in and out. Most tests show the prompt
 * with open() so they can click without blocking. The DoModal test queues timers that press a
 * button once the nested loop is running.
 */
#include "dialogs/getvaldlg.h"

#include "editing/ui_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Matches the button's exact text, '&' included; returns null when no button has that text.
QPushButton* Button(QDialog& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

// Types any characters; QTest's key clicks know only ASCII keys.
void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // Each character goes out as a press and a release with Key_unknown, with the character
        // carried as the event text, so the edit inserts it by its text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// random is handed to the constructor; the default 0 leaves the Random button hidden.
std::unique_ptr<getvaldlg> OpenPrompt(const std::string& value, const std::string& allowed = {},
                                      int random = 0) {
    auto dialog =
        std::make_unique<getvaldlg>(nullptr, "SELECT KEYWORD", "Enter keyword", value, allowed, random);
    dialog->open(); // shown without a nested event loop
    return dialog;
}

TEST(ValuePrompt, ShowsCaptionPromptAndInitialValue) {
    auto dialog = OpenPrompt("p0");
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("SELECT KEYWORD"));
    EXPECT_EQ(dialog->findChild<QLabel*>()->text(), QStringLiteral("Enter keyword"));
    EXPECT_EQ(dialog->findChild<QLineEdit*>()->text(), QStringLiteral("p0"));
    EXPECT_EQ(dialog->GetEditText(), "p0");
}

TEST(ValuePrompt, OkReturnsTheFieldAsLastChanged) {
    struct Case {
        const char* initial;
        int backspaces;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"p0", 0, "", "p0"},        // untouched: the initial value
        {"p0", 2, "", ""},          // emptied: an empty text
        {"p0", 1, "1bet", "p1bet"}, // edited
    };
    for (const Case& c : cases) {
        auto dialog = OpenPrompt(c.initial);
        QLineEdit* edit = dialog->findChild<QLineEdit*>();
        edit->setFocus();
        // The cursor goes to the end, so backspaces remove the last characters: "p0" loses its
        // '0', and typing "1bet" then gives "p1bet".
        edit->end(false);
        for (int i = 0; i < c.backspaces; ++i)
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        QTest::mouseClick(Button(*dialog, QStringLiteral("OK")), Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.initial;
        EXPECT_EQ(dialog->GetValue(), c.expected) << c.initial;
    }
}

TEST(ValuePrompt, CancelAndEscapeEndWithoutOk) {
    auto cancelled = OpenPrompt("x");
    QTest::mouseClick(Button(*cancelled, QStringLiteral("Cancel")), Qt::LeftButton);
    EXPECT_EQ(cancelled->result(), QDialog::Rejected);

    auto escaped = OpenPrompt("x");
    QTest::keyClick(escaped->findChild<QLineEdit*>(), Qt::Key_Escape);
    EXPECT_EQ(escaped->result(), QDialog::Rejected);
    EXPECT_FALSE(escaped->isVisible());
}

TEST(ValuePrompt, DoModalMapsTheEndToOkOrCancel) {
    for (const bool ok : {true, false}) {
        getvaldlg dialog(nullptr, "SELECT OFFSET", "Enter Offset", "0,0");
        // The timer fires inside DoModal's nested loop. It is tied to the dialog, so it cannot
        // fire after the dialog is gone.
        QTimer::singleShot(0, &dialog, [&dialog, ok] {
            QTest::mouseClick(Button(dialog, ok ? QStringLiteral("OK") : QStringLiteral("Cancel")),
                              Qt::LeftButton);
        });
        QTimer::singleShot(5000, &dialog, &QDialog::reject); // never left waiting
        // An accepted dialog maps to IDOK and a rejected one to IDCANCEL.
        EXPECT_EQ(dialog.DoModal(), ok ? IDOK : IDCANCEL);
    }
}

TEST(ValuePrompt, RandomButtonHiddenUnlessAsked) {
    auto plain = OpenPrompt("");
    QPushButton* hidden = nullptr;
    // With random 0 the button still exists but is hidden; it is found as the one button that is
    // neither OK nor Cancel.
    for (QPushButton* button : plain->findChildren<QPushButton*>()) {
        if (button->text() != QStringLiteral("OK") && button->text() != QStringLiteral("Cancel"))
            hidden = button;
    }
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->isHidden());

    auto withRandom = OpenPrompt("", {}, 1);
    QPushButton* random = Button(*withRandom, QStringLiteral("Random"));
    ASSERT_NE(random, nullptr);
    EXPECT_FALSE(random->isHidden());
    QTest::mouseClick(random, Qt::LeftButton);
    const std::string value = withRandom->GetValue();
    ASSERT_FALSE(value.empty());
    // Random puts a decimal number in the value, and the edit shows that same text.
    EXPECT_EQ(value.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(withRandom->GetEditText(), value);
}

TEST(ValuePrompt, RandomTextIsTheCountersLow32Bits) {
    // Only the low 32 bits are printed: 0x1'0000'0007 gives "7", and 0xFFFF'FFFF gives
    // "4294967295".
    EXPECT_EQ(getvaldlg::FormatRandomValue(0), "0");
    EXPECT_EQ(getvaldlg::FormatRandomValue(0x1'0000'0007ull), "7");
    EXPECT_EQ(getvaldlg::FormatRandomValue(0xFFFF'FFFFull), "4294967295");
}

TEST(ValuePrompt, AllowedCharactersAreWholeCharacters) {
    struct Case {
        const char* value;
        const char* allowed;
        bool expected;
    };
    // An empty allowed set lets anything through. Otherwise each whole UTF-8 character must appear
    // in the set, so a character is refused even when its bytes occur in other characters there.
    const Case cases[] = {
        {"anything at all", "", true},
        {"", "0123", true},
        {"3120", "0123", true},
        {"31x", "0123", false},
        {"\xC3\xA9t\xC3\xA9", "t\xC3\xA9", true}, // "été" from "té"
        {"\xC3\xA9", "\xC2\xA9\xC3\x83", false},  // "é" is not among "©Ã", though its bytes are
        {"\xC3\xA9", "abc", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValueHasOnlyAllowedChars(c.value, c.allowed), c.expected) << c.value << " / " << c.allowed;
    }

    auto dialog = OpenPrompt("12", "0123456789\xC3\xA9");
    QLineEdit* edit = dialog->findChild<QLineEdit*>();
    edit->setFocus();
    edit->end(false);
    // 'x' and the last character are not in the allowed set and are dropped, so "12" followed by
    // the typed text becomes "1234" plus the allowed non-ASCII letter.
    Type(edit, QStringLiteral("3x4\u00e9\u00a9"));
    EXPECT_EQ(dialog->GetValue(), "1234\xC3\xA9");
    EXPECT_EQ(dialog->GetEditText(), "1234\xC3\xA9");
    EXPECT_TRUE(dialog->IsValid());
}

TEST(ValuePrompt, TakesAndGivesUtf8) {
    auto dialog = OpenPrompt(Latin1ToUtf8("r\xE9gion"));
    QLineEdit* edit = dialog->findChild<QLineEdit*>();
    EXPECT_EQ(edit->text(), QStringLiteral("r\u00e9gion"));
    edit->setFocus();
    edit->end(false);
    Type(edit, QStringLiteral("\u00fc\u20ac"));
    QTest::mouseClick(Button(*dialog, QStringLiteral("OK")), Qt::LeftButton);
    EXPECT_EQ(dialog->GetValue(), "r\xC3\xA9gion\xC3\xBC\xE2\x82\xAC");
    // Converting back, the character that Latin-1 cannot hold becomes '?', while the rest keep one
    // byte each.
    EXPECT_EQ(Utf8ToLatin1(dialog->GetValue()), "r\xE9gion\xFC?"); // as a caller stores it in a table map
}

TEST(ValuePrompt, OverlongInitialValueIsCut) {
    // A 300-character initial value is cut to kMaxValueLength before the dialog hands it back.
    auto dialog = OpenPrompt(std::string(300, 'v'));
    EXPECT_EQ(dialog->GetValue(), std::string(getvaldlg::kMaxValueLength, 'v'));
}

} // namespace
