/*
 * Runs a modal one-line prompt. Each edit is checked against the allowed set. Accepted text
 * becomes value_, and the caret position is remembered; refused text is rolled back to value_. OK
 * and Cancel end exec, which DoModal turns into IDOK or IDCANCEL, and GetValue then returns the
 * last accepted text. The Random button writes a clock reading into both the value and the field.
 */
#include "dialogs/getvaldlg.h"

#include "dialogs/qt_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <chrono>
#include <cstdio>

bool ValueHasOnlyAllowedChars(const std::string& value, const std::string& allowed) {
    // An empty set skips the check entirely.
    if (allowed.empty()) return true;
    // By character, not by byte: é (C3 A9) is not among © and Ã (C2 A9, C3 83), though its bytes are.
    const QList<uint> permitted = ToQString(allowed).toUcs4();
    // Each code point is looked up linearly in the permitted list.
    for (const uint c : ToQString(value).toUcs4()) {
        if (!permitted.contains(c)) return false;
    }
    return true;
}

getvaldlg::getvaldlg(QWidget* parent, const std::string& caption, const std::string& prompt,
                     const std::string& value, const std::string& allowed, int random)
    : QDialog(parent), caption_(caption), prompt_(prompt), value_(value), allowed_(allowed), random_(random) {
    promptLabel_ = new QLabel(this);
    promptLabel_->setTextFormat(Qt::PlainText);
    edit_ = new QLineEdit(this);
    edit_->setMaxLength(kMaxValueLength);
    edit_->setMinimumWidth(260);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    randomButton_ = new QPushButton(this);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    // Enter does what OK does, and nothing else becomes the default on focus.
    okButton_->setAutoDefault(false);
    okButton_->setDefault(true);
    randomButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(randomButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel_);
    layout->addWidget(edit_);
    layout->addLayout(buttons);

    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(randomButton_, &QPushButton::clicked, this, &getvaldlg::OnRandom);
    // Connected before OnInitDialog, so filling in the initial value already goes through
    // OnChangeValue and sets caretPosition_.
    connect(edit_, &QLineEdit::textChanged, this, &getvaldlg::OnChangeValue);

    OnInitDialog();
}

void getvaldlg::OnInitDialog() {
    promptLabel_->setText(ToQString(prompt_));
    if (random_ != 0) {
        randomButton_->setText(QStringLiteral("Random"));
    } else {
        // Hidden, not merely disabled: it cannot be pressed or reached with Tab.
        randomButton_->hide();
    }
    setWindowTitle(ToQString(caption_));
    SetEditText(value_);
    edit_->setFocus();
}

int getvaldlg::DoModal() {
    // exec blocks until accept or reject; any result other than Accepted counts as cancel.
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

bool getvaldlg::IsValid() const {
    return ValueHasOnlyAllowedChars(value_, allowed_);
}

// Stores the text unchecked; IsValid tests it against the allowed set afterwards.
std::string getvaldlg::SetValue(const std::string& text) {
    value_ = text;
    return value_;
}

std::string getvaldlg::GetEditText() const {
    return FromQString(edit_->text());
}

std::string getvaldlg::SetEditText(const std::string& text) {
    // The field holds one line.
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    edit_->setText(ToQString(line));
    // Returns what the field actually holds, which setMaxLength may have cut to 255 characters.
    return GetEditText();
}

void getvaldlg::OnChangeValue() {
    std::string text = GetEditText();
    if (ValueHasOnlyAllowedChars(text, allowed_)) {
        value_ = text;
        caretPosition_ = edit_->cursorPosition();
        return;
    }
    // A refused character: put the last accepted text back, with the caret where it was before.
    const QSignalBlocker blocker(edit_);
    edit_->setText(ToQString(value_));
    edit_->setCursorPosition(caretPosition_);
}

std::string getvaldlg::FormatRandomValue(std::uint64_t counter) {
    char text[16];
    // Only the low 32 bits are kept: the counter 4294967301 (2^32 + 5) gives "5". Sixteen bytes
    // fit the ten digits and the terminator.
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(static_cast<std::uint32_t>(counter)));
    return text;
}

void getvaldlg::OnRandom() {
    // The number is a steady_clock tick count, not the output of a random generator.
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    std::string text = FormatRandomValue(static_cast<std::uint64_t>(ticks));
    // value_ is set first, so if OnChangeValue refuses the digits, its rollback puts the same
    // digits back.
    SetValue(text);
    SetEditText(text);
}
