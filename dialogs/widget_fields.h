// DialogFields over real widgets: a registry from control id to widget, shared by the editor dialogs. It
// knows line edits, multi-line edits (QPlainTextEdit, QTextEdit), drop-down lists (QComboBox), list boxes
// (QListWidget), check boxes and checkable push buttons (QAbstractButton) and static texts (QLabel).
#pragma once

#include "editing/dialog_fields.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

class QPushButton;

class WidgetFields : public DialogFields {
public:
    // onStateChanged runs for StateChanged; the dialog refreshes what lies beyond the fields there.
    explicit WidgetFields(std::function<void()> onStateChanged = {});

    // Registers the widget under the control id and names it after the id ("1004"), so that tests and
    // the dialog find it by number. A label is set to show plain text. The widget stays its parent's.
    void Bind(int control, QWidget* widget);
    // A push button of the parent, bound under the control id, whose click runs `pressed`. It is never an
    // auto-default button: Enter presses only what a dialog makes its default button.
    QPushButton* BindButton(int control, const QString& text, QWidget* parent, std::function<void()> pressed);
    // Null for an id that is not bound (or whose widget is gone).
    QWidget* Widget(int control) const;
    const std::map<int, QPointer<QWidget>>& Controls() const { return widgets_; }

    // A multi-line edit gives its lines with "\r\n" breaks, as the table-map texts hold them. Selecting an
    // item by text never emits the widget's signals: a programmatic selection must not look like the
    // user's. Edits do notify, as they would when typed.
    std::string GetText(int control) override;
    void SetText(int control, const std::string& text) override;
    int GetCheck(int control) override;
    void SetCheck(int control, int checked) override;
    void Focus(int control) override;
    void StateChanged() override;

private:
    std::map<int, QPointer<QWidget>> widgets_;
    std::function<void()> onStateChanged_;
};
