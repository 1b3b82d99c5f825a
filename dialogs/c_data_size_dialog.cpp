#include "dialogs/c_data_size_dialog.h"

#include "dialogs/qt_text.h"
#include "editing/c_data_size.h"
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
    : ModelessDialog(mainFrame), sizes_(sizes), fields_([this] { RefreshList(); }) {
    setWindowTitle(QStringLiteral("Data Size Editor"));
    BuildControls();

    sizes_.SetFields(&fields_);
    sizes_.OnInitDialog();
}

CDataSizeDialog::~CDataSizeDialog() {
    sizes_.SetFields(nullptr);
}

void CDataSizeDialog::BuildControls() {
    auto button = [this](int id, const QString& text) {
        auto* pushButton = new QPushButton(text, this);
        // No default button: Enter must not press anything.
        pushButton->setAutoDefault(false);
        fields_.Bind(id, pushButton);
        connect(pushButton, &QAbstractButton::clicked, this, [this, id] { sizes_.OnButton(id); });
        return pushButton;
    };
    auto digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    auto group = [this](const QString& title, int id, QValidator* validator) {
        auto* box = new QGroupBox(title, this);
        auto* edit = new QLineEdit(box);
        if (validator != nullptr) edit->setValidator(validator);
        fields_.Bind(id, edit);
        auto* layout = new QHBoxLayout(box);
        layout->addWidget(edit);
        return box;
    };

    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSortingEnabled(false);
    list_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 14);
    fields_.Bind(CDataSize::kList, list_);
    list_->viewport()->installEventFilter(this);
    connect(list_, &QListWidget::itemSelectionChanged, this, &CDataSizeDialog::OnListSelectionChanged);
    connect(list_, &QListWidget::itemClicked, this, &CDataSizeDialog::OnListItemClicked);

    auto* numbers = new QHBoxLayout;
    numbers->addWidget(group(QStringLiteral("X"), CDataSize::kX, digits));
    numbers->addWidget(group(QStringLiteral("Y"), CDataSize::kY, digits));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(CDataSize::kLoad, QStringLiteral("&Load")));
    buttons->addWidget(button(CDataSize::kSave, QStringLiteral("&Save")));
    buttons->addWidget(button(CDataSize::kSort, QStringLiteral("Sort")));

    auto* right = new QVBoxLayout;
    right->addWidget(group(QStringLiteral("Name"), CDataSize::kName, nullptr));
    right->addLayout(numbers);
    right->addLayout(buttons);
    right->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(right, 1);
}

void CDataSizeDialog::RefreshList() {
    QStringList names;
    for (const std::string& name : sizes_.ListEntries())
        names.append(ToQString(Latin1ToUtf8(name)));
    bool same = list_->count() == names.size();
    for (int i = 0; same && i < names.size(); ++i)
        same = list_->item(i)->text() == names[i];
    // Rebuilt only when the entries changed: a refresh also runs inside the list's own click handling.
    if (same) return;
    const QSignalBlocker blocker(list_);
    list_->clear();
    list_->addItems(names);
}

void CDataSizeDialog::OnListSelectionChanged() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (!selected.isEmpty()) sizes_.OnSelChangeList(FromQString(selected.first()->text()));
}

void CDataSizeDialog::OnListItemClicked(QListWidgetItem* item) {
    // A click on the item that was already selected changes no selection, yet it loads that size again.
    const bool wasSelected = list_->row(item) == selectedBeforePress_;
    selectedBeforePress_ = -1;
    if (wasSelected) sizes_.OnSelChangeList(FromQString(item->text()));
}

bool CDataSizeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        selectedBeforePress_ = selected.isEmpty() ? -1 : list_->row(selected.first());
    }
    return QDialog::eventFilter(watched, event);
}

void CDataSizeDialog::Shown() {
    sizes_.OnShowWindow(true);
}
