/*
 * Builds the symbol editor's window over CDataString. The Name and Text edits and four buttons are
 * bound by id in WidgetFields, and each button passes its id to OnButton. The title starts as
 * kCaption, and the showState callback replaces it with the logic's Title whenever that changes.
 * LongestTitle is recorded first so the first show makes the window wide enough for the largest
 * title. OnInitDialog runs only after every control is bound.
 */
#include "dialogs/c_data_string_dialog.h"

#include "dialogs/qt_text.h"
#include "editing/c_data_string.h"
#include "editing/field_exchange.h"
#include "model/symbol_table.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDataStringDialog::CDataStringDialog(CDataString& symbols, QWidget* mainFrame)
    : EditorDialog(symbols, mainFrame, [this] { setWindowTitle(ToQString(symbols_.Title())); }),
      symbols_(symbols) {
    setWindowTitle(ToQString(CDataString::kCaption));
    SetLongestTitle(ToQString(CDataString::LongestTitle()));
    BuildControls();

    symbols_.OnInitDialog();
}

void CDataStringDialog::BuildControls() {
    auto group = [this](const QString& title, int id, int maxLength) {
        auto* box = new QGroupBox(title, this);
        auto* edit = new QLineEdit(box);
        edit->setMaxLength(maxLength);
        Fields().Bind(id, edit);
        auto* layout = new QHBoxLayout(box);
        layout->addWidget(edit);
        return box;
    };
    // The button ids and labels, in their left-to-right order; '&' marks each label's mnemonic
    // letter.
    static constexpr struct {
        int id;
        const char* text;
    } kButtons[] = {{CDataString::kLoad, "&Load"},
                    {CDataString::kSave, "&Save"},
                    {CDataString::kErase, "&Erase"},
                    {CDataString::kNext, "&Next"}};
    auto* buttons = new QHBoxLayout;
    // No default button: Enter must not press anything.
    for (const auto& entry : kButtons) {
        // The lambda captures a copy of the id, so each button reports its own id.
        buttons->addWidget(Fields().BindButton(entry.id, QString::fromLatin1(entry.text), this,
                                               [this, id = entry.id] { symbols_.OnButton(id); }));
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group(QStringLiteral("Name"), CDataString::kName, kNameChars));
    QGroupBox* text = group(QStringLiteral("Text"), CDataString::kText, kSymbolTextWidth - 1);
    // At least 30 'M' widths, so a long symbol text can be read without scrolling.
    text->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    layout->addWidget(text);
    layout->addLayout(buttons);
    layout->addStretch(1);
}
