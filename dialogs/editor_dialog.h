// The window of an editor whose logic reaches its fields through DialogFields. The fields are the editor's
// from the moment the window is made until it is destroyed, so the editor never holds the fields of a
// window that is gone, and no window has to remember to give them back.
#pragma once

#include "dialogs/modeless_dialog.h"
#include "dialogs/widget_fields.h"

#include <functional>

class FieldEditor;

class EditorDialog : public ModelessDialog {
    Q_OBJECT

public:
    ~EditorDialog() override;

    WidgetFields& Fields() { return fields_; }

protected:
    // mainFrame owns the window (the dialog stays on top of it and goes with it); editor must outlive it.
    // showState shows what the editor keeps beyond its fields whenever that changes. The window binds its
    // controls in its own constructor, before anything reaches the fields, and then starts the editor.
    EditorDialog(FieldEditor& editor, QWidget* mainFrame, std::function<void()> showState = {});

private:
    FieldEditor& editor_;
    WidgetFields fields_;
};
