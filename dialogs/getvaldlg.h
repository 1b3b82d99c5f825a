// The one-line modal value prompt: a caption, a line of prompt text, an edit field with an initial value,
// OK and Cancel, and an optional Random button that fills in a number.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

// Dialog results, as callers compare them.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

class getvaldlg : public QDialog {
    Q_OBJECT

public:
    // Every text is UTF-8, the value given and the value got back too; a caller whose value is a table-map
    // text converts it on both sides. Every caller here passes no parent, an empty allowed set (every
    // character allowed) and a zero random flag.
    getvaldlg(QWidget* parent, const std::string& caption, const std::string& prompt,
              const std::string& value, const std::string& allowed = {}, int random = 0);

    // Runs the dialog: IDOK or IDCANCEL (Cancel, Escape and the close box).
    int DoModal();

    std::string GetValue() const { return value_; }
    // Whether the stored value holds only allowed characters; an empty allowed set allows everything.
    virtual bool IsValid() const;
    std::string SetValue(const std::string& text);
    std::string GetEditText() const;
    std::string SetEditText(const std::string& text);

    // The longest value the field takes, in characters; longer initial values are cut to it.
    static constexpr int kMaxValueLength = 255;

    // The Random button's text: the low 32 bits of a counter reading in unsigned decimal.
    static std::string FormatRandomValue(std::uint64_t counter);

private:
    void OnInitDialog();
    void OnChangeValue();
    void OnRandom();

    int caretPosition_ = 0;
    std::string caption_;
    std::string prompt_;
    std::string value_;
    std::string allowed_;
    int random_ = 0;

    QLabel* promptLabel_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* randomButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

// True when every character of `value` occurs in `allowed`, both UTF-8 (an empty set allows every value).
bool ValueHasOnlyAllowedChars(const std::string& value, const std::string& allowed);
