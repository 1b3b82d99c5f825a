/*
 * Lends the dialog's WidgetFields to the editor on construction and takes them back on
 * destruction.
 */
#include "dialogs/editor_dialog.h"

#include "editing/field_editor.h"

#include <utility>

EditorDialog::EditorDialog(FieldEditor& editor, QWidget* mainFrame, std::function<void()> showState)
    : ModelessDialog(mainFrame), editor_(editor), fields_(std::move(showState)) {
    editor_.SetFields(&fields_);
}

EditorDialog::~EditorDialog() {
    editor_.SetFields(nullptr);
}
