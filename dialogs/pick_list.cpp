/*
 * A single-selection list that reports a name through the picked callback when the selection
 * changes and also when the user clicks the entry already selected. Names arrive in Latin-1 and
 * are shown converted to UTF-8; the name passed back is the shown text after FromQString. Both
 * refill methods block signals, so only the user's actions reach the callback.
 */
#include "dialogs/pick_list.h"

#include "dialogs/qt_text.h"
#include "editing/ui_text.h"

#include <QSignalBlocker>
#include <utility>

namespace {

QStringList Shown(const std::vector<std::string>& names) {
    QStringList items;
    for (const std::string& name : names)
        items.append(ToQString(Latin1ToUtf8(name)));
    return items;
}

} // namespace

PickList::PickList(QWidget* parent, int minimumLetters, std::function<void(const std::string& text)> picked)
    : QListWidget(parent), picked_(std::move(picked)) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * minimumLetters);
    connect(this, &QListWidget::itemSelectionChanged, this, &PickList::OnSelectionChanged);
    connect(this, &QListWidget::itemClicked, this, &PickList::OnItemClicked);
}

void PickList::Fill(const std::vector<std::string>& names) {
    // Blocked so that clearing and refilling fire no selection change.
    const QSignalBlocker blocker(this);
    clear();
    addItems(Shown(names));
}

void PickList::Update(const std::vector<std::string>& names) {
    const QStringList items = Shown(names);
    // Compares the item texts in order; any difference in count or text means a full refill.
    bool same = count() == items.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = item(i)->text() == items[i];
    // An unchanged list keeps its items, and so its selection.
    if (same) return;
    const QSignalBlocker blocker(this);
    clear();
    addItems(items);
}

void PickList::mousePressEvent(QMouseEvent* event) {
    const QList<QListWidgetItem*> selected = selectedItems();
    // Recorded before the base handler moves the selection; -1 when nothing is selected.
    selectedBeforePress_ = selected.isEmpty() ? -1 : row(selected.first());
    QListWidget::mousePressEvent(event);
}

void PickList::OnSelectionChanged() {
    const QList<QListWidgetItem*> selected = selectedItems();
    if (!selected.isEmpty()) picked_(FromQString(selected.first()->text()));
}

void PickList::OnItemClicked(QListWidgetItem* item) {
    // A click on the row already selected changes no selection, so it is reported here. Example:
    // row 2 selected, click row 2 reports it; a click on row 3 was already reported by
    // OnSelectionChanged and is not reported again.
    const bool wasSelected = row(item) == selectedBeforePress_;
    selectedBeforePress_ = -1;
    if (wasSelected) picked_(FromQString(item->text()));
}
