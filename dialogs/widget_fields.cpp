/*
 * Maps control ids to widgets through QPointer, so a destroyed widget reads as unbound, and turns
 * the DialogFields calls into calls on whatever widget type the id names. GetText and SetText try
 * the types in a fixed order, line edit first and label last; an unbound id, or a widget of no
 * known type, reads as empty and ignores writes. Selections and checks made by the program run
 * under a QSignalBlocker, while edit texts are set unblocked. StateChanged only forwards to the
 * callback given at construction.
 */
#include "dialogs/widget_fields.h"

#include "dialogs/qt_text.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <utility>

namespace {

// The table-map texts break lines with "\r\n"; the text widgets hold bare line feeds.
std::string WithCrLf(const QString& plain) {
    // A copy, since replace works in place: "a\nb" becomes "a\r\nb".
    QString text = plain;
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return FromQString(text);
}

} // namespace

WidgetFields::WidgetFields(std::function<void()> onStateChanged)
    : onStateChanged_(std::move(onStateChanged)) {}

void WidgetFields::Bind(int control, QWidget* widget) {
    // Control 1004 gets the object name "1004".
    widget->setObjectName(QString::number(control));
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setTextFormat(Qt::PlainText);
    // Binding an id again replaces the widget held for it.
    widgets_[control] = widget;
}

QPushButton* WidgetFields::BindButton(int control, const QString& text, QWidget* parent,
                                      std::function<void()> pressed) {
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    Bind(control, button);
    // The button is the connection's context, so the connection ends with the button; the lambda
    // owns the moved `pressed`.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [pressed = std::move(pressed)] { pressed(); });
    return button;
}

QWidget* WidgetFields::Widget(int control) const {
    const auto found = widgets_.find(control);
    // A QPointer whose widget was deleted gives null here, just as an id never bound does.
    return found != widgets_.end() ? found->second.data() : nullptr;
}

std::string WidgetFields::GetText(int control) {
    QWidget* widget = Widget(control);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return FromQString(edit->text());
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return WithCrLf(edit->toPlainText());
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) return WithCrLf(edit->toPlainText());
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // A drop-down list with no current item (index -1) reads as empty rather than as whatever
        // currentText gives.
        if (combo->isEditable() || combo->currentIndex() >= 0) return FromQString(combo->currentText());
        return {};
    }
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        // With several items selected, the first one that selectedItems lists is returned.
        return selected.isEmpty() ? std::string() : FromQString(selected.first()->text());
    }
    // Buttons are tried before labels; a push button or check box gives its caption.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return FromQString(button->text());
    if (auto* label = qobject_cast<QLabel*>(widget)) return FromQString(label->text());
    return {};
}

void WidgetFields::SetText(int control, const std::string& text) {
    QWidget* widget = Widget(control);
    const QString value = ToQString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Edits are set without a blocker, so their change signals fire as after typing.
        edit->setText(value);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        edit->setPlainText(value);
    } else if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
        edit->setPlainText(value);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Nothing picked stays nothing picked: an empty text names no item.
        for (int i = 0; !value.isEmpty() && i < combo->count(); ++i) {
            // The match is a case-insensitive prefix and the first in item order wins: "ab" picks
            // "Abc" even when "ab" itself comes later.
            if (combo->itemText(i).startsWith(value, Qt::CaseInsensitive)) {
                // The blocker lasts until the return, so the index change emits nothing.
                const QSignalBlocker blocker(combo);
                combo->setCurrentIndex(i);
                return;
            }
        }
        // No item matches: a drop-down list keeps its selection, a combo with an edit takes the text.
        if (combo->isEditable()) {
            const QSignalBlocker blocker(combo);
            // Only an editable combo takes an unmatched text, again without signals.
            combo->setEditText(value);
        }
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        // One blocker covers this whole branch, so neither clearing nor picking emits a selection
        // signal.
        const QSignalBlocker blocker(list);
        // An empty text is no item picked: the one picked before is highlighted no more.
        if (value.isEmpty()) {
            list->clearSelection();
            list->setCurrentItem(nullptr);
            return;
        }
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().startsWith(value, Qt::CaseInsensitive)) {
                // A text that matches no item leaves the selection as it was; a match is also
                // scrolled into view.
                list->setCurrentRow(i);
                list->scrollToItem(list->item(i));
                return;
            }
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(value);
    }
}

int WidgetFields::GetCheck(int control) {
    auto* button = qobject_cast<QAbstractButton*>(Widget(control));
    // An unbound id or a widget that is no button reads as 0.
    return button != nullptr && button->isChecked() ? 1 : 0;
}

void WidgetFields::SetCheck(int control, int checked) {
    auto* button = qobject_cast<QAbstractButton*>(Widget(control));
    if (button == nullptr) return;
    const QSignalBlocker blocker(button);
    // Any nonzero `checked` checks the button, and no toggled signal is sent.
    button->setChecked(checked != 0);
}

void WidgetFields::Focus(int control) {
    QWidget* widget = Widget(control);
    if (widget == nullptr) return;
    widget->setFocus(Qt::OtherFocusReason);
    // The whole rejected text is selected, ready to be typed over.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
}

void WidgetFields::StateChanged() {
    // Without a callback the call does nothing.
    if (onStateChanged_) onStateChanged_();
}
