/*
 * Builds the size editor's window and connects it to CDataSize. Each control is bound by its id in
 * the WidgetFields, and every button press and list pick goes to the logic's handler with that id.
 * The showState callback given to EditorDialog redraws the list from ListEntries whenever the
 * logic's list changes. The controls are bound before OnInitDialog runs, so every id the logic
 * fills already has a widget, and each show of the window is passed to the logic through
 * OnShowWindow.
 */
#include "dialogs/c_data_size_dialog.h"

#include "dialogs/pick_list.h"
#include "editing/c_data_size.h"
#include "editing/field_exchange.h"
#include "editing/ui_text.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

CDataSizeDialog::CDataSizeDialog(CDataSize& sizes, QWidget* mainFrame)
    : EditorDialog(sizes, mainFrame, [this] { RefreshList(); }), sizes_(sizes) {
    setWindowTitle(QStringLiteral("Data Size Editor"));
    BuildControls();

    // Last, after BuildControls: from here on the logic reaches the widgets through the bound
    // fields.
    sizes_.OnInitDialog();
}

void CDataSizeDialog::BuildControls() {
    // No default button: Enter must not press anything.
    auto button = [this](int id, const QString& text) {
        return Fields().BindButton(id, text, this, [this, id] { sizes_.OnButton(id); });
    };
    // Accepts only ASCII digits, including the empty text. The X and Y fields share it and the
    // dialog owns it.
    auto digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // A maxLength of 0 leaves the edit's default length limit in place.
    auto group = [this](const QString& title, int id, QValidator* validator, int maxLength = 0) {
        auto* box = new QGroupBox(title, this);
        auto* edit = new QLineEdit(box);
        if (validator != nullptr) edit->setValidator(validator);
        if (maxLength > 0) edit->setMaxLength(maxLength);
        Fields().Bind(id, edit);
        auto* layout = new QHBoxLayout(box);
        layout->addWidget(edit);
        return box;
    };

    // The list is at least 14 'M' widths wide, and each selection is passed on by name.
    list_ = new PickList(this, 14, [this](const std::string& name) { sizes_.OnSelChangeList(name); });
    Fields().Bind(CDataSize::kList, list_);

    auto* numbers = new QHBoxLayout;
    numbers->addWidget(group(QStringLiteral("X"), CDataSize::kX, digits));
    numbers->addWidget(group(QStringLiteral("Y"), CDataSize::kY, digits));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(CDataSize::kLoad, QStringLiteral("&Load")));
    buttons->addWidget(button(CDataSize::kSave, QStringLiteral("&Save")));
    buttons->addWidget(button(CDataSize::kSort, QStringLiteral("Sort")));

    auto* right = new QVBoxLayout;
    right->addWidget(group(QStringLiteral("Name"), CDataSize::kName, nullptr, kNameChars));
    right->addLayout(numbers);
    right->addLayout(buttons);
    right->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    // Only the right column has a stretch factor, so any extra width goes to the fields and
    // buttons, not to the list.
    layout->addLayout(right, 1);
}

void CDataSizeDialog::RefreshList() {
    // Update keeps the current items, and so the selection, when the names have not changed.
    list_->Update(sizes_.ListEntries());
}

void CDataSizeDialog::Shown() {
    // ModelessDialog::showEvent calls this after every show, not only the first.
    sizes_.OnShowWindow(true);
}
