/*
 * Runs a modal list chooser over a ListSelectDialog record. DoModal builds a ListSelectWindow on
 * the stack, which fills the list, resets selected to 0 and writes every new selection's row back
 * into the record. The window centres itself on its owner's top-level frame each time it is shown.
 * On closing, done lets the Closing callback act while the window is still visible, and calls what
 * the callback returns after the dialog is hidden.
 */
#include "dialogs/list_select_dialog.h"

#include "dialogs/qt_text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

QPoint CentredOn(const QRect& parent, int width, int height) {
    // Window rectangles with exclusive right and bottom, as the centring rule is written for them.
    const long long left = parent.left();
    const long long top = parent.top();
    const long long right = left + parent.width();
    const long long bottom = top + parent.height();
    // Done in long long so left + right cannot overflow int. Example: left 100, width 400 gives
    // right 500 and centre 300; a window 201 wide takes 201 / 2 = 100, so x = 200.
    const long long x = (left + right) / 2 - width / 2;
    const long long y = (top + bottom) / 2 - height / 2;
    return QPoint(static_cast<int>(x), static_cast<int>(y));
}

ListSelectWindow::ListSelectWindow(ListSelectDialog& record, QWidget* owner,
                                   ListSelectDialog::Closing closing)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint), record_(record),
      closing_(std::move(closing)) {
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok->setAutoDefault(false);
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSortingEnabled(false);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setMinimumSize(480, 190);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    // The buttons sit above the list.
    layout->addLayout(buttons);
    layout->addWidget(list_);

    // Reset so the record matches the first row, which is shown selected.
    record_.selected = 0;
    setWindowTitle(ToQString(record_.title));
    {
        const QSignalBlocker blocker(list_);
        for (const std::string& item : record_.items)
            new QListWidgetItem(ToQString(item), list_);
        // OK without a choice takes the first entry, so that is the one shown.
        list_->setCurrentRow(record_.items.empty() ? -1 : 0);
    }
    // The arrow keys move through the entries from the start, not through the buttons.
    list_->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemSelectionChanged, this, &ListSelectWindow::OnSelectionChanged);
}

void ListSelectWindow::OnSelectionChanged() {
    const QList<QListWidgetItem*> chosen = list_->selectedItems();
    // When the selection is cleared, the record keeps the last selected row.
    if (!chosen.isEmpty()) record_.selected = list_->row(chosen.first());
}

void ListSelectWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWidget* parent = parentWidget()) {
        const QRect frame = frameGeometry();
        // Uses the owner's top-level window, so an owner that is a child widget still centres the
        // chooser on its frame. This runs after the base showEvent, when the frame size is known.
        move(CentredOn(parent->window()->frameGeometry(), frame.width(), frame.height()));
    }
}

void ListSelectWindow::done(int result) {
    // The callback runs only when a Closing is set and the window is still visible; it receives
    // the native window id.
    const std::function<void()> hidden = closing_ && isVisible() ? closing_(internalWinId()) : nullptr;
    QDialog::done(result);
    if (hidden) hidden();
}

int ListSelectDialog::DoModal(QWidget* owner, const Closing& closing) {
    // activeWindow may be null; the window then has no parent and showEvent skips centring.
    if (owner == nullptr) owner = QApplication::activeWindow();
    ListSelectWindow window(*this, owner, closing);
    // The window is destroyed on return; the result lives in this record.
    return window.exec() == QDialog::Accepted ? 1 : 2;
}
